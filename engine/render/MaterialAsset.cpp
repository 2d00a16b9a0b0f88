#include "engine/render/MaterialAsset.h"

#include <map>

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Meshes.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

std::map<std::string, std::shared_ptr<Material>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
    return cache;
}

}  // namespace

void MaterialData::Describe(FieldList<MaterialData>& f) {
    f.Field("shader", &MaterialData::shader);
    f.Field("color", &MaterialData::color);
    f.Field("texture", &MaterialData::texture);
    f.Field("renderQueue", &MaterialData::renderQueue);
    f.Field("properties", &MaterialData::properties);
}

bool FieldCodec<MaterialPropertyData>::Read(const Json& j, MaterialPropertyData& out, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Error("expected {\"name\": ..., and one of float, color, vector}"), false;
    bool ok = true, haveValue = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ReadContext::KeyScope scope(ctx, it.key());
        const std::string& key = it.key();
        if (key == "name") {
            ok = FieldCodec<std::string>::Read(it.value(), out.name, ctx) && ok;
        } else if (key == "float") {
            float value = 0.0f;
            ok = FieldCodec<float>::Read(it.value(), value, ctx) && ok;
            out.value = glm::vec4(value, 0.0f, 0.0f, 0.0f);
            haveValue = true;
        } else if (key == "color") {
            Color color;
            ok = FieldCodec<Color>::Read(it.value(), color, ctx) && ok;
            out.value = color.ToVec4();
            haveValue = true;
        } else if (key == "vector") {
            ok = FieldCodec<glm::vec4>::Read(it.value(), out.value, ctx) && ok;
            haveValue = true;
        } else {
            ctx.Error("unknown key");
            ok = false;
        }
    }
    if (out.name.empty()) ctx.Error("a material property needs a \"name\""), ok = false;
    if (!haveValue) ctx.Error("a material property needs a \"float\", \"color\" or \"vector\""), ok = false;
    return ok;
}

std::shared_ptr<Material> BuildMaterial(const MaterialData& data, std::string name) {
    auto material = std::make_shared<Material>(data.shader, std::move(name));
    material->SetColor(data.color);
    if (data.renderQueue >= 0) material->SetRenderQueue(data.renderQueue);
    for (const MaterialPropertyData& p : data.properties) material->SetVector(p.name, p.value);
    if (!data.texture.empty()) material->SetMainTexture(Texture::Load(data.texture));
    return material;
}

std::shared_ptr<Material> LoadMaterial(std::string_view address) {
    auto& cache = Cache();
    if (auto it = cache.find(address); it != cache.end()) return it->second;
    DataReport report;
    std::shared_ptr<const MaterialData> data = Assets::LoadConfig<MaterialData>(std::string(address), report);
    report.Log("MATERIAL");
    if (!data) return nullptr;
    auto material = BuildMaterial(*data, std::string(address));
    cache.emplace(std::string(address), material);
    return material;
}

void ClearMaterialCache() { Cache().clear(); }

bool FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out, ReadContext& ctx) {
    AssetRef<MaterialData> ref;
    if (!FieldCodec<AssetRef<MaterialData>>::Read(j, ref, ctx)) return false;
    if (!ref.IsSet()) {
        out.reset();
        return true;
    }
    out = LoadMaterial(ref.address);
    if (!out) return ctx.Error("no readable material at \"" + ref.address + "\""), false;
    return true;
}

bool FieldCodec<std::shared_ptr<Mesh>>::Read(const Json& j, std::shared_ptr<Mesh>& out, ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return ctx.Error("expected the name of a mesh, found " + Detail::JsonTypeName(j)), false;
    out = Meshes::Find(j.get<std::string>());
    if (!out) return ctx.Error("unknown mesh \"" + j.get<std::string>() + "\""), false;
    return true;
}

bool FieldCodec<const Shader*>::Read(const Json& j, const Shader*& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Error("expected the name of a shader, found " + Detail::JsonTypeName(j)), false;
    const std::string& name = j.get_ref<const std::string&>();
    if (const Shader* shader = Shader::Find(name)) {
        out = shader;
        return true;
    }
    std::string known;
    for (const Shader& shader : Shader::All()) known += (known.empty() ? "" : ", ") + shader.Name();
    ctx.Error("unknown shader \"" + name + "\" (known: " + known + ")");
    return false;
}

}  // namespace Engine
