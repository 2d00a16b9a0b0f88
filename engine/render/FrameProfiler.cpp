#include "engine/render/FrameProfiler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/loop/FrameLoop.h"
#include "engine/render/ScreenOverlay.h"

namespace Engine {
namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

const char* SectionName(FrameSection section) {
    switch (section) {
        case FrameSection::FixedSteps: return "fixed steps";
        case FrameSection::Callbacks: return "callbacks";
        case FrameSection::Render: return "render";
        case FrameSection::Total: return "frame total";
        case FrameSection::Count: break;
    }
    return "";
}

float Milliseconds(double from, double to) { return float(std::max(to - from, 0.0) * 1000.0); }

}  // namespace

FrameProfiler::FrameProfiler(Clock clock, size_t window)
    : m_clock(clock ? clock : &SteadySeconds), m_window(std::max<size_t>(window, 1)) {}

void FrameProfiler::Attach(FrameLoop& loop) {
    loop.AddHook(FrameStage::PollEvents, [this] { FrameStarted(); });
    loop.AddHook(FrameStage::PhysicsStep, [this] { FixedStepEnded(); });
    loop.AddHook(FrameStage::EndOfFrame, [this] { FrameEnded(); });
}

void FrameProfiler::FrameStarted() {
    m_frameStart = Now();
    m_fixedEnd = m_renderStart = m_renderEnd = -1.0;
}

void FrameProfiler::FixedStepEnded() { m_fixedEnd = Now(); }
void FrameProfiler::RenderStarted() { m_renderStart = Now(); }
void FrameProfiler::RenderEnded() { m_renderEnd = Now(); }

void FrameProfiler::FrameEnded() {
    if (m_frameStart < 0.0) return;
    double end = Now();
    double fixedEnd = m_fixedEnd >= 0.0 ? m_fixedEnd : m_frameStart;
    bool rendered = m_renderStart >= 0.0 && m_renderEnd >= m_renderStart;
    // The callbacks run between the last fixed step and the drawing (or the frame's end)
    double callbacksEnd = rendered ? m_renderStart : end;
    const float values[] = {Milliseconds(m_frameStart, fixedEnd), Milliseconds(fixedEnd, callbacksEnd),
                            rendered ? Milliseconds(m_renderStart, m_renderEnd) : 0.0f, Milliseconds(m_frameStart, end)};
    for (size_t i = 0; i < size_t(FrameSection::Count); ++i) {
        std::vector<float>& ring = m_samples[i];
        if (ring.size() < m_window) ring.push_back(values[i]);
        else ring[m_next] = values[i];
    }
    m_next = (m_next + 1) % m_window;
    m_count = std::min(m_count + 1, m_window);
    ++m_recorded;
    m_frameStart = -1.0;
}

float FrameProfiler::At(FrameSection section, size_t i) const {
    const std::vector<float>& ring = m_samples[size_t(section)];
    // Until the ring is full its oldest sample is the first
    size_t oldest = m_count < m_window ? 0 : m_next;
    return ring[(oldest + i) % m_window];
}

float FrameProfiler::Last(FrameSection section) const { return m_count == 0 ? 0.0f : At(section, m_count - 1); }

std::vector<float> FrameProfiler::Samples(FrameSection section) const {
    std::vector<float> ordered;
    ordered.reserve(m_count);
    for (size_t i = 0; i < m_count; ++i) ordered.push_back(At(section, i));
    return ordered;
}

FrameProfiler::Summary FrameProfiler::Summarise(FrameSection section) const {
    std::vector<float> sorted = m_samples[size_t(section)];
    Summary s;
    s.frames = sorted.size();
    if (sorted.empty()) return s;
    std::sort(sorted.begin(), sorted.end());
    auto rank = [&](double p) {
        size_t index = size_t(std::ceil(p * double(sorted.size())));
        return sorted[std::clamp<size_t>(index, 1, sorted.size()) - 1];
    };
    s.median = rank(0.5);
    s.p90 = rank(0.9);
    s.p99 = rank(0.99);
    return s;
}

