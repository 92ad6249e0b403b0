#pragma once

namespace engine {

// Fixed logic steps from real time: how many 1/60 s steps to run for the
// time that passed, keeping the remainder, and dropping what is beyond a
// few steps after a stall (a debugger, a dragged window) instead of racing
// to catch up.
class FramePacer {
public:
    explicit FramePacer(double step = 1.0 / 60, int maxSteps = 5) : m_Step(step), m_MaxSteps(maxSteps) {}

    int StepsFor(double realElapsed) {
        m_Accumulated += realElapsed > 0 ? realElapsed : 0;
        int steps = static_cast<int>(m_Accumulated / m_Step);
        if (steps > m_MaxSteps) {
            steps = m_MaxSteps;
            m_Accumulated = 0;
        } else {
            m_Accumulated -= steps * m_Step;
        }
        return steps;
    }
    double Step() const { return m_Step; }
    void Reset() { m_Accumulated = 0; }

private:
    double m_Step;
    int m_MaxSteps;
    double m_Accumulated = 0;
};

}  // namespace engine
