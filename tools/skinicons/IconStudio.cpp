#include "tools/skinicons/IconStudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "progression/skins/SkinObjectBase.h"

namespace SkinIcons {
namespace {

constexpr float kFieldOfView = 30.0f;
constexpr float kFrame = 1.0f / 60.0f;
// A trail's spin runs this long before the picture, so its ribbon has its full length
constexpr int kTrailFrames = 33;
// Swords turn a little out of the picture plane, so their faces catch the light apart; a
// trail is turned about the view so its swoosh rises across the picture
const glm::vec3 kSwordPose{14.0f, -24.0f, 0.0f};
const glm::vec3 kTrailPose{0.0f, 0.0f, 35.0f};
// The grey of a contact sheet's tiles
constexpr int kTile = 92;

void Frame() {
    Engine::Time::BeginFrame(kFrame);
    Engine::World::RunStartPass();
    Engine::World::RunUpdate();
    Engine::World::RunLateUpdate();
    Engine::World::EndFrame();
}

// The box round everything the skin draws: its meshes, or the ribbons its trails have left
Engine::Bounds DrawnBounds(Engine::GameObject& root) {
    Engine::Bounds bounds(root.GetTransform()->Position(), glm::vec3(0.0f));
    bool first = true;
    for (Engine::Renderer* renderer : root.GetComponentsInChildren<Engine::Renderer>()) {
        if (first) bounds = renderer->WorldBounds();
        else bounds.Encapsulate(renderer->WorldBounds());
        first = false;
    }
    return bounds;
}

// A camera looking along +Z that fits a square of half width `halfSize` about `centre`
void FrameSquare(Engine::Camera& camera, const glm::vec3& centre, float halfSize, float depth) {
    float distance = halfSize / std::tan(glm::radians(kFieldOfView * 0.5f)) + depth;
    camera.GetTransform()->SetPosition(centre - glm::vec3(0.0f, 0.0f, distance));
    camera.SetNearClipPlane(std::max(distance - depth * 2.0f - 1.0f, 0.05f));
    camera.SetFarClipPlane(distance + depth * 2.0f + 1.0f);
}

Engine::Image Capture(Engine::Graphics& graphics, Engine::Camera& camera, const Engine::Color& background) {
    camera.SetBackgroundColor(background);
    graphics.Render();
    return graphics.Capture().value_or(Engine::Image{});
}

// Over black a pixel is c·a; over white c·a + (1 - a). The channel that lets the most of the
// background through gives the coverage, so a glow that is strong in one colour keeps it
Engine::Image Unblend(const Engine::Image& overBlack, const Engine::Image& overWhite) {
    Engine::Image out = overBlack;
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const Engine::Color32 b = overBlack.pixels[i], w = overWhite.pixels[i];
        int alpha = 0;
        for (int channel = 0; channel < 3; ++channel) {
            int bc = channel == 0 ? b.r : channel == 1 ? b.g : b.b;
            int wc = channel == 0 ? w.r : channel == 1 ? w.g : w.b;
            alpha = std::max(alpha, 255 - std::clamp(wc - bc, 0, 255));
        }
        auto straight = [alpha](uint8_t value) {
            return uint8_t(alpha == 0 ? 0 : std::min(255, (int(value) * 255 + alpha / 2) / alpha));
        };
        out.pixels[i] = Engine::Color32(straight(b.r), straight(b.g), straight(b.b), uint8_t(alpha));
    }
    return out;
}

}  // namespace

std::unique_ptr<IconStudio> IconStudio::Open(int pixels) {
    Engine::WindowSettings settings;
    settings.width = pixels;
    settings.height = pixels;
    settings.offscreen = true;
    std::unique_ptr<Engine::Window> window = Engine::Window::Open(settings);
    if (!window) return nullptr;
    std::unique_ptr<IconStudio> studio(new IconStudio());
    studio->m_window = std::move(window);
    studio->m_graphics = Engine::Graphics::Create({nullptr, pixels, pixels, false, true});
    if (studio->m_graphics->IsNull()) return nullptr;
    return studio;
}

IconStudio::~IconStudio() {
    Engine::World::Reset();
    m_graphics.reset();
}

