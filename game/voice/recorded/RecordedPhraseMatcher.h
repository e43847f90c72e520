#pragma once
// Matches every finished sentence (spoken or typed) against the recorded phrases and raises
// RecordedPhraseHeardEvent when it matched any. While enabled it hears UserFinishedSpeakingEvent in the
// During band at order -1000, before the intent classifier, and never consumes it. Reports only: what
// plays the reaction is not here. Without a store injected it does nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/voice/recorded/IRecordedPhrases.h"
#include "packages/speech/SpeechEvents.h"

namespace Verrin::WildWeave::Voice {

class RecordedPhraseMatcher : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t Order = -1000;

    void InjectMembers(Engine::DI::Injector& in) override { in(_recordedPhrases); }
    void SetRecordedPhrases(std::shared_ptr<IRecordedPhrases> recordedPhrases) { _recordedPhrases = std::move(recordedPhrases); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUserFinishedSpeaking(::Verrin::Speech::UserFinishedSpeakingEvent& entityEvent);

    std::shared_ptr<IRecordedPhrases> _recordedPhrases;
    std::vector<RecordedPhrase> _matches; // reused for every sentence
};

} // namespace Verrin::WildWeave::Voice
