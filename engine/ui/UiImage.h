#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

// An image: a sprite (or plain colour without one) filling its rectangle. Registered for
// data and animation as "Image" (the engine's Image is the picture read back from the GPU).
//   Simple   the sprite stretched over the rectangle (or fitted inside with preserveAspect)
//   Sliced   nine-slice: the corners keep their size, edges and centre stretch
//   Filled   a part of the sprite by fillAmount: horizontal, vertical or radial (a clock hand)
class UiImage final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left (where the sweep starts)
    using FillOrigin = int;

    static void Describe(FieldList<UiImage>& f);

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Loads through Sprite::Load; an empty reference clears the sprite
    void SetSprite(std::string_view reference);

    Type GetType() const { return m_type; }
    void SetType(Type type);
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve);
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool fill);
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    // Clamped to 0..1
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    FillOrigin GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin);
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);
    // Scales the nine-slice borders (sprite pixels to canvas units)
    float PixelsPerUnitMultiplier() const { return m_pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    // Sizes the rectangle to the sprite's pixels
    void SetNativeSize();

protected:
    void Awake() override;
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;

private:
    void Simple(UiMesh& mesh, Rect rect, const Rect& uv, Color32 color) const;
    void Sliced(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color) const;
    void Filled(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color) const;
    void RadialFill(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color) const;

    SpriteRef m_spriteRef;
    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    FillOrigin m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_pixelsPerUnitMultiplier = 1.0f;
};

// A texture shown as it is, a render texture included (a live 3D preview): uvRect picks the
// part shown
class RawImage final : public Graphic {
public:
    static void Describe(FieldList<RawImage>& f);

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect UvRect() const { return Rect(m_uvRect.x, m_uvRect.y, m_uvRect.z, m_uvRect.w); }
    void SetUvRect(const Rect& uv);

protected:
    void Awake() override;
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;

private:
    AssetRef<Texture> m_textureRef;
    std::shared_ptr<Texture> m_texture;
    glm::vec4 m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height
};

}  // namespace Engine

SW_ENUM_NAMES(Engine::UiImage::Type, {"Simple", Engine::UiImage::Type::Simple},
              {"Sliced", Engine::UiImage::Type::Sliced}, {"Filled", Engine::UiImage::Type::Filled});
SW_ENUM_NAMES(Engine::UiImage::FillMethod, {"Horizontal", Engine::UiImage::FillMethod::Horizontal},
              {"Vertical", Engine::UiImage::FillMethod::Vertical},
              {"Radial360", Engine::UiImage::FillMethod::Radial360});
