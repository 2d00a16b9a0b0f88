#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace Engine {

std::vector<Camera*> RenderWorld::s_cameras;
std::vector<Light*> RenderWorld::s_lights;
std::vector<Renderer*> RenderWorld::s_renderers;

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void RenderWorld::Add(Camera* camera) { AddOnce(s_cameras, camera); }
void RenderWorld::Remove(Camera* camera) { RemoveKeepingOrder(s_cameras, camera); }
void RenderWorld::Add(Light* light) { AddOnce(s_lights, light); }
void RenderWorld::Remove(Light* light) { RemoveKeepingOrder(s_lights, light); }

// Renderers are many and their order means nothing (draws are sorted), so they leave by a
// swap with the last one, found through the index each keeps
void RenderWorld::Add(Renderer* renderer) {
    if (renderer->m_worldIndex >= 0) return;
    renderer->m_worldIndex = int(s_renderers.size());
    s_renderers.push_back(renderer);
}

void RenderWorld::Remove(Renderer* renderer) {
    int index = renderer->m_worldIndex;
    if (index < 0) return;
    Renderer* last = s_renderers.back();
    s_renderers[size_t(index)] = last;
    last->m_worldIndex = index;
    s_renderers.pop_back();
    renderer->m_worldIndex = -1;
}

}  // namespace Engine
