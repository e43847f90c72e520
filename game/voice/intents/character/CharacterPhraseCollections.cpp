/*
 * Adds the small talk's phrase collections to a graph's list, after making their intent types
 * known. One function does the work: it registers the types first, then adds one Collection per
 * intent, naming each by its type alone, to an object the caller owns. The order of the calls is
 * part of the result, because the stored-graph test compares the hashes of the registered
 * collections one by one, in sequence, with those saved in the graph.
 */
#include "game/voice/intents/character/CharacterPhraseCollections.h"

#include "game/voice/intents/character/CharacterIntents.h"

namespace Verrin::WildWeave::Voice::Intents {

// The build step's registrar calls this after the catalogue's own registration, so in the game's
// graph the small talk's hashes follow the commands' hashes.
void RegisterCharacterPhraseCollections(::Verrin::Intents::PhraseCollections& collections) {
    using namespace Character;
    RegisterCharacterIntentTypes();
    // A new intent needs a line here at its alphabetical place, the expected 50 in the
    // CharacterCollections test raised by one, and the stored graph built again, since its saved
    // hashes must equal those of this list.
    collections.Add<AmIAIntent::Collection>();
    collections.Add<AndThisIntent::Collection>();
    collections.Add<AreYouSentimentIntent::Collection>();
    collections.Add<AskNameIntent::Collection>();
    collections.Add<CouldYouRepeatIntent::Collection>();
    collections.Add<DoYouLikeIntent::Collection>();
    collections.Add<GoAwayIntent::Collection>();
    collections.Add<GreetingIntent::Collection>();
    collections.Add<HappyHalloweenIntent::Collection>();
    collections.Add<HaveYouEverIntent::Collection>();
    collections.Add<HeyBonewickIntent::Collection>();
    collections.Add<HowAreYouIntent::Collection>();
    collections.Add<HowDoIIntent::Collection>();
    collections.Add<HowMixSpellIntent::Collection>();
    collections.Add<HowOldAreYouIntent::Collection>();
    collections.Add<HowSolveRiddleIntent::Collection>();
    collections.Add<HowUseVoiceIntent::Collection>();
    collections.Add<IAmBoredIntent::Collection>();
    collections.Add<IAmSorryIntent::Collection>();
    collections.Add<InsultIntent::Collection>();
    collections.Add<InterestingIntent::Collection>();
    collections.Add<IsThisRealIntent::Collection>();
    collections.Add<LetsPlayGameIntent::Collection>();
    collections.Add<MerryChristmasIntent::Collection>();
    collections.Add<MyNameIsIntent::Collection>();
    collections.Add<NoIntent::Collection>();
    collections.Add<NotTalkingToYouIntent::Collection>();
    collections.Add<ShutUpIntent::Collection>();
    collections.Add<TellAJokeIntent::Collection>();
    collections.Add<TellAStoryIntent::Collection>();
    collections.Add<TellMeARiddleIntent::Collection>();
    collections.Add<ThankYouIntent::Collection>();
    collections.Add<ThisIntent::Collection>();
    collections.Add<TooDangerousIntent::Collection>();
    collections.Add<WhatAboutThisIntent::Collection>();
    collections.Add<WhatAreYouLookingAtIntent::Collection>();
    collections.Add<WhatCanIDoIntent::Collection>();
    collections.Add<WhatCanISayIntent::Collection>();
    collections.Add<WhatCanThisDoIntent::Collection>();
    collections.Add<WhatCanThisSayIntent::Collection>();
    collections.Add<WhatElseIntent::Collection>();
    collections.Add<WhatHappenedToYouIntent::Collection>();
    collections.Add<WhatIsThisIntent::Collection>();
    collections.Add<WhereAreWeIntent::Collection>();
    collections.Add<WhereAreYouIntent::Collection>();
    collections.Add<WhereDoesThisGoIntent::Collection>();
    collections.Add<WhoAmIIntent::Collection>();
    collections.Add<WhyIntent::Collection>();
    collections.Add<YesIntent::Collection>();
    collections.Add<YouAreSentimentIntent::Collection>();
}

} // namespace Verrin::WildWeave::Voice::Intents
