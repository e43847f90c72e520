#pragma once
// An installer component of the skull's scene that turns authored sentences and their answers into
// reactions of the skull: each is bound as Reaction in the container that runs it, where the skull's
// Reactor finds it among its additional reactions (and injects it with the skull's entity).
//
// InstallBindings binds, in this order, one UserUtteredPhraseReaction per _phraseReactions row whose
// AudioAsset is set (phrases: Phrase, then every AlternatePhrases entry), then one per VoicePhrase of each
// _voicePhraseCollections asset whose Response is set (phrases: its Alternatives). Rows and phrases
// without an answer, and empty collection entries, are skipped. Each run binds fresh reactions.
//
// UserUtteredPhraseReaction takes a finished sentence (UserFinishedSpeakingEvent, During band, order 0,
// beside the intent classifier: whichever listens first gets a sentence both would take) when the
// sentence equals one of its phrases exactly (ordinal: case and spaces count); it then reports the
// command understood (SuccessfulVoiceEvent) and speaks _response as a line of its entity. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "game/skull/BaseReaction.h"
#include "game/voice/conversation/VoicePhraseCollection.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"
#include "packages/speech/SpeechEvents.h"

namespace WildWeave {

class BonewickPhraseReactionInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    struct PhraseReaction {
        std::string Phrase;
        std::vector<std::string> AlternatePhrases;
        Engine::Handle<Verrin::Audio::AudioAsset> AudioAsset;
    };

    class UserUtteredPhraseReaction final : public ReactionImplement<Verrin::Speech::UserFinishedSpeakingEvent> {
    public:
        Verrin::Entities::Entity _entity;
        std::vector<std::string> _phrases;
        Engine::Handle<Verrin::Audio::AudioAsset> _response;

        void InjectMembers(Engine::DI::Injector& in) override { in(_entity); }
        bool IsValid(Verrin::Speech::UserFinishedSpeakingEvent& entityEvent, Verrin::Entities::Entity target,
                     Verrin::Entities::Entity source) override;
        void Execute(Verrin::Speech::UserFinishedSpeakingEvent& entityEvent, Verrin::Entities::Entity target,
                     Verrin::Entities::Entity source) override;
    };

    BonewickPhraseReactionInstaller();
    static void CopyFields(const BonewickPhraseReactionInstaller& from, BonewickPhraseReactionInstaller& to);

    std::vector<PhraseReaction> _phraseReactions;
    std::vector<Engine::Handle<Verrin::WildWeave::Voice::VoicePhraseCollection>> _voicePhraseCollections;

    void InstallBindings() override;

    // The reactions the last run bound, in binding order.
    const std::vector<std::shared_ptr<UserUtteredPhraseReaction>>& BoundReactions() const noexcept { return _bound; }

private:
    std::vector<std::shared_ptr<UserUtteredPhraseReaction>> _bound;
};

} // namespace WildWeave
