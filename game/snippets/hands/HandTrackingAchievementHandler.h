#pragma once
// Unlocks the hand-tracking achievement once the player has used tracked hands for 30 s without a
// break. Once unlocked in a run, it is never counted again.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace Snippets {

class HandTrackingAchievementHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float TimeNeededToUnlockAchievement = 30.0f;

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetHandTrackingInput(std::shared_ptr<Verrin::Input::IHandTrackingInput> input) {
        _handTrackingInput = std::move(input);
    }

    float TimeUsedHandTracking() const noexcept { return _timeUsedHandTracking; }
    static bool HasUnlockedHandTrackingAchievement() noexcept;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTrackingLevelChanged(Verrin::Input::InputSource inputSource, Verrin::Input::HandTrackingLevel level);

    std::shared_ptr<Verrin::Input::IHandTrackingInput> _handTrackingInput;
    bool _handTrackingActive = false;
    float _timeUsedHandTracking = 0.0f;
};

} // namespace Snippets
