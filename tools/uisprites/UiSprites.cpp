#include "tools/uisprites/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace UiSprites {
namespace {

constexpr int kAtlasSize = 512;
constexpr float kPi = 3.14159265358979f;

// A shape as a signed distance in pixels (negative inside)
using Shape = std::function<float(glm::vec2)>;

Shape RoundedBox(glm::vec2 centre, glm::vec2 half, float radius) {
    return [=](glm::vec2 p) {
        glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}
Shape Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}
Shape Segment(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        glm::vec2 pa = p - a, ba = b - a;
        float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - radius;
    };
}
Shape Union(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
Shape Ring(glm::vec2 centre, float radius, float width) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - width * 0.5f; };
}
// A closed polygon, signed by the even-odd rule
Shape Polygon(std::vector<glm::vec2> points) {
    return [points](glm::vec2 p) {
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            glm::vec2 a = points[j], b = points[i], e = b - a, w = p - a;
            glm::vec2 q = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::length(q));
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -d : d;
    };
}
// A five-pointed star, points up
Shape Star(glm::vec2 centre, float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        float a = kPi / 2 + float(i) * kPi / 5;
        float r = i % 2 ? inner : outer;
        points.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(points));
}
// A cog with `teeth` teeth round a hole
Shape Gear(glm::vec2 centre, float radius, float hole, int teeth) {
    Shape gear = Circle(centre, radius);
    for (int i = 0; i < teeth; ++i) {
        float a = float(i) * 2.0f * kPi / float(teeth);
        glm::vec2 dir(std::cos(a), std::sin(a));
        gear = Union(gear, Segment(centre + dir * radius * 0.8f, centre + dir * (radius + 9.0f), 7.0f));
    }
    return Subtract(gear, Circle(centre, hole));
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// The house style: a rim `rim` pixels wide in `edge`, the fill in `fill`, lighter at the top
struct Look {
    glm::vec3 fill;
    glm::vec3 edge;
    float rim = 3.0f;
    float highlight = 0.18f;  // how much lighter the top third is
};

struct Canvas {
    int width, height;
    std::vector<glm::vec4> pixels;  // rows from the bottom, straight alpha

    Canvas(int w, int h) : width(w), height(h), pixels(size_t(w * h), glm::vec4(0.0f)) {}

    void Over(int x, int y, glm::vec3 colour, float alpha) {
        glm::vec4& d = pixels[size_t(y * width + x)];
        float a = alpha + d.a * (1.0f - alpha);
        if (a <= 0.0f) return;
        glm::vec3 c = (colour * alpha + glm::vec3(d) * d.a * (1.0f - alpha)) / a;
        d = glm::vec4(c, a);
    }
    // Four samples a pixel, for smooth edges
    void Draw(const Shape& shape, const Look& look) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                float d = shape(p);
                float outer = Coverage(d), inner = Coverage(d + look.rim);
                if (outer <= 0.0f) continue;
                Over(x, y, look.edge, outer);
                float lift = look.highlight * std::clamp((p.y / float(height) - 0.55f) * 3.0f, 0.0f, 1.0f);
                Over(x, y, glm::min(look.fill + glm::vec3(lift), glm::vec3(1.0f)), inner);
            }
    }
};

struct Recipe {
    std::string name;
    int width, height;
    glm::ivec4 border;
    std::function<void(Canvas&)> draw;
};

const Look kWhite{{1.0f, 1.0f, 1.0f}, {0.78f, 0.8f, 0.84f}, 4.0f, 0.0f};
const Look kGold{{1.0f, 0.78f, 0.24f}, {0.72f, 0.45f, 0.08f}, 4.0f, 0.22f};
const Look kSteel{{0.62f, 0.68f, 0.76f}, {0.3f, 0.35f, 0.44f}, 4.0f, 0.2f};
const Look kGrey{{0.55f, 0.57f, 0.6f}, {0.35f, 0.37f, 0.4f}, 4.0f, 0.1f};

