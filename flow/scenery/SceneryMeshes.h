#pragma once

#include <string_view>
#include <vector>

namespace Game::Scenery {

// Registers the scenery kit with the engine's shared meshes, each under "Scenery/<Name>",
// so templates name them in MeshFilter and PathScatter fields. Built once; origin on the
// ground at the prop's foot, +Z its front. Props with several parts keep each part in a
// sub-mesh of its own (the renderer's materials colour them in order):
//   PineTree (bark, needles), SnowPine (bark, needles, snow), RoundTree (bark, leaves),
//   PalmTree (bark, fronds), Bush, Grass, Flowers (stems, petals), Rock1..Rock3, Boulder,
//   Spire (rock, cap), Mesa (rock, top), Mountain (rock, peak), Cactus, Crystal, Cloud,
//   Arch (posts, beams), StoneArch, FinishGate (posts, banner), Lantern (post, light),
//   StoneLantern (stone, light), FencePost, Pier, Column, BrokenColumn, Obelisk, Flag (pole,
//   cloth), Hut (walls, roof)
void RegisterSceneryMeshes();

// The names RegisterSceneryMeshes registers, without the "Scenery/" prefix
const std::vector<std::string_view>& SceneryMeshNames();

}  // namespace Game::Scenery
