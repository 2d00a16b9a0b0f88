#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// The 32 named object layers. Physics and cameras select layers by bit masks.
class Layers {
public:
    static constexpr int Count = 32;

    // -1 for an unknown name
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Mask of the named layers; unknown names are ignored with a warning
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Back to the built-in names: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5
    static void Reset();
};

}  // namespace Engine
