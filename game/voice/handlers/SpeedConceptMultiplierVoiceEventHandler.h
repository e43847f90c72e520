#pragma once
// "Make it faster" / "slower": the speed concept (a non-physical modification; the default table). In
// headset play, the first time in a run that the user's own speed multiplier passes warningThreshold
// the subtitle "Warning - high speeds may cause discomfort" is shown (shared by every speed handler).
// Without the subtitle service or the rig nothing is shown. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/concepts/ConceptComponents.h"
#include "game/voice/handlers/BaseConceptMultiplierMagicVoiceEventHandler.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/ui/ISubtitles.h"

namespace Verrin::WildWeave::Voice {

class SpeedConceptMultiplierVoiceEventHandler
    : public BaseConceptMultiplierMagicVoiceEventHandler<MakeFasterVoiceEvent, MakeSlowerVoiceEvent, ::WildWeave::SpeedConcept>,
      public Engine::IInjectableComponent {
public:
    using MultiplierChangedEvent = ::Verrin::Entities::Events::EntityComponentChangedEvent<::WildWeave::MultiplierComponent>;
    static constexpr const char* WarningText = "Warning - high speeds may cause discomfort";

    ~SpeedConceptMultiplierVoiceEventHandler() override;

    MagicImmunities MagicTypes() const override { return MagicImmunities::NonPhysicsModification; }

    void InjectMembers(Engine::DI::Injector& in) override {
        in.Optional(_subtitles);
        in.Optional(_userInfo);
    }
    void SetServices(std::shared_ptr<UI::ISubtitles> subtitles, std::shared_ptr<Scene::User::IUserInfo> userInfo) {
        _subtitles = std::move(subtitles);
        _userInfo = std::move(userInfo);
    }

    // Editor data.
    float warningThreshold() const noexcept { return _warningThreshold; }
    void SetWarningThreshold(float value) noexcept { _warningThreshold = value; }

    static bool WarningPromptDisplayed() noexcept;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSpeedMultiplierComponentChanged(MultiplierChangedEvent& changed, Entity conceptEntity);

    float _warningThreshold = 1.0f;
    std::shared_ptr<UI::ISubtitles> _subtitles;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
};

} // namespace Verrin::WildWeave::Voice
