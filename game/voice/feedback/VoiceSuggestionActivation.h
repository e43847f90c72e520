#pragma once
// Answers "what can I say": while enabled it takes WhatCanISayVoiceEvent (During band, order 0),
// asks for ShowVoiceSuggestionsComponent on the user (a keyed request, the key being this component)
// and withdraws the request the activation duration later, in unscaled, pause-aware time. It does not
// consume the event.
//
// Every command schedules its own withdrawal under the same key, so the earliest one ends the display:
// a second command during the display does not extend it. A withdrawal holds only the user and the
// key, so it runs safely after this component has gone. Main thread only.

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/user/UserEntity.h"
#include "game/voice/QuestionVoiceEvents.h"

namespace Verrin::WildWeave::Voice {

class VoiceSuggestionActivation : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t Order = 0;

    VoiceSuggestionActivation();
    static void CopyFields(const VoiceSuggestionActivation& from, VoiceSuggestionActivation& to);
    void InjectMembers(Engine::DI::Injector& in) override { in(_userEntity); }

    // Editor data.
    void SetActivationDuration(float seconds) noexcept { _activationDuration = seconds; }
    float _activationDuration = 15.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWhatCanISay(WhatCanISayVoiceEvent& entityEvent);

    Entities::UserEntity _userEntity;
    bool _subscribed = false;
};

} // namespace Verrin::WildWeave::Voice
