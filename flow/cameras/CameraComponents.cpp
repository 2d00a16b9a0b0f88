#include "flow/cameras/CameraComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "flow/cameras/CameraTarget.h"
#include "flow/cameras/EgoCamera.h"
#include "flow/cameras/SlowMotionGrade.h"
#include "flow/cameras/SmoothLookAt.h"
#include "flow/cameras/Vignette.h"

namespace Game::Components {

void RegisterCameraComponents() {
    Engine::TypeRegistry::RegisterComponent<EgoCamera>("EgoCamera");
    Engine::TypeRegistry::RegisterComponent<SlowMotionGrade>("SlowMotionGrade");
    Engine::TypeRegistry::RegisterComponent<SmoothLookAt>("SmoothLookAt");
    Engine::TypeRegistry::RegisterComponent<Vignette>("Vignette");
    Engine::TypeRegistry::RegisterComponent<Levels::CameraTarget>("CameraTarget");
}

}  // namespace Game::Components
