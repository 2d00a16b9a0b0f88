#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/math/Color.h"

namespace Engine {

class Material;
class Mesh;
class Shader;

// One named shader value in a material file: {"name": "_SunSize", "float": 0.04},
// {"name": "_HorizonColor", "color": "#D8E6F0"} or {"name": "_Aspect", "vector": [1, 1, 0, 0]}
struct MaterialPropertyData {
    std::string name;
    glm::vec4 value{0.0f};
};

// A material as authored: an asset of kind "config" and type "Material"
struct MaterialData {
    std::string shader = "Lit";
    Color color = Color::White;
    std::string texture;   // address of an image, or empty
    int renderQueue = -1;  // the shader's own queue
    std::vector<MaterialPropertyData> properties;

    static void Describe(FieldList<MaterialData>& f);
};

// The material at an asset address, built once and shared; null (logged with the tag
// "MATERIAL") when the address holds no readable material
std::shared_ptr<Material> LoadMaterial(std::string_view address);
// Builds a material from its description; an unknown shader falls back to "Lit", logged
std::shared_ptr<Material> BuildMaterial(const MaterialData& data, std::string name);
// Forgets the materials built from files
void ClearMaterialCache();

template <>
struct FieldCodec<MaterialPropertyData> {
    static bool Read(const Json& j, MaterialPropertyData& out, ReadContext& ctx);
};

// Renderer fields name materials by asset address and meshes by their registered name
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static bool Read(const Json& j, std::shared_ptr<Material>& out, ReadContext& ctx);
};
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static bool Read(const Json& j, std::shared_ptr<Mesh>& out, ReadContext& ctx);
};
// A built-in shader by its name ("Vignette"); null for none
template <>
struct FieldCodec<const Shader*> {
    static bool Read(const Json& j, const Shader*& out, ReadContext& ctx);
};

}  // namespace Engine
