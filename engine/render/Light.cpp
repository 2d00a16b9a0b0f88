#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

void Light::Describe(FieldList<Light>& f) {
    f.Field("m_color", &Light::m_color);
    f.Field("m_intensity", &Light::m_intensity);
}

glm::vec3 Light::Direction() const { return GetTransform()->Forward(); }

Light* Light::Sun() {
    Light* best = nullptr;
    for (Light* light : RenderWorld::Lights())
        if (!best || light->m_intensity > best->m_intensity) best = light;
    return best;
}

void Light::OnEnable() { RenderWorld::Add(this); }
void Light::OnDisable() { RenderWorld::Remove(this); }

}  // namespace Engine
