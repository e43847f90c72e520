#pragma once
// Toggles the main menu without controllers: while the left hand holds the menu pose (the pose
// detector graph) the menu icon's background shows beside it; pinching then fills the icon, and after
// `_duration` seconds of pinching in pose the menu toggles. It cannot fire again until the pinch is
// released. The pose is ignored for 0.5 s after the left hand lets go of an object. Runs after all
// per-frame updates.
#include <limits>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/Threshold.h"
#include "packages/common/transforms/Position.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/scene/user/IUserInfo.h"

namespace Snippets {

class HandTrackingMenuGesture : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // The graph's exposed parameters that hold these variables.
    static constexpr const char* PinchDistanceName = "Pinch Distance";
    static constexpr const char* IconPositionName = "Icon Position";
    // How long after letting go of an object the left hand's pose is ignored.
    static constexpr float GrabbingCooldown = 0.5f;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetBehaviorGraph(Verrin::Gestures::BehaviorGraph* graph) { _behaviorGraph = graph; }
    void SetDuration(float seconds) noexcept { _duration = seconds; }
    void SetPinchDistanceThreshold(Verrin::Gestures::Threshold threshold) noexcept { _pinchDistanceThreshold = threshold; }
    void SetMenuIconRenderer(Engine::SpriteRenderer* renderer) { _menuIconRenderer = renderer; }
    void SetMenuIconBackgroundRenderer(Engine::SpriteRenderer* renderer) { _menuIconBackgroundRenderer = renderer; }

    // Services (the container fills them).
    void SetUserHistory(std::shared_ptr<Verrin::Gestures::IUserHistory> history) { _userHistory = std::move(history); }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }
    void SetUserEntities(std::shared_ptr<Verrin::Entities::UserEntities> entities) { _userEntities = std::move(entities); }

    bool IsInPose() const noexcept { return _isInPose; }
    bool IsPinching() const noexcept { return _isPinching; }
    bool GestureIsActive() const noexcept { return _gestureIsActive; }
    float Timer() const noexcept { return _timer; }

    static int FillAmountNameID();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnGrabbingRemoved(
        Verrin::Entities::Events::EntityComponentRemovedEvent<Verrin::Entities::Components::Interaction::IsGrabbingComponent>&
            event,
        Verrin::Entities::Entity target);
    // Real seconds since the left hand last let go of an object: 0 while it holds one, infinity when it
    // has not let go of one since this component was enabled.
    float RealTimeSinceLeftHandWasGrabbing() const;
    void SetGestureActive(bool active);
    void HideIcons();
    static void SetVisible(Engine::SpriteRenderer* renderer, bool visible);

    Engine::Handle<Verrin::Gestures::BehaviorGraph> _behaviorGraph;
    float _duration = 1.0f;
    Verrin::Gestures::Threshold _pinchDistanceThreshold;
    Engine::Handle<Engine::SpriteRenderer> _menuIconRenderer;
    Engine::Handle<Engine::SpriteRenderer> _menuIconBackgroundRenderer;

    std::shared_ptr<Verrin::Gestures::IUserHistory> _userHistory;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;

    Verrin::Gestures::BehaviorGraphInstance _behaviorGraphInstance;
    bool _isInPose = false;
    bool _isPinching = false;
    bool _gestureIsActive = false;
    float _timer = 0.0f;
    bool _activatedFlag = false;
    // Properties of the instance's graph.
    Verrin::Gestures::VariablePtr<float> _pinchDistanceVariable;
    Verrin::Gestures::VariablePtr<Verrin::Common::Position> _iconPositionVariable;
    float _leftHandLastGrabbingTime = -std::numeric_limits<float>::infinity();
    bool _isSubscribed = false;
};

} // namespace Snippets