std::string FrameProfiler::Report() const {
    char line[160];
    if (m_recorded > m_count) {
        std::snprintf(line, sizeof line, "Frame profile over the last %zu of %zu frames (ms)\n", m_count, m_recorded);
        std::string report = line;
        std::snprintf(line, sizeof line, "  %-34s %8s %8s %8s\n", "", "median", "p90", "p99");
        return report + line + SectionLines();
    }
    std::snprintf(line, sizeof line, "Frame profile over %zu frames (ms)      median      p90      p99\n", Frames());
    return line + SectionLines();
}

std::string FrameProfiler::SectionLines() const {
    char line[160];
    std::string report;
    for (int i = 0; i < int(FrameSection::Count); ++i) {
        Summary s = Summarise(FrameSection(i));
        std::snprintf(line, sizeof line, "  %-34s %8.2f %8.2f %8.2f\n", SectionName(FrameSection(i)), double(s.median),
                      double(s.p90), double(s.p99));
        report += line;
    }
    return report;
}

void FrameProfiler::Reset() {
    for (auto& samples : m_samples) samples = {};
    m_next = m_count = m_recorded = 0;
    m_frameStart = -1.0;
}

void FrameProfiler::DrawOverlay(ScreenOverlay& overlay, int screenWidth, int screenHeight) const {
    constexpr float kScale = 2.0f, kPad = 8.0f, kBarWidth = 2.0f, kGraphHeight = 40.0f;
    constexpr int kBars = 100;
    const float line = ScreenOverlay::LineHeight(kScale);
    const float panelWidth = std::min(float(screenWidth) - 2.0f * kPad, kBars * kBarWidth + 150.0f);
    const float panelHeight = line * 5 + kGraphHeight + 3 * kPad;
    const float top = float(screenHeight) - kPad;
    overlay.AddQuad(Rect(kPad, top - panelHeight, panelWidth, panelHeight), Color(0.0f, 0.0f, 0.0f, 0.55f));

    auto last = [&](FrameSection s) { return Last(s); };
    Summary total = Summarise(FrameSection::Total);
    char text[96];
    float y = top - kPad;
    std::snprintf(text, sizeof text, "frame %5.1f ms  p90 %4.1f  p99 %4.1f", double(last(FrameSection::Total)),
                  double(total.p90), double(total.p99));
    overlay.AddText({2 * kPad, y}, text, Color::White, kScale);
    const FrameSection parts[] = {FrameSection::FixedSteps, FrameSection::Callbacks, FrameSection::Render};
    const Color tints[] = {Color(0.5f, 0.8f, 1.0f), Color(0.6f, 1.0f, 0.5f), Color(1.0f, 0.75f, 0.4f)};
    for (int i = 0; i < 3; ++i) {
        y -= line;
        std::snprintf(text, sizeof text, "%-11s %5.2f ms", SectionName(parts[i]), double(last(parts[i])));
        overlay.AddText({2 * kPad, y}, text, tints[i], kScale);
    }
    // Recent frame times, red past the 60 fps budget
    float base = top - panelHeight + kPad;
    size_t first = m_count > size_t(kBars) ? m_count - kBars : 0;
    for (size_t i = first; i < m_count; ++i) {
        float ms = At(FrameSection::Total, i);
        float h = std::min(ms / 33.3f, 1.0f) * kGraphHeight;
        Color c = ms > 16.7f ? Color(1.0f, 0.3f, 0.25f) : Color(0.4f, 0.9f, 0.5f);
        overlay.AddQuad(Rect(2 * kPad + float(i - first) * kBarWidth, base, kBarWidth - 0.5f, std::max(h, 1.0f)), c);
    }
    overlay.AddQuad(Rect(2 * kPad, base + kGraphHeight * 0.5f, kBars * kBarWidth, 1.0f), Color(1, 1, 1, 0.5f));
}

}  // namespace Engine
