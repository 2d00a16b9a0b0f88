#pragma once

#include <vector>

namespace Engine {

class Camera;
class Light;
class Renderer;

// Engine side: the render components that are enabled and active right now. Each joins in
// its OnEnable and leaves in its OnDisable, so a frame walks only what can be seen
class RenderWorld {
public:
    static void Add(Camera* camera);
    static void Remove(Camera* camera);
    static void Add(Light* light);
    static void Remove(Light* light);
    static void Add(Renderer* renderer);
    static void Remove(Renderer* renderer);

    static const std::vector<Camera*>& Cameras() { return s_cameras; }
    static const std::vector<Light*>& Lights() { return s_lights; }
    static const std::vector<Renderer*>& Renderers() { return s_renderers; }

private:
    static std::vector<Camera*> s_cameras;
    static std::vector<Light*> s_lights;
    static std::vector<Renderer*> s_renderers;
};

}  // namespace Engine