std::vector<Recipe> Recipes() {
    std::vector<Recipe> r;
    // Panels and buttons: white, to be tinted by their images, with rounded corners kept by
    // the nine-slice borders
    r.push_back({"Panel", 96, 96, {32, 32, 32, 32}, [](Canvas& c) {
                     c.Draw(RoundedBox({48, 48}, {46, 46}, 28), kWhite);
                 }});
    r.push_back(
        {"Button", 96, 96, {36, 40, 36, 36}, [](Canvas& c) {
             // A darker lip under the face, so it reads as pressable
             c.Draw(RoundedBox({48, 46}, {46, 44}, 30), Look{{0.8f, 0.82f, 0.86f}, {0.62f, 0.64f, 0.7f}, 3.0f, 0.0f});
             c.Draw(RoundedBox({48, 52}, {46, 42}, 30), Look{{1, 1, 1}, {0.86f, 0.88f, 0.9f}, 2.0f, 0.0f});
         }});
    r.push_back({"ButtonRound", 112, 112, {0, 0, 0, 0}, [](Canvas& c) {
                     c.Draw(Circle({56, 53}, 53), Look{{0.8f, 0.82f, 0.86f}, {0.62f, 0.64f, 0.7f}, 3.0f, 0.0f});
                     c.Draw(Circle({56, 59}, 50), Look{{1, 1, 1}, {0.86f, 0.88f, 0.9f}, 2.0f, 0.0f});
                 }});
    r.push_back(
        {"Coin", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
             c.Draw(Circle({48, 48}, 45), kGold);
             c.Draw(Ring({48, 48}, 31, 5), Look{{0.86f, 0.6f, 0.14f}, {0.86f, 0.6f, 0.14f}, 0.0f, 0.0f});
             c.Draw(Segment({48, 34}, {48, 62}, 6), Look{{0.86f, 0.6f, 0.14f}, {0.86f, 0.6f, 0.14f}, 0.0f, 0.0f});
         }});
    r.push_back({"Key", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
                     Shape bow = Subtract(Circle({30, 62}, 24), Circle({30, 62}, 10));
                     Shape shaft = Segment({46, 50}, {82, 18}, 7);
                     Shape teeth = Union(Segment({70, 29}, {80, 39}, 6), Segment({60, 38}, {68, 46}, 6));
                     c.Draw(Union(bow, Union(shaft, teeth)), kGold);
                 }});
    r.push_back({"Star", 96, 96, {0, 0, 0, 0}, [](Canvas& c) { c.Draw(Star({48, 46}, 46, 20), kGold); }});
    r.push_back({"StarEmpty", 96, 96, {0, 0, 0, 0}, [](Canvas& c) { c.Draw(Star({48, 46}, 46, 20), kGrey); }});
    r.push_back({"Lock", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
                     Shape shackle = Subtract(Ring({48, 58}, 20, 10), RoundedBox({48, 30}, {40, 30}, 2));
                     c.Draw(Union(shackle, Segment({28, 58}, {28, 46}, 5)), kSteel);
                     c.Draw(Segment({68, 58}, {68, 46}, 5), kSteel);
                     c.Draw(RoundedBox({48, 30}, {34, 26}, 8), kSteel);
                     c.Draw(Union(Circle({48, 35}, 7), Segment({48, 34}, {48, 20}, 3.5f)),
                            Look{{0.3f, 0.35f, 0.44f}, {0.3f, 0.35f, 0.44f}, 0.0f, 0.0f});
                 }});
    r.push_back({"Close", 64, 64, {0, 0, 0, 0}, [](Canvas& c) {
                     c.Draw(Union(Segment({14, 14}, {50, 50}, 7), Segment({14, 50}, {50, 14}, 7)), kWhite);
                 }});
    r.push_back({"Check", 64, 64, {0, 0, 0, 0}, [](Canvas& c) {
                     c.Draw(Union(Segment({10, 32}, {26, 16}, 7), Segment({26, 16}, {54, 48}, 7)), kWhite);
                 }});
    r.push_back({"Spinner", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
                     // Three quarters of a ring: turning, it reads as busy
                     Shape ring = Ring({48, 48}, 38, 12);
                     Shape gap = [](glm::vec2 p) { return std::max(p.x - 48.0f, p.y - 48.0f); };
                     c.Draw(Subtract(ring, gap), kWhite);
                 }});
    r.push_back({"Circle", 64, 64, {0, 0, 0, 0}, [](Canvas& c) {
                     c.Draw(Circle({32, 32}, 31), Look{{1, 1, 1}, {1, 1, 1}, 0.0f, 0.0f});
                 }});
    // The rewarded-video badge: a screen with a play mark cut out of it
    r.push_back({"Video", 96, 80, {0, 0, 0, 0}, [](Canvas& c) {
                     Shape play = Polygon({{38, 22}, {38, 58}, {66, 40}});
                     c.Draw(Subtract(RoundedBox({48, 40}, {44, 34}, 14), play), kWhite);
                 }});
    // Dice for the random draw
    r.push_back({"Dice", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
                     Shape pips = Circle({48, 48}, 8);
                     for (glm::vec2 at : {glm::vec2{26, 26}, glm::vec2{70, 70}, glm::vec2{26, 70}, glm::vec2{70, 26}})
                         pips = Union(pips, Circle(at, 8));
                     c.Draw(Subtract(RoundedBox({48, 48}, {44, 44}, 16), pips), kWhite);
                 }});
    // The rewarded-video button in its own colour: the button takes its image's colour from its
    // normal and disabled colours while a no-internet hint may show, so the colour is the sprite's
    r.push_back(
        {"ButtonVideo", 96, 96, {36, 40, 36, 36}, [](Canvas& c) {
             c.Draw(RoundedBox({48, 46}, {46, 44}, 30), Look{{0.36f, 0.22f, 0.66f}, {0.28f, 0.16f, 0.54f}, 3.0f, 0.0f});
             c.Draw(RoundedBox({48, 52}, {46, 42}, 30), Look{{0.48f, 0.31f, 0.84f}, {0.4f, 0.25f, 0.74f}, 2.0f, 0.0f});
         }});
    return r;
}

