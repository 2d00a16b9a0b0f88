#include "engine/render/FrameProfiler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/loop/FrameLoop.h"
#include "engine/render/ScreenOverlay.h"

namespace Engine {
namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Nearest-rank percentiles of a copy
FrameProfiler::Summary SummariseSamples(std::vector<float> sorted) {
    FrameProfiler::Summary s;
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

const char* SectionName(FrameSection section) {
    switch (section) {
        case FrameSection::FixedSteps: return "fixed steps";
        case FrameSection::Callbacks: return "callbacks";
        case FrameSection::Render: return "render";
        case FrameSection::Total: return "frame total";
        case FrameSection::ProcessCpu: return "cpu, all threads";
        case FrameSection::Count: break;
    }
    return "";
}

float Milliseconds(double from, double to) { return float(std::max(to - from, 0.0) * 1000.0); }

}  // namespace

FrameProfiler::FrameProfiler(Clock clock, Clock cpuClock, size_t window)
    : m_clock(clock ? clock : &SteadySeconds), m_cpuClock(cpuClock ? cpuClock : &ProcessCpuSeconds) {
    window = std::max<size_t>(window, 1);
    for (Ring& ring : m_samples) ring = Ring(window);
    m_triangles = m_drawCalls = Ring(window);
}

void FrameProfiler::Ring::Push(float value) {
    if (m_values.size() < m_capacity) {
        m_values.push_back(value);
        return;
    }
    m_values[m_next] = value;
    m_next = (m_next + 1) % m_capacity;
}

float FrameProfiler::Ring::Last() const {
    if (m_values.empty()) return 0.0f;
    return m_values[(m_next + m_values.size() - 1) % m_values.size()];
}

std::vector<float> FrameProfiler::Ring::Recent(size_t count) const {
    count = std::min(count, m_values.size());
    std::vector<float> recent;
    recent.reserve(count);
    for (size_t i = m_values.size() - count; i < m_values.size(); ++i)
        recent.push_back(m_values[(m_next + i) % m_values.size()]);
    return recent;
}

std::vector<float> FrameProfiler::Ring::Ordered() const {
    // Until the ring is full its oldest value is the first, then the one about to be overwritten
    std::vector<float> ordered(m_values.begin() + std::ptrdiff_t(m_next), m_values.end());
    ordered.insert(ordered.end(), m_values.begin(), m_values.begin() + std::ptrdiff_t(m_next));
    return ordered;
}

void FrameProfiler::Attach(FrameLoop& loop) {
    loop.AddHook(FrameStage::PollEvents, [this] { FrameStarted(); });
    loop.AddHook(FrameStage::PhysicsStep, [this] { FixedStepEnded(); });
    loop.AddHook(FrameStage::EndOfFrame, [this] { FrameEnded(); });
}

void FrameProfiler::FrameStarted() {
    m_frameStart = Now();
    m_cpuStart = m_cpuClock();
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
    m_samples[size_t(FrameSection::FixedSteps)].Push(Milliseconds(m_frameStart, fixedEnd));
    m_samples[size_t(FrameSection::Callbacks)].Push(Milliseconds(fixedEnd, callbacksEnd));
    m_samples[size_t(FrameSection::Render)].Push(rendered ? Milliseconds(m_renderStart, m_renderEnd) : 0.0f);
    m_samples[size_t(FrameSection::Total)].Push(Milliseconds(m_frameStart, end));
    m_samples[size_t(FrameSection::ProcessCpu)].Push(Milliseconds(m_cpuStart, m_cpuClock()));
    ++m_recorded;
    m_frameStart = -1.0;
}

void FrameProfiler::RecordDrawn(int triangles, int drawCalls) {
    m_triangles.Push(float(triangles));
    m_drawCalls.Push(float(drawCalls));
}

FrameProfiler::Summary FrameProfiler::Summarise(FrameSection section) const {
    // Percentiles do not care about the order
    return SummariseSamples(m_samples[size_t(section)].Ordered());
}

std::string FrameProfiler::Report() const {
    char line[160];
    if (m_recorded > Frames())
        std::snprintf(line, sizeof line, "Frame profile over the last %zu of %zu frames (ms)\n  %-34s %8s %8s %8s\n",
                      Frames(), m_recorded, "", "median", "p90", "p99");
    else
        std::snprintf(line, sizeof line, "Frame profile over %zu frames (ms)      median      p90      p99\n",
                      Frames());
    std::string report = line;
    for (int i = 0; i < int(FrameSection::Count); ++i) {
        Summary s = Summarise(FrameSection(i));
        std::snprintf(line, sizeof line, "  %-34s %8.2f %8.2f %8.2f\n", SectionName(FrameSection(i)), double(s.median),
                      double(s.p90), double(s.p99));
        report += line;
    }
    if (m_triangles.Size() == 0) return report;
    for (auto [name, samples] : {std::pair{"triangles drawn", &m_triangles}, std::pair{"draw calls", &m_drawCalls}}) {
        Summary s = SummariseSamples(samples->Ordered());
        std::snprintf(line, sizeof line, "  %-34s %8.0f %8.0f %8.0f\n", name, double(s.median), double(s.p90),
                      double(s.p99));
        report += line;
    }
    return report;
}

void FrameProfiler::Reset() {
    for (Ring& samples : m_samples) samples.Clear();
    m_triangles.Clear();
    m_drawCalls.Clear();
    m_recorded = 0;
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
    const std::vector<float> frames = m_samples[size_t(FrameSection::Total)].Recent(kBars);
    float base = top - panelHeight + kPad;
    size_t first = 0;
    for (size_t i = first; i < frames.size(); ++i) {
        float ms = frames[i];
        float h = std::min(ms / 33.3f, 1.0f) * kGraphHeight;
        Color c = ms > 16.7f ? Color(1.0f, 0.3f, 0.25f) : Color(0.4f, 0.9f, 0.5f);
        overlay.AddQuad(Rect(2 * kPad + float(i - first) * kBarWidth, base, kBarWidth - 0.5f, std::max(h, 1.0f)), c);
    }
    overlay.AddQuad(Rect(2 * kPad, base + kGraphHeight * 0.5f, kBars * kBarWidth, 1.0f), Color(1, 1, 1, 0.5f));
}

}  // namespace Engine
