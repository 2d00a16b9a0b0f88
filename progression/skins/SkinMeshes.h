#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Mesh;
}  // namespace Engine

namespace Game::Skins {

// Registers the sword skins' models with the engine's shared meshes, each under
// "Skin/<Name>", so the skin templates name them in their MeshFilter. Built once per
// program and registered again after a registry reset. Every model has the grip at the
// origin and the blade along +Y with its edges along X, and two sub-meshes: the hilt (0) and
// the blade (1), so a skin can give its blade a material of its own (a glow, a sheen)
void RegisterSkinMeshes();

// The names RegisterSkinMeshes registers, without the "Skin/" prefix, in the skin list's order
const std::vector<std::string_view>& SkinMeshNames();

// The registered name of a sword skin model
std::string SkinMeshName(std::string_view modelName);

}  // namespace Game::Skins
