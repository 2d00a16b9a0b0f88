/*
 * Turns the settings of a UI image into quads. Setters store a changed value and call
 * SetVerticesDirty, while PopulateMesh reads the stored state and adds quads to the UiMesh it is
 * given. For UiImage the type picks a single rectangle, a nine-piece grid or a partial fill, and
 * the partial fill may go on to a fan of triangles around the centre. RawImage shares the same
 * flow but draws just one rectangle. Both load their asset in Awake from a registered reference,
 * unless one has already been set, and both draw flat colour when they have no texture to sample.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/MathUtils.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Shrinks one side of the rectangle to the sprite's aspect and shares out the space left over by
// the pivot. A square sprite in a 200 by 100 rectangle gets width 100, and with pivot.x 0.5 its x
// moves right by 50. A size of zero or less has no usable aspect, so the rectangle comes back
// unchanged.
Rect FitInside(const Rect& rect, glm::vec2 size, glm::vec2 pivot) {
    if (size.x <= 0.0f || size.y <= 0.0f) return rect;
    float aspect = size.x / size.y;
    Rect r = rect;
    // The lower bound on the height keeps a flat rectangle from dividing by zero; the huge ratio
    // then leads to a width of zero.
    if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
        r.width = rect.height * aspect;
        r.x += (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / aspect;
        r.y += (rect.height - r.height) * pivot.y;
    }
    return r;
}

// Maps 0..1 coordinates into a rectangle. RadialFill uses it for both positions and uvs, which
// keeps the two in step.
glm::vec2 Lerp(const Rect& r, glm::vec2 t) { return {r.x + r.width * t.x, r.y + r.height * t.y}; }

}  // namespace

// Registers the sprite's reference, not the loaded pointer, which Awake fills in. These are member
// pointers, so a value written through them does not pass through the setters or their clamps.
void UiImage::Describe(FieldList<UiImage>& f) {
    f.Inherit<Graphic>();
    f.Field("sprite", &UiImage::m_spriteRef);
    f.Field("type", &UiImage::m_type);
    f.Field("preserveAspect", &UiImage::m_preserveAspect);
    f.Field("fillCenter", &UiImage::m_fillCenter);
    f.Field("fillMethod", &UiImage::m_fillMethod);
    f.Field("fillAmount", &UiImage::m_fillAmount);
    f.Field("fillOrigin", &UiImage::m_fillOrigin);
    f.Field("fillClockwise", &UiImage::m_fillClockwise);
    f.Field("pixelsPerUnitMultiplier", &UiImage::m_pixelsPerUnitMultiplier);
}

// A sprite set earlier wins over the reference. The fill amount is clamped here too, because a
// value read from data has not gone through SetFillAmount.
void UiImage::Awake() {
    if (m_spriteRef.IsSet() && !m_sprite) m_sprite = Sprite::Load(m_spriteRef.reference);
    m_fillAmount = std::clamp(m_fillAmount, 0.0f, 1.0f);
}

void UiImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == m_sprite) return;
    m_sprite = std::move(sprite);
    // Keeps the reference in step with the pointer. It has to read m_sprite, as the parameter has
    // just been moved from.
    m_spriteRef.reference = m_sprite ? m_sprite->Name() : std::string();
    SetVerticesDirty();
}

void UiImage::SetSprite(std::string_view reference) {
    SetSprite(reference.empty() ? nullptr : Sprite::Load(reference));
    // Written after the other overload, which puts the sprite's own name there, or an empty string
    // for null. The caller's text is therefore what remains, even if loading gave no sprite or the
    // same one.
    m_spriteRef.reference = std::string(reference);
}

void UiImage::SetType(Type type) {
    if (type == m_type) return;
    m_type = type;
    SetVerticesDirty();
}

void UiImage::SetPreserveAspect(bool preserve) {
    if (preserve == m_preserveAspect) return;
    m_preserveAspect = preserve;
    SetVerticesDirty();
}

void UiImage::SetFillCenter(bool fill) {
    if (fill == m_fillCenter) return;
    m_fillCenter = fill;
    SetVerticesDirty();
}

void UiImage::SetFillMethod(FillMethod method) {
    if (method == m_fillMethod) return;
    m_fillMethod = method;
    SetVerticesDirty();
}

void UiImage::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so asking for 1.5 when the image is already full does
    // not dirty the mesh.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == m_fillAmount) return;
    m_fillAmount = amount;
    SetVerticesDirty();
}

void UiImage::SetFillOrigin(FillOrigin origin) {
    if (origin == m_fillOrigin) return;
    m_fillOrigin = origin;
    SetVerticesDirty();
}

void UiImage::SetFillClockwise(bool clockwise) {
    if (clockwise == m_fillClockwise) return;
    m_fillClockwise = clockwise;
    SetVerticesDirty();
}

void UiImage::SetPixelsPerUnitMultiplier(float multiplier) {
    // Sliced divides the borders by this value, so it must stay above zero.
    multiplier = std::max(multiplier, 0.01f);
    if (multiplier == m_pixelsPerUnitMultiplier) return;
    m_pixelsPerUnitMultiplier = multiplier;
    SetVerticesDirty();
}

void UiImage::SetNativeSize() {
    if (!m_sprite) return;
    RectTransform* rect = GetRectTransform();
    // Bringing both anchors to one point makes the size delta the whole size instead of an
    // addition to a stretched area.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(m_sprite->Size());
}

// Without a sprite the uvs cover the unit square and the helpers draw flat colour.
void UiImage::PopulateMesh(UiMesh& mesh, const Rect& rect) {
    Color32 color(GetColor());
    Rect uv = m_sprite ? m_sprite->UvRect() : Rect(0, 0, 1, 1);
    switch (m_type) {
        case Type::Simple: Simple(mesh, rect, uv, color); break;
        case Type::Sliced:
            // This test is also what lets Sliced dereference m_sprite unchecked. A sprite without
            // borders has nothing to keep unstretched, so it is drawn as Simple and then follows
            // preserveAspect as well.
            if (m_sprite && m_sprite->HasBorder()) Sliced(mesh, rect, uv, color);
            else Simple(mesh, rect, uv, color);
            break;
        case Type::Filled: Filled(mesh, rect, uv, color); break;
    }
}

void UiImage::Simple(UiMesh& mesh, Rect rect, const Rect& uv, Color32 color) const {
    if (m_preserveAspect && m_sprite) rect = FitInside(rect, m_sprite->Size(), GetRectTransform()->Pivot());
    ScreenSample sample = m_sprite ? ScreenSample::Texture : ScreenSample::Flat;
    mesh.AddRect(rect, uv, color, sample, m_sprite ? m_sprite->GetTexture().get() : nullptr);
}

// Nine pieces: corners at the borders' size (shrunk together when the rectangle is smaller
// than both borders), edges stretched one way, the centre both ways
void UiImage::Sliced(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color) const {
    const Sprite& sprite = *m_sprite;
    glm::vec4 border = sprite.Border();  // left, bottom, right, top (sprite pixels)
    // The border in canvas units: 20 sprite pixels with a multiplier of 2 take up 10 units.
    // `border` itself stays in pixels for the uvs below.
    glm::vec4 edge = border / m_pixelsPerUnitMultiplier;
    // Opposite borders sit two components apart: 0 and 2 are left and right, 1 and 3 bottom and
    // top. With 30 and 10 in a width of 20 the factor is 20 / 40, giving 15 and 5, so they meet
    // without overlapping and keep their proportion.
    for (int axis = 0; axis < 2; ++axis) {
        float size = axis == 0 ? rect.width : rect.height;
        float sum = edge[axis] + edge[axis + 2];
        if (sum > size && sum > 0.0f) {
            float f = std::max(size, 0.0f) / sum;
            edge[axis] *= f;
            edge[axis + 2] *= f;
        }
    }
    glm::vec2 texSize(float(sprite.GetTexture()->Width()), float(sprite.GetTexture()->Height()));
    // Four grid lines per axis bound the three columns and three rows; piece (x, y) lies between
    // lines x and x + 1, y and y + 1.
    float xs[4] = {rect.x, rect.x + edge.x, rect.x + rect.width - edge.z, rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + edge.y, rect.y + rect.height - edge.w, rect.y + rect.height};
    // Uv lines use the unshrunk pixel border over the texture's size, so a squeezed corner still
    // shows its full artwork. A 16-pixel border in a 256-pixel texture is 0.0625.
    float us[4] = {uv.x, uv.x + border.x / texSize.x, uv.x + uv.width - border.z / texSize.x, uv.x + uv.width};
    float vs[4] = {uv.y, uv.y + border.y / texSize.y, uv.y + uv.height - border.w / texSize.y, uv.y + uv.height};
    const Texture* texture = sprite.GetTexture().get();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !m_fillCenter) continue;
            // Pieces vanish where a side has no border, or in the middle once the borders have
            // used up the whole length.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
            mesh.AddRect(Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                         Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), color, ScreenSample::Texture, texture);
        }
}

void UiImage::Filled(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color) const {
    if (m_fillAmount <= 0.0f) return;
    Rect r = rect;
    // Fitting comes before cutting, so the fill amount measures the visible sprite and not the
    // empty space beside it.
    if (m_preserveAspect && m_sprite) r = FitInside(rect, m_sprite->Size(), GetRectTransform()->Pivot());
    if (m_fillMethod == FillMethod::Radial360) {
        RadialFill(mesh, r, uv, color);
        return;
    }
    int axis = m_fillMethod == FillMethod::Horizontal ? 0 : 1;
    bool fromEnd = m_fillOrigin == 1;
    // The filled span as fractions of the length. An amount of 0.25 gives 0 to 0.25 from the near
    // end, or 0.75 to 1 from the far end.
    float t0 = fromEnd ? 1.0f - m_fillAmount : 0.0f, t1 = fromEnd ? 1.0f : m_fillAmount;
    Rect part = r, partUv = uv;
    if (axis == 0) {
        // The same fractions cut the position and the uv, so the sprite is uncovered in place and
        // not squeezed into the smaller part.
        part = Rect::MinMaxRect(r.x + r.width * t0, r.y, r.x + r.width * t1, r.y + r.height);
        partUv = Rect::MinMaxRect(uv.x + uv.width * t0, uv.y, uv.x + uv.width * t1, uv.y + uv.height);
    } else {
        part = Rect::MinMaxRect(r.x, r.y + r.height * t0, r.x + r.width, r.y + r.height * t1);
        partUv = Rect::MinMaxRect(uv.x, uv.y + uv.height * t0, uv.x + uv.width, uv.y + uv.height * t1);
    }
    ScreenSample sample = m_sprite ? ScreenSample::Texture : ScreenSample::Flat;
    mesh.AddRect(part, partUv, color, sample, m_sprite ? m_sprite->GetTexture().get() : nullptr);
}

// A clock hand sweeping from the origin edge's middle: the swept part is cut at the
// rectangle's corners into triangles from the centre (quads whose last corner repeats), so
// each piece of outline is straight and the sweep's edge is exact wherever it stops
void UiImage::RadialFill(UiMesh& mesh, const Rect& r, const Rect& uv, Color32 color) const {
    static constexpr float kStartAngle[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};  // bottom, right, top, left
    // The clamp keeps the table index valid, since the origin is a plain int that the setter
    // stores unchecked.
    const float start = kStartAngle[std::clamp(m_fillOrigin, 0, 3)];
    const float direction = m_fillClockwise ? -1.0f : 1.0f;
    const float sweep = 2.0f * kPi * m_fillAmount;
    // Cuts are distances along the sweep from its start, in radians, whichever way the hand turns.
    // Both ends are present from the beginning.
    std::vector<float> cuts = {0.0f, sweep};
    for (int k = 0; k < 4; ++k) {
        // The corners of the unit square lie at 45, 135, 225 and 315 degrees. Angles are taken in
        // that square and stretched to the rectangle later, so these hold for any aspect.
        float corner = kPi / 4 + float(k) * kPi / 2;
        // fmod keeps the sign of its input, so negative distances are wrapped up by a turn.
        // Clockwise from the bottom, the corners come at 225, 135, 45 and 315 degrees; a half fill
        // keeps 45 and 135, which makes three triangles.
        float t = std::fmod((corner - start) * direction, 2.0f * kPi);
        if (t < 0.0f) t += 2.0f * kPi;
        if (t > 0.0f && t < sweep) cuts.push_back(t);
    }
    // Corners are found in angle order, not sweep order, and the loop below needs neighbouring
    // cuts side by side.
    std::sort(cuts.begin(), cuts.end());
    auto outline = [&](float t) {
        float angle = start + direction * t;
        glm::vec2 d(std::cos(angle), std::sin(angle));
        // Dividing by the larger component pushes the direction out to the square's edge, then the
        // result is moved into 0..1: 45 degrees gives (1, 1). The divisor cannot be zero for a
        // unit direction.
        return d / std::max(std::abs(d.x), std::abs(d.y)) * 0.5f + 0.5f;
    };
    ScreenSample sample = m_sprite ? ScreenSample::Texture : ScreenSample::Flat;
    const Texture* texture = m_sprite ? m_sprite->GetTexture().get() : nullptr;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i + 1] - cuts[i] <= 0.0f) continue;
        glm::vec2 points[4] = {glm::vec2(0.5f), outline(cuts[i]), outline(cuts[i + 1]), outline(cuts[i + 1])};
        UiQuad q;
        for (int c = 0; c < 4; ++c) {
            q.corners[c] = Lerp(r, points[c]);
            q.uvs[c] = Lerp(uv, points[c]);
        }
        q.color = color;
        q.sample = sample;
        q.texture = texture;
        mesh.AddQuad(q);
    }
}

void RawImage::Describe(FieldList<RawImage>& f) {
    f.Inherit<Graphic>();
    f.Field("texture", &RawImage::m_textureRef);
    f.Field("uvRect", &RawImage::m_uvRect);
}

void RawImage::Awake() {
    if (m_textureRef.IsSet() && !m_texture) m_texture = Texture::Load(m_textureRef.address);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == m_texture) return;
    m_texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    // Packed as x, y, width, height, the layout of the registered field that UvRect() unpacks.
    glm::vec4 value(uv.x, uv.y, uv.width, uv.height);
    if (value == m_uvRect) return;
    m_uvRect = value;
    SetVerticesDirty();
}

// The texture is stretched over the whole rectangle; no aspect is kept.
void RawImage::PopulateMesh(UiMesh& mesh, const Rect& rect) {
    Color32 color(GetColor());
    if (m_texture) mesh.AddRect(rect, UvRect(), color, ScreenSample::Texture, m_texture.get());
    else mesh.AddRect(rect, UvRect(), color, ScreenSample::Flat);
}

}  // namespace Engine
