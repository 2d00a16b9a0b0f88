#include "engine/render/QualityGovernor.h"

#include <algorithm>

namespace Engine {

QualityGovernor::QualityGovernor(int start, const Settings& settings)
    : m_settings(settings), m_step(std::clamp(start, settings.lowest, settings.highest)) {
    m_settings.window = std::max<size_t>(m_settings.window, 1);
}

int QualityGovernor::AddFrame(float workMs) {
    if (m_recent.size() < m_settings.window) m_recent.push_back(workMs);
    else m_recent[m_next] = workMs;
    m_next = (m_next + 1) % m_settings.window;
    ++m_sinceChange;
    if (m_recent.size() < m_settings.window || m_sinceChange < m_settings.settleFrames) return m_step;

    std::vector<float> sorted = m_recent;
    std::nth_element(sorted.begin(), sorted.begin() + ptrdiff_t(sorted.size() / 2), sorted.end());
    float median = sorted[sorted.size() / 2];
    if (median > m_settings.budgetMs * m_settings.downAt && m_step > m_settings.lowest) {
        Change(m_step - 1);
    } else if (median < m_settings.budgetMs * m_settings.upAt && m_step < m_settings.highest) {
        if (++m_roomy >= m_settings.upHoldFrames) Change(m_step + 1);
    } else {
        m_roomy = 0;
    }
    return m_step;
}

void QualityGovernor::Change(int step) {
    m_step = step;
    // The frames measured at the old step say nothing about the new one
    m_recent.clear();
    m_next = 0;
    m_sinceChange = 0;
    m_roomy = 0;
}

}  // namespace Engine
