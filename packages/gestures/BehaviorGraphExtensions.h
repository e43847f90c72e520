#pragma once
// Gesture graphs evaluated on the newest frame of a body history.
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/IUserHistory.h"

namespace Verrin::Gestures {

struct BehaviorGraphExtensions {
    static bool Evaluate(BehaviorGraph& graph, const IUserHistory& userHistory) {
        return graph.Evaluate(userHistory.GetFrame(0.0f));
    }
    static bool Evaluate(BehaviorGraphInstance& instance, const IUserHistory& userHistory) {
        return instance.Evaluate(userHistory.GetFrame(0.0f));
    }
};

} // namespace Verrin::Gestures
