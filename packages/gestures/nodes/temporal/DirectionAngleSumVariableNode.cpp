/*
 * Builds a variable that walks Direction through the time window and adds up the angles between
 * neighbouring values.
 */
#include "packages/gestures/nodes/temporal/DirectionAngleSumVariableNode.h"

#include <algorithm>
#include <cmath>

#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

namespace {

float UnsignedAngle(const Engine::Vector3& a, const Engine::Vector3& b) {
    const float lengths = a.magnitude() * b.magnitude();
    if (lengths < 1e-15f) return 0.0f;
    // The clamp keeps rounding from pushing the cosine past 1 or -1, where acos gives NaN; the
    // factor turns radians into degrees.
    return std::acos(std::clamp(Engine::Vector3::Dot(a, b) / lengths, -1.0f, 1.0f)) * 57.29578f;
}

} // namespace

void DirectionAngleSumVariableNode::Process() {
    AngleSum = Variable::Create([direction = Direction, duration = Duration](const UserFrame& frame) {
        const float window = Detail::Input(duration).GetValue(frame);
        IVariable<Engine::Vector3>& input = Detail::Input(direction);
        float sum = 0.0f;
        bool started = false;
        Engine::Vector3 previous;
        Detail::ForEachInWindow(frame, window, input, [&](const Engine::Vector3& value, float) {
            // The first value has no predecessor and only seeds previous: directions at 0, 30 and
            // 0 degrees add 30 + 30 = 60.
            if (started) sum += UnsignedAngle(previous, value);
            previous = value;
            started = true;
        });
        return sum;
    });
}

} // namespace Verrin::Gestures
