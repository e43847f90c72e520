#pragma once
// One hand's gather gesture: an instance of the gather graph with its "Hand" set to that hand, and the
// hand's measures the held magic reads every frame.
//
// The gesture holds in the frame in which the graph matches, at most once per 0.25 s (the graph is not
// evaluated during that cooldown), and stays true for 0.25 s after each match, so a gesture made just
// before the fist closes still counts. Without a graph it never holds; the measures work all the same.
// The graph instance lives until Dispose. Main thread only.
#include <memory>

#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/ICondition.h"
#include "packages/gestures/IVariable.h"

namespace WildWeave {

class WildWeaveGesture final : public Verrin::Gestures::ICondition {
public:
    static constexpr float GestureCooldown = 0.25f;
    static constexpr float GestureExtend = 0.25f;
    static constexpr float MaxVelocityWindow = 0.3f;
    static constexpr float SpawnForwardDistance = 0.1f;

    // InvalidOperationException when the graph has no graph asset.
    WildWeaveGesture(const Verrin::Gestures::BehaviorGraph* graph, Verrin::Common::Hand hand);
    WildWeaveGesture(const WildWeaveGesture&) = delete;
    WildWeaveGesture& operator=(const WildWeaveGesture&) = delete;
    ~WildWeaveGesture() override;

    Verrin::Common::Hand Hand() const noexcept { return _hand; }
    // Null without a graph, and after Dispose.
    Verrin::Gestures::BehaviorGraphInstance* behaviorGraphInstance() const noexcept { return _behaviorGraphInstance.get(); }

    // The hand's velocity at its largest over the last 0.3 s, as a world direction.
    const Verrin::Gestures::VariablePtr<Verrin::Common::Direction>& MaxVelocity() const noexcept { return _maxVelocity; }
    // The hand's extendedness, cached per frame.
    const Verrin::Gestures::VariablePtr<float>& Extendedness() const noexcept { return _extendedness; }
    // The point 0.1 m along the palm's forward axis, as a world position.
    const Verrin::Gestures::VariablePtr<Verrin::Common::Position>& SpawnPosition() const noexcept { return _spawnPosition; }

    bool Evaluate(const Verrin::Gestures::UserFrame& frame) override;
    // Destroys the graph instance; the gesture holds no more.
    void Dispose();

private:
    Verrin::Common::Hand _hand;
    std::shared_ptr<Verrin::Gestures::BehaviorGraphInstance> _behaviorGraphInstance;
    Verrin::Gestures::ConditionPtr _condition;
    Verrin::Gestures::VariablePtr<Verrin::Common::Direction> _maxVelocity;
    Verrin::Gestures::VariablePtr<float> _extendedness;
    Verrin::Gestures::VariablePtr<Verrin::Common::Position> _spawnPosition;
};

} // namespace WildWeave
