#pragma once

#include <vector>

#include "tools/uigallery/UIGallery.h"

namespace UIGallery {

// The shop on each tab with its live preview and the random draw under way, and the review
// prompt with stars chosen and thanking
std::vector<Scene> ShopScenes();

}  // namespace UIGallery
