#include "engine/core/Layers.h"

#include <array>

#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

std::array<std::string, Layers::Count> BuiltInNames() {
    std::array<std::string, Layers::Count> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = BuiltInNames();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= Count) return empty;
    return Names()[layer];
}

void Layers::SetName(int layer, std::string name) {
    SW_ASSERT(layer >= 0 && layer < Count, "layer out of range");
    if (layer < 0 || layer >= Count) return;
    Names()[layer] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LAYERS", "Unknown layer \"" + std::string(name) + "\"");
            continue;
        }
        mask |= 1u << layer;
    }
    return mask;
}

void Layers::Reset() { Names() = BuiltInNames(); }

}  // namespace Engine
