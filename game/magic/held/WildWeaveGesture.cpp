/*
 * Builds one hand's measures and gather condition in the constructor as chains of gesture
 * variables and conditions. Evaluate asks the condition chain wrapped around the graph instance;
 * Dispose ends that instance and drops the chain, after which Evaluate answers false.
 */
#include "game/magic/held/WildWeaveGesture.h"

#include "packages/gestures/conditions/CooldownCondition.h"
#include "packages/gestures/conditions/ExtendCondition.h"
#include "packages/gestures/variables/CachedVariable.h"
#include "packages/gestures/variables/hands/HandExtendednessVariable.h"
#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"
#include "packages/gestures/variables/windows/MaxVariableExtensions.h"
#include "packages/gestures/variables/transforms/PoseVariableExtensions.h"
#include "packages/gestures/variables/transforms/TransformDirectionVariable.h"
#include "packages/gestures/variables/transforms/TransformPositionVariable.h"

namespace WildWeave {

namespace G = Verrin::Gestures;

WildWeaveGesture::WildWeaveGesture(const G::BehaviorGraph* graph, Verrin::Common::Hand hand) : _hand(hand) {
    _maxVelocity = G::TransformDirectionVariableExtensions::ToWorldDirection(
        G::MaxVariableExtensions::Max(G::VariablePtr<Verrin::Common::Direction>(G::HandPoseVariableExtensions::Velocity(hand)),
                                      MaxVelocityWindow));
    _extendedness = G::CachedVariableExtensions::AsCached(G::HandExtendednessVariableExtensions::Extendedness(hand));
    _spawnPosition = G::TransformPositionVariableExtensions::ToWorldPosition(
        G::PoseVariableExtensions::ExtendedForwardBy(G::HandPoseVariableExtensions::Palm(hand), SpawnForwardDistance));
    // The measures are already built here, so a missing graph leaves only the condition null.
    if (graph == nullptr) return;
    _behaviorGraphInstance = std::make_shared<G::BehaviorGraphInstance>(graph->CreateInstance());
    _behaviorGraphInstance->SetProperty(hand);
    // The cooldown sits inside the extension: a match at 1.00 s keeps the result true until about
    // 1.25 s while the graph rests. Wrapped the other way round, the cooldown would cut the
    // extended result short.
    _condition = G::ExtendConditionExtensions::Extend(
        G::CooldownConditionExtensions::Cooldown(_behaviorGraphInstance, GestureCooldown), GestureExtend);
}

// The engine may be tearing down: the instance is released, not destroyed through the engine.
WildWeaveGesture::~WildWeaveGesture() = default;

bool WildWeaveGesture::Evaluate(const G::UserFrame& frame) {
    return _condition != nullptr && _condition->Evaluate(frame);
}

void WildWeaveGesture::Dispose() {
    // A second call finds the pointer null; an instance that is already invalid is only released.
    if (_behaviorGraphInstance != nullptr && _behaviorGraphInstance->IsValid()) _behaviorGraphInstance->Destroy();
    _condition.reset();
    _behaviorGraphInstance.reset();
}

} // namespace WildWeave
