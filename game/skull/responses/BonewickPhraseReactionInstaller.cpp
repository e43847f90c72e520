/*
 * Turns authored phrase rows and phrase collections into reactions bound in the container, and
 * runs those reactions when a finished sentence matches. InstallBindings feeds both sources
 * through one local helper, which creates the reaction, fills in its phrases and answer, and binds
 * it. The speaking entity is not set there but injected later through InjectMembers, so a reaction
 * has to be injected before Execute can speak as the skull.
 */
#include "game/skull/responses/BonewickPhraseReactionInstaller.h"

#include <algorithm>

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"
#include "game/skull/Reaction.h"
#include "game/skull/responses/ResponseReaction.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

bool BonewickPhraseReactionInstaller::UserUtteredPhraseReaction::IsValid(Verrin::Speech::UserFinishedSpeakingEvent& entityEvent,
                                                                         Verrin::Entities::Entity, Verrin::Entities::Entity) {
    return std::find(_phrases.begin(), _phrases.end(), entityEvent.Sentence) != _phrases.end();
}

void BonewickPhraseReactionInstaller::UserUtteredPhraseReaction::Execute(Verrin::Speech::UserFinishedSpeakingEvent&,
                                                                         Verrin::Entities::Entity, Verrin::Entities::Entity) {
    // Reported before speaking and whatever becomes of the line: if the asset has gone since
    // binding, SpeakAsLineOf stays silent but the command still counts as understood.
    Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::Voice::SuccessfulVoiceEvent{});
    SpeakAsLineOf(_entity, _response);
}

BonewickPhraseReactionInstaller::BonewickPhraseReactionInstaller() {
    // A function-local static, so the type is registered by the first instance constructed and
    // later ones skip it.
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickPhraseReactionInstaller>(&BonewickPhraseReactionInstaller::CopyFields), true);
    (void)registered;
}

// Copies the authored data only; _bound is left out because a copy gets its own reactions when its
// InstallBindings runs.
void BonewickPhraseReactionInstaller::CopyFields(const BonewickPhraseReactionInstaller& from, BonewickPhraseReactionInstaller& to) {
    to._phraseReactions = from._phraseReactions;
    to._voicePhraseCollections = from._voicePhraseCollections;
}

void BonewickPhraseReactionInstaller::InstallBindings() {
    _bound.clear();
    // Takes the phrases by value: a row's freshly built list is moved in, while a collection's
    // Alternatives are copied and the shared asset stays unchanged.
    const auto bind = [this](std::vector<std::string> phrases, const Engine::Handle<Verrin::Audio::AudioAsset>& response) {
        auto reaction = std::make_shared<UserUtteredPhraseReaction>();
        reaction->_phrases = std::move(phrases);
        reaction->_response = response;
        // The same object is kept here and bound below, so BoundReactions shows the very reactions
        // given to the container.
        _bound.push_back(reaction);
        Container().Bind<Reaction>().FromInstance(std::shared_ptr<Reaction>(reaction));
    };
    for (const PhraseReaction& row : _phraseReactions) {
        if (row.AudioAsset.Get() == nullptr) continue;
        std::vector<std::string> phrases{row.Phrase};
        phrases.insert(phrases.end(), row.AlternatePhrases.begin(), row.AlternatePhrases.end());
        bind(std::move(phrases), row.AudioAsset);
    }
    for (const auto& handle : _voicePhraseCollections) {
        const Verrin::WildWeave::Voice::VoicePhraseCollection* collection = handle.Get();
        if (collection == nullptr) continue;
        for (const Verrin::WildWeave::Voice::VoicePhrase& phrase : collection->VoicePhrases)
            if (phrase.Response.Get() != nullptr) bind(phrase.Alternatives, phrase.Response);
    }
}

} // namespace WildWeave
