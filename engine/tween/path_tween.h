#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

// Moves a point along cubic Bézier segments at an even speed. The path
// starts from the value read when the tween starts; each following segment
// is given by three points: two control points and its end point. The
// resolution is how many straight pieces measure each segment's length.
class PathTween : public Tween {
public:
    using Getter = std::function<Vec2()>;
    using Setter = std::function<void(const Vec2&)>;

    PathTween(Getter get, Setter set, std::vector<Vec2> controlPoints, double duration, int resolution = 10);

    double Duration() const override { return m_Duration; }
    // The point at eased progress p in [0, 1]; valid once started.
    Vec2 PointAt(float progress) const;
    float Length() const { return m_Lengths.empty() ? 0 : m_Lengths.back(); }

protected:
    void Begin() override;
    void Render(double x) override;

private:
    Getter m_Get;
    Setter m_Set;
    std::vector<Vec2> m_Controls;
    double m_Duration;
    int m_Resolution;
    std::vector<Vec2> m_Samples;   // points along the whole path
    std::vector<float> m_Lengths;  // running length at each sample
};

// A point on one cubic Bézier segment.
Vec2 CubicBezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p1, float t);

}  // namespace engine
