#pragma once
// Gesture graphs on the newest frame of a body history (GetFrame(0)).
#include <string_view>

#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/IUserHistory.h"

namespace Verrin::Gestures {

struct BehaviorGraphExtensions {
    static bool Evaluate(BehaviorGraph& graph, const IUserHistory& userHistory) {
        return graph.Evaluate(userHistory.GetFrame(0.0f));
    }
    static bool Evaluate(BehaviorGraphInstance& instance, const IUserHistory& userHistory) {
        return instance.Evaluate(userHistory.GetFrame(0.0f));
    }
    // The shared graph's named property on the newest frame (BehaviorGraph::GetProperty).
    template <class T>
    static T GetProperty(const BehaviorGraph& graph, std::string_view propertyName, const IUserHistory& userHistory) {
        return graph.GetProperty<T>(propertyName, userHistory.GetFrame(0.0f));
    }
};

} // namespace Verrin::Gestures