const Look kSolid{{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, 0.0f};
const Look kHand{{1.0f, 0.93f, 0.85f}, {0.36f, 0.24f, 0.2f}, 5.0f, 0.0f};
const Look kGem{{0.38f, 0.86f, 1.0f}, {0.1f, 0.45f, 0.7f}, 4.0f, 0.25f};
const Look kBlade{{0.86f, 0.9f, 0.95f}, {0.36f, 0.42f, 0.52f}, 4.0f, 0.2f};
const Look kHandle{{0.55f, 0.33f, 0.18f}, {0.32f, 0.18f, 0.08f}, 4.0f, 0.1f};
const Look kBeam{{1.0f, 0.36f, 0.32f}, {0.78f, 0.1f, 0.12f}, 3.0f, 0.2f};

// The icons of the lobby and the in-level overlay, each a picture of its own: the glyphs of
// the round buttons (white, tinted by their images), the hint finger and arrow, and the marks
// of special levels, which configuration names by address
std::vector<Recipe> IconRecipes() {
    std::vector<Recipe> r;
    r.push_back({"Gear", 96, 96, {0, 0, 0, 0}, [](Canvas& c) { c.Draw(Gear({48, 48}, 30, 12, 8), kSolid); }});
    r.push_back({"Bag", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
                     Shape body = Polygon({{14, 10}, {82, 10}, {76, 62}, {20, 62}});
                     Shape handle = Subtract(Ring({48, 62}, 18, 8), RoundedBox({48, 44}, {40, 18}, 0));
                     c.Draw(Union(body, handle), kSolid);
                 }});
    r.push_back({"Restart", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
                     // Three quarters of a ring with an arrowhead where it ends
                     Shape ring = Ring({48, 46}, 30, 12);
                     Shape gap = [](glm::vec2 p) { return std::max(48.0f - p.x, p.y - 46.0f); };
                     Shape head = Polygon({{34, 94}, {62, 76}, {34, 58}});
                     c.Draw(Union(Subtract(ring, gap), head), kSolid);
                 }});
    r.push_back({"Finger", 128, 128, {0, 0, 0, 0}, [](Canvas& c) {
                     // A hand pointing up with its index finger, the other fingers curled
                     // in a row of knuckles falling away from it and the thumb across the palm
                     Shape finger = Segment({40, 68}, {40, 116}, 13);
                     Shape palm = RoundedBox({62, 38}, {36, 28}, 18);
                     Shape knuckles = Union(Segment({62, 62}, {62, 64}, 12),
                                            Union(Segment({82, 58}, {82, 59}, 11), Segment({98, 50}, {98, 51}, 9)));
                     c.Draw(Union(Union(finger, palm), knuckles), kHand);
                     c.Draw(Segment({30, 40}, {58, 48}, 10), kHand);
                 }});
    r.push_back({"ArrowDown", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
                     Shape head = Polygon({{12, 46}, {84, 46}, {48, 8}});
                     c.Draw(Union(head, RoundedBox({48, 66}, {14, 24}, 6)), kSolid);
                 }});
    r.push_back({"LevelBonus", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
                     c.Draw(Polygon({{48, 8}, {88, 56}, {72, 80}, {24, 80}, {8, 56}}), kGem);
                 }});
    r.push_back({"LevelBoss", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
                     Shape crown = Polygon({{12, 16}, {84, 16}, {90, 72}, {68, 46}, {48, 80}, {28, 46}, {6, 72}});
                     c.Draw(crown, kGold);
                 }});
    // The weapons the weapon selection offers: a sword point up and to the right, and a laser
    // emitter with its beam (the throwing knife is the weapon level's mark). Icons keep a few
    // pixels clear at their edges: their textures repeat, so ink at one edge would bleed into
    // the opposite one
    r.push_back({"WeaponSword", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
                     c.Draw(Polygon({{25, 33}, {33, 25}, {80, 72}, {88, 88}, {72, 80}}), kBlade);
                     c.Draw(Segment({12, 12}, {29, 29}, 6), kHandle);
                     c.Draw(Segment({18, 40}, {40, 18}, 5), kGold);
                     c.Draw(Circle({11, 11}, 6), kGold);
                 }});
    r.push_back({"WeaponLaser", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
                     c.Draw(Segment({30, 30}, {82, 82}, 9), kBeam);
                     c.Draw(Segment({30, 30}, {81, 81}, 3.5f), kSolid);
                     c.Draw(Circle({26, 26}, 18), kSteel);
                     c.Draw(Circle({26, 26}, 7), kBeam);
                 }});
    r.push_back({"LevelWeapon", 96, 96, {0, 0, 0, 0}, [](Canvas& c) {
                     // A throwing knife, point up and to the right
                     c.Draw(Polygon({{30, 46}, {90, 90}, {50, 26}}), kBlade);
                     c.Draw(Segment({17, 17}, {36, 36}, 11), kHandle);
                 }});
    return r;
}

