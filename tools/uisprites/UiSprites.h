#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace UiSprites {

struct PackedSprite {
    std::string name;
    glm::ivec4 rect;    // x, y from the bottom left, width, height (atlas pixels)
    glm::ivec4 border;  // nine-slice: left, bottom, right, top
};

struct Atlas {
    Engine::Image image;  // rows from the top, as PNG files store them
    std::vector<PackedSprite> sprites;
};

// Every sprite of the game's UI drawn into one atlas, in one style: flat fills with a darker
// rim and a soft highlight at the top; panels and buttons white (the images tint them) and
// nine-sliced; icons in their own colours
Atlas Build();
// A picture of its own, for what configuration names by address ("ui/icons/LevelBoss")
struct Icon {
    std::string name;
    Engine::Image image;
};
std::vector<Icon> BuildIcons();

// The atlas record (kind "config", type "SpriteAtlas") naming `textureAddress`
std::string AtlasJson(const Atlas& atlas, const std::string& textureAddress);

}  // namespace UiSprites
