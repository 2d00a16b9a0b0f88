#include "flow/managers/LoadingPanel.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Game::Managers {

void LoadingPanel::Describe(Engine::FieldList<LoadingPanel>& f) {
    f.Field("rotationRoot", &LoadingPanel::rotationRoot);
    f.Field("rotationAngles", &LoadingPanel::rotationAngles);
}

void LoadingPanel::Update() {
    if (Engine::Transform* root = rotationRoot.Get()) root->Rotate(rotationAngles * Engine::Time::DeltaTime());
}

}  // namespace Game::Managers
