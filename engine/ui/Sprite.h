#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/math/Geometry.h"

namespace Engine {

class Texture;

// A picture for the UI: a region of a texture (pixels, origin at the bottom left) with
// optional nine-slice borders (left, bottom, right, top, in pixels). Sprites of one atlas
// share its texture, so the images that show them draw together.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, const Rect& rect, glm::vec4 border = glm::vec4(0.0f),
           std::string name = "Sprite");

    // "ui/UiAtlas#Coin" (a sprite of an atlas) or "ui/Logo" (a whole PNG), shared while anything
    // holds it and loaded again after. Null, with the reason logged under "UI" (once), when the
    // atlas, the name or the file is missing
    static std::shared_ptr<Sprite> Load(std::string_view reference);
    // A whole texture as one sprite
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, glm::vec4 border = glm::vec4(0.0f));
    static void ClearCache();

    const std::string& Name() const { return m_name; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    const Rect& TextureRect() const { return m_rect; }
    glm::vec4 Border() const { return m_border; }
    bool HasBorder() const { return m_border != glm::vec4(0.0f); }
    // The region as texture coordinates (0..1)
    Rect UvRect() const;
    glm::vec2 Size() const { return m_rect.Size(); }

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    glm::vec4 m_border;
    std::string m_name;
};

// A sprite as data names it: "ui/UiAtlas#Coin" or "ui/Logo"; the atlas or file must exist
struct SpriteRef {
    std::string reference;
    bool IsSet() const { return !reference.empty(); }
    friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

template <>
struct FieldCodec<SpriteRef> {
    static bool Read(const Json& j, SpriteRef& out, ReadContext& ctx);
};

// The record of an atlas (kind "config", type "SpriteAtlas"): one PNG and its named regions
struct SpriteAtlasEntry {
    std::string name;
    glm::vec4 rect{0.0f};    // x, y (from the bottom left), width, height in pixels
    glm::vec4 border{0.0f};  // left, bottom, right, top
    static void Describe(FieldList<SpriteAtlasEntry>& f);
};
struct SpriteAtlasData {
    std::string texture;  // address of the PNG
    std::vector<SpriteAtlasEntry> sprites;
    static void Describe(FieldList<SpriteAtlasData>& f);
};

}  // namespace Engine
