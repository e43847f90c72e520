/*
 * Evaluates the gesture graph against the body history while the hand entity is grabbing, and
 * passes on only changes of the result. OnEnable creates the instance and gives it the hand,
 * Update compares with _detectionActive, and OnDisable destroys the instance and withdraws the
 * marker.
 */
#include "game/hands/AboutToThrowDetection.h"

#include "engine/core/Log.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/gestures/BehaviorGraphExtensions.h"

namespace WildWeave {

void AboutToThrowDetection::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_hand);
    in.Optional(_userHistory);
    in.Optional(_handEntity);
}

void AboutToThrowDetection::OnEnable() {
    Verrin::Gestures::BehaviorGraph* graph = _behaviorGraph.Get();
    if (graph == nullptr || graph->GraphAsset() == nullptr) {
        Engine::Log::Error("AboutToThrowDetection has no gesture graph; the hand is never marked as about to throw.");
        return;
    }
    _graphInstance = graph->CreateInstance();
    _graphInstance.SetProperty(_hand);
}

void AboutToThrowDetection::Update() {
    if (_handEntity.Has<Verrin::Entities::Components::Interaction::IsGrabbingComponent>()) {
        if (!_graphInstance.IsValid() || _userHistory == nullptr) return;
        const bool detected = Verrin::Gestures::BehaviorGraphExtensions::Evaluate(_graphInstance, *_userHistory);
        // Results of false, true, true, false over four frames lead to two requests, in the second
        // and fourth frame.
        if (detected == _detectionActive) return;
        _detectionActive = detected;
        _handEntity.WantToSet<AboutToThrowDetectedComponent>(this, detected);
    } else if (_detectionActive) {
        // The graph is not evaluated once the grab ends, so the marker has to be withdrawn here.
        _detectionActive = false;
        _handEntity.WantToRemove<AboutToThrowDetectedComponent>(this);
    }
}

void AboutToThrowDetection::OnDisable() {
    if (_graphInstance.IsValid()) _graphInstance.Destroy();
    _graphInstance = Verrin::Gestures::BehaviorGraphInstance();
    _detectionActive = false;
    _handEntity.WantToRemove<AboutToThrowDetectedComponent>(this);
}

} // namespace WildWeave
