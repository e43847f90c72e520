#pragma once
// Turns a finished sentence (speech worker, typed text or console alike) into an intent. While enabled
// it takes UserFinishedSpeakingEvent in the During band at order 0: unless the user is muted, it cleans
// the first 256 characters, asks the classifier, and for an intent consumes the sentence and raises
// UserUtteredIntentEvent with the sentence as received (neither cleaned nor cut). A sentence without
// an intent passes on to the other listeners. Every frame it destroys the entities of released
// intents. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/speech/SpeechEvents.h"

namespace Verrin::WildWeave::Voice {

class UserUtteranceToIntent : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t Order = 0;

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_intentClassifier);
        in(_userEntities);
    }
    void SetServices(std::shared_ptr<::Verrin::Intents::IntentClassifier> intentClassifier,
                     std::shared_ptr<::Verrin::Entities::UserEntities> userEntities) {
        _intentClassifier = std::move(intentClassifier);
        _userEntities = std::move(userEntities);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnUserFinishedSpeaking(::Verrin::Speech::UserFinishedSpeakingEvent& entityEvent);

    std::shared_ptr<::Verrin::Intents::IntentClassifier> _intentClassifier;
    std::shared_ptr<::Verrin::Entities::UserEntities> _userEntities;
};

} // namespace Verrin::WildWeave::Voice