Engine::Image ToImage(const Canvas& canvas) {
    Engine::Image image;
    image.width = canvas.width;
    image.height = canvas.height;
    image.pixels.resize(size_t(canvas.width * canvas.height));
    for (int row = 0; row < canvas.height; ++row)
        for (int col = 0; col < canvas.width; ++col) {
            glm::vec4 p = canvas.pixels[size_t((canvas.height - 1 - row) * canvas.width + col)];
            auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            // Fully transparent pixels keep the colour of white so edges filter cleanly
            glm::vec3 rgb = p.a > 0.0f ? glm::vec3(p) : glm::vec3(1.0f);
            image.pixels[size_t(row * canvas.width + col)] =
                Engine::Color32(byte(rgb.r), byte(rgb.g), byte(rgb.b), byte(p.a));
        }
    return image;
}

}  // namespace

std::vector<Icon> BuildIcons() {
    std::vector<Icon> icons;
    for (const Recipe& recipe : IconRecipes()) {
        Canvas canvas(recipe.width, recipe.height);
        recipe.draw(canvas);
        icons.push_back({recipe.name, ToImage(canvas)});
    }
    return icons;
}

Atlas Build() {
    Atlas atlas;
    Canvas sheet(kAtlasSize, kAtlasSize);
    // Shelves from the bottom, two pixels apart so filtering never bleeds between sprites
    int x = 2, y = 2, shelf = 0;
    for (const Recipe& recipe : Recipes()) {
        if (x + recipe.width + 2 > kAtlasSize) {
            x = 2;
            y += shelf + 2;
            shelf = 0;
        }
        Canvas sprite(recipe.width, recipe.height);
        recipe.draw(sprite);
        for (int sy = 0; sy < recipe.height; ++sy)
            for (int sx = 0; sx < recipe.width; ++sx)
                sheet.pixels[size_t((y + sy) * kAtlasSize + x + sx)] = sprite.pixels[size_t(sy * recipe.width + sx)];
        atlas.sprites.push_back({recipe.name, {x, y, recipe.width, recipe.height}, recipe.border});
        x += recipe.width + 2;
        shelf = std::max(shelf, recipe.height);
    }
    atlas.image = ToImage(sheet);
    return atlas;
}

std::string AtlasJson(const Atlas& atlas, const std::string& textureAddress) {
    std::ostringstream out;
    out << "{\n  \"kind\": \"config\",\n  \"type\": \"SpriteAtlas\",\n  \"fields\": {\n    \"texture\": \""
        << textureAddress << "\",\n    \"sprites\": [\n";
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
        const PackedSprite& s = atlas.sprites[i];
        out << "      {\"name\": \"" << s.name << "\", \"rect\": [" << s.rect.x << ", " << s.rect.y << ", " << s.rect.z
            << ", " << s.rect.w << "]";
        if (s.border != glm::ivec4(0))
            out << ", \"border\": [" << s.border.x << ", " << s.border.y << ", " << s.border.z << ", " << s.border.w
                << "]";
        out << "}" << (i + 1 < atlas.sprites.size() ? "," : "") << "\n";
    }
    out << "    ]\n  }\n}\n";
    return out.str();
}

}  // namespace UiSprites