std::optional<Engine::Image> IconStudio::Shoot(const std::string& address, SkinKind kind, int pixels) {
    Engine::World::Reset();
    Engine::Time::Reset();
    Engine::RenderSettings::Reset();
    m_graphics->Resize(pixels, pixels);

    Engine::DataReport report;
    std::shared_ptr<const Engine::Template> tpl = Engine::Assets::LoadTemplate(address, report);
    if (!tpl) {
        std::fprintf(stderr, "skinicons: %s: %s", address.c_str(), report.ToString().c_str());
        return std::nullopt;
    }
    Engine::GameObject* sun = Engine::GameObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({32.0f, 28.0f, 0.0f});
    sun->AddComponent<Engine::Light>()->SetIntensity(0.95f);
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    holder->GetTransform()->SetEulerAngles(kind == SkinKind::Sword ? kSwordPose : kTrailPose);
    Engine::GameObject* skin = tpl->Instantiate(holder->GetTransform(), &report);
    if (!skin) {
        std::fprintf(stderr, "skinicons: %s: %s", address.c_str(), report.ToString().c_str());
        return std::nullopt;
    }
    // A trail shows only once it moves: its showroom spin draws the ribbon
    if (auto* skinObject = skin->GetComponent<Game::Skins::SkinObjectBase>())
        skinObject->Create(1, kind == SkinKind::Trail);
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->SetFieldOfView(kFieldOfView);
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);

    for (int i = 0; i < (kind == SkinKind::Trail ? kTrailFrames : 2); ++i) Frame();
    Engine::Bounds bounds = DrawnBounds(*skin);
    FrameSquare(*camera, bounds.center, std::max(bounds.extents.x, bounds.extents.y) * 1.06f, bounds.extents.z);
    Engine::Image overBlack = Capture(*m_graphics, *camera, Engine::Color(0, 0, 0, 1));
    Engine::Image overWhite = Capture(*m_graphics, *camera, Engine::Color(1, 1, 1, 1));
    if (overBlack.pixels.empty() || overBlack.pixels.size() != overWhite.pixels.size()) return std::nullopt;
    return Unblend(overBlack, overWhite);
}

Engine::Image Downsample(const Engine::Image& image, int pixels) {
    Engine::Image current = image;
    while (current.width >= pixels * 2 && current.height >= 2) {
        Engine::Image half;
        half.width = current.width / 2;
        half.height = current.height / 2;
        half.pixels.resize(size_t(half.width) * size_t(half.height));
        for (int y = 0; y < half.height; ++y)
            for (int x = 0; x < half.width; ++x) {
                int r = 0, g = 0, b = 0, a = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        Engine::Color32 p = current.At(x * 2 + dx, y * 2 + dy);
                        r += p.r * p.a;
                        g += p.g * p.a;
                        b += p.b * p.a;
                        a += p.a;
                    }
                auto channel = [a](int sum) { return uint8_t(a == 0 ? 0 : std::min(255, (sum + a / 2) / a)); };
                half.pixels[size_t(y) * size_t(half.width) + size_t(x)] =
                    Engine::Color32(channel(r), channel(g), channel(b), uint8_t((a + 2) / 4));
            }
        current = std::move(half);
    }
    return current;
}

Engine::Image Sheet::Compose(int columns) const {
    Engine::Image sheet;
    if (m_icons.empty()) return sheet;
    const int cell = m_icons[0].width + 8;
    const int rows = (int(m_icons.size()) + columns - 1) / columns;
    sheet.width = cell * columns;
    sheet.height = cell * rows;
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height), Engine::Color32(40, 42, 48, 255));
    for (size_t i = 0; i < m_icons.size(); ++i) {
        const Engine::Image& icon = m_icons[i];
        const int left = int(i) % columns * cell + 4, top = int(i) / columns * cell + 4;
        for (int y = 0; y < icon.height && top + y < sheet.height; ++y)
            for (int x = 0; x < icon.width && left + x < sheet.width; ++x) {
                Engine::Color32 p = icon.At(x, y);
                Engine::Color32& d = sheet.pixels[size_t(top + y) * size_t(sheet.width) + size_t(left + x)];
                auto over = [&p](int value) { return uint8_t((value * p.a + kTile * (255 - p.a)) / 255); };
                d = Engine::Color32(over(p.r), over(p.g), over(p.b), 255);
            }
    }
    return sheet;
}

Engine::Image Silhouette(const Engine::Image& image) {
    Engine::Image out = image;
    for (Engine::Color32& p : out.pixels) p = Engine::Color32(255, 255, 255, p.a);
    return out;
}

bool WritePng(const Engine::Image& image, const std::string& path) {
    if (!image.SavePng(path, true)) {
        std::fprintf(stderr, "skinicons: could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace SkinIcons
