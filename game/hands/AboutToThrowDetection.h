#pragma once
// Marks a grabbing hand with AboutToThrowDetectedComponent while its gesture graph detects the
// about-to-throw motion on the newest frame of the body history. The graph instance lives from
// enabling to disabling.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/IUserHistory.h"

namespace WildWeave {

class AboutToThrowDetection : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override;
    // Editor data; the graph must expose a parameter of type Hand.
    void SetBehaviorGraph(Verrin::Gestures::BehaviorGraph* graph) { _behaviorGraph = graph; }
    void SetHand(Verrin::Common::Hand hand) { _hand = hand; }
    void SetUserHistory(std::shared_ptr<Verrin::Gestures::IUserHistory> history) { _userHistory = std::move(history); }
    void SetHandEntity(Verrin::Entities::Entity entity) { _handEntity = entity; }

    bool DetectionActive() const noexcept { return _detectionActive; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Handle<Verrin::Gestures::BehaviorGraph> _behaviorGraph;
    Verrin::Common::Hand _hand = Verrin::Common::Hand::Left;
    std::shared_ptr<Verrin::Gestures::IUserHistory> _userHistory;
    Verrin::Entities::Entity _handEntity;
    Verrin::Gestures::BehaviorGraphInstance _graphInstance;
    bool _detectionActive = false;
};

} // namespace WildWeave
