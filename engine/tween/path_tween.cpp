/*
 * Moves a point along a path at a speed set by the ease alone, not by the shape of the curves.
 * Begin cuts each curve into short pieces and records their end points with the running length;
 * PointAt turns progress into a distance and looks it up there. Equal steps of a curve's own
 * parameter would cover unequal distances.
 */
#include "engine/tween/path_tween.h"

#include <algorithm>

namespace engine {

Vec2 CubicBezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p1, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
}

PathTween::PathTween(Getter get, Setter set, std::vector<Vec2> controlPoints, double duration, int resolution)
    : m_Get(std::move(get)),
      m_Set(std::move(set)),
      m_Controls(std::move(controlPoints)),
      m_Duration(duration > 0 ? duration : 0),
      m_Resolution(std::max(1, resolution)) {
    // An incomplete last segment cannot be drawn; drop it.
    m_Controls.resize(m_Controls.size() / 3 * 3);
}

void PathTween::Begin() {
    Vec2 start = m_Get ? m_Get() : Vec2{};
    // Both lists grow together, one length per sample. Without segments the path is just this
    // point.
    m_Samples = {start};
    m_Lengths = {0};
    for (std::size_t s = 0; s + 2 < m_Controls.size(); s += 3) {
        const Vec2 c1 = m_Controls[s], c2 = m_Controls[s + 1], end = m_Controls[s + 2];
        for (int i = 1; i <= m_Resolution; ++i) {
            const Vec2 p = CubicBezier(start, c1, c2, end, static_cast<float>(i) / static_cast<float>(m_Resolution));
            m_Lengths.push_back(m_Lengths.back() + (p - m_Samples.back()).Length());
            m_Samples.push_back(p);
        }
        start = end;
    }
}

Vec2 PathTween::PointAt(float progress) const {
    if (m_Samples.empty()) return {};
    if (m_Samples.size() == 1 || Length() <= 0) return progress >= 1 ? m_Samples.back() : m_Samples.front();
    // The clamp makes overshooting eases stop at the ends of the path.
    const float target = std::clamp(progress, 0.0f, 1.0f) * Length();
    auto it = std::lower_bound(m_Lengths.begin(), m_Lengths.end(), target);
    // At least 1, as a target of 0 finds the first entry, which has no predecessor. With lengths
    // 0, 4, 10 and target 7, i is 2 and t is 0.5.
    const std::size_t i = std::max<std::size_t>(1, static_cast<std::size_t>(it - m_Lengths.begin()));
    if (i >= m_Samples.size()) return m_Samples.back();
    const float span = m_Lengths[i] - m_Lengths[i - 1];
    const float t = span > 0 ? (target - m_Lengths[i - 1]) / span : 0;
    return Lerp(m_Samples[i - 1], m_Samples[i], t);
}

void PathTween::Render(double x) {
    if (m_Set) m_Set(PointAt(EasedProgress(x)));
}

}  // namespace engine
