/*
 * Holds the spoken phrases of the small-talk intents and registers their types. Each GetUtterances
 * returns templates whose {0}, {1} and so on are filled, in order, by word objects: choices,
 * optional parts, open any() slots and shared words such as target() and amount(). Some of these
 * words also write components, so a phrase can both pick the intent and fill it.
 * RegisterCharacterIntentTypes is a separate list, so a new intent needs its phrases and an entry
 * there.
 */
#include "game/voice/intents/character/CharacterIntents.h"

#include "game/voice/intents/character/CharacterPhraseCollections.h"

#include "game/voice/intents/SentimentWord.h"
#include "packages/intents/IntentComponentTypes.h"

namespace Verrin::WildWeave::Voice::Intents::Character {

namespace {

using C = ::Verrin::Intents::BaseUtteranceCollection;

// (<SentimentWord>{repeat} [<any>]|<any>), with a fresh sentiment word each time.
std::shared_ptr<::Verrin::Intents::EitherWord> SentimentOrAny() {
    // The second choice keeps the phrase usable when no listed word is spoken, and then
    // SentimentWord writes nothing. A new SentimentWord has no list and matches nothing until
    // Inject supplies one, so before that only the second choice can match.
    return C::either({UtteranceTemplate("{0} {1}", C::repeat(std::make_shared<SentimentWord>()), C::opt(C::any())), C::any()});
}

} // namespace

// A question and a statement lead to the same intent. The article is required: "am i a wizard"
// fits, "am i late" does not.
std::vector<UtteranceTemplate> AmIAIntent::Collection::GetUtterances() const {
    return {
        {"am i {0} {1}", either({"a", "an"}), any()},
        {"i am {0} {1}", either({"a", "an"}), any()},
    };
}

// The connecting word is required and sets this phrase apart from ThisIntent, which has the target
// right after ROOT().
std::vector<UtteranceTemplate> AndThisIntent::Collection::GetUtterances() const {
    return {
        {"{0} {1}", either({"and", "also"}), target()},
    };
}

// The article comes before the amount, and both may be left out. The tail also accepts words
// without a listed sentiment, so a handler must expect an intent that has no SentimentComponent.
std::vector<UtteranceTemplate> AreYouSentimentIntent::Collection::GetUtterances() const {
    return {
        {"are you {0} {1} {2}", opt(either({"a", "an"})), opt(amount()), SentimentOrAny()},
    };
}

// Only the first phrase depends on a shared word; a change to whats() reaches it and leaves the
// three literal ones as they are.
std::vector<UtteranceTemplate> AskNameIntent::Collection::GetUtterances() const {
    return {
        {"{0} your name", whats()},
        "tell me your name",
        "what should i call you",
        "do you have a name",
    };
}

// Everything after "repeat" is optional, so the verb alone is enough. After "say" the closing
// words are required: "say that again" matches and "say that" does not.
std::vector<UtteranceTemplate> CouldYouRepeatIntent::Collection::GetUtterances() const {
    return {
        {"repeat {0} {1}", opt(either({"that", "it"})), opt(either({"again", "one more time"}))},
        {"say {0} {1}", opt(either({"that", "it"})), either({"again", "one more time"})},
        "come again",
    };
}

std::vector<UtteranceTemplate> DoYouLikeIntent::Collection::GetUtterances() const {
    return {
        {"do you like {0}", any()},
        {"do you enjoy {0}", any()},
    };
}

// Either "leave" with an optional "me", or "go" or "get" with "away" and an optional "from me" or
// "from here"; a time may follow both. The shortest form is "leave", and "get away from me right
// now" uses every part.
std::vector<UtteranceTemplate> GoAwayIntent::Collection::GetUtterances() const {
    return {
        {"{0} {1}", either({UtteranceTemplate("leave {0}", opt("me")), UtteranceTemplate("{0} away {1}", either({"go", "get"}), opt(UtteranceTemplate("from {0}", either({"me", "here"}))))}), opt(either({"at once", "now", "right now", "right away"}))},
    };
}

// "there" may follow any of the greetings, so "howdy there" counts as well as "hi".
std::vector<UtteranceTemplate> GreetingIntent::Collection::GetUtterances() const {
    return {
        {"{0} {1}", either({"hi", "hello", "hey", "greetings", "salutations", "yo", "howdy"}), opt("there")},
    };
}

std::vector<UtteranceTemplate> HappyHalloweenIntent::Collection::GetUtterances() const {
    return {
        {"{0} halloween", either({"merry", "happy"})},
    };
}

std::vector<UtteranceTemplate> HaveYouEverIntent::Collection::GetUtterances() const {
    return {
        {"have you ever {0}", any()},
    };
}

// GreetingIntent takes "hey" with at most "there" after it, so the greeting by name needs this
// phrase of its own.
std::vector<UtteranceTemplate> HeyBonewickIntent::Collection::GetUtterances() const {
    return {
        "hey bonewick",
    };
}

// The phrase about the day lists its openings itself, so a change to hows() does not reach it. Its
// last word is optional, whereas the "it" phrase needs "hanging" or "going".
std::vector<UtteranceTemplate> HowAreYouIntent::Collection::GetUtterances() const {
    return {
        {"{0} up", whats()},
        {"how are you {0}", opt(either({"doing", "feeling"}))},
        {"{0} it {1}", hows(), either({"hanging", "going"})},
        {"{0} your day {1}", either({"how is", "how's", "how has"}), opt(either({"been", "going"}))},
    };
}

// Begins like phrases of HowMixSpellIntent, HowSolveRiddleIntent and HowUseVoiceIntent. Those
// spell out the words that follow, while this one leaves them open.
std::vector<UtteranceTemplate> HowDoIIntent::Collection::GetUtterances() const {
    return {
        {"how do i {0}", any()},
    };
}

std::vector<UtteranceTemplate> HowMixSpellIntent::Collection::GetUtterances() const {
    // One word object serves all three templates, so a new wording is added once. Only the middle
    // choice holds a spell name; "mix spells" and "mix the ingredients" match without one, so a
    // handler cannot count on a SpellComponent.
    const auto mixing = either({"mix spells", UtteranceTemplate("{0} {1}", either({"make", "mix"}), spell()), "mix the ingredients"});
    return {
        {"how do i {0}", mixing},
        {"i don't know how to {0}", mixing},
        {"i can't {0}", mixing},
    };
}

std::vector<UtteranceTemplate> HowOldAreYouIntent::Collection::GetUtterances() const {
    return {
        "how old are you",
        {"{0} your age", whats()},
    };
}

// The word before the noun is required and the noun is not: "how do i crack this" is complete,
// while "how do i solve riddles" does not match.
std::vector<UtteranceTemplate> HowSolveRiddleIntent::Collection::GetUtterances() const {
    return {
        {"how do i {0} {1} {2}", either({"solve", "crack", "figure out"}), either({"this", "the", "that"}), opt(either({"riddle", "puzzle", "code"}))},
    };
}

// Around "voice" both the lead word and the noun are optional, so the nested phrase runs from
// "voice" to "the voice commands". "how can i use my voice" and "tell me about voice magic" both
// match.
std::vector<UtteranceTemplate> HowUseVoiceIntent::Collection::GetUtterances() const {
    // One nested phrase in both templates.
    const auto voice = s(UtteranceTemplate("{0} voice {1}", opt(either({"the", "my"})), opt(either({"magic", "commands"}))));
    return {
        {"how {0} i use {1}", either({"can", "do"}), voice},
        {"tell me {0} about {1}", opt("more"), voice},
    };
}

std::vector<UtteranceTemplate> IAmBoredIntent::Collection::GetUtterances() const {
    return {
        {"{0} bored", im()},
    };
}

// Both parts before "sorry" may be left out, so "sorry" and "very sorry" count too, as does
// "apologies" without "my".
std::vector<UtteranceTemplate> IAmSorryIntent::Collection::GetUtterances() const {
    return {
        {"{0} {1} sorry", opt(im()), opt(either({"so", "very"}))},
        "i apologize",
        {"{0} apologies", opt("my")},
    };
}

// Holds no sentiment word, so a match leaves no score on the intent. Scored remarks come through
// AreYouSentimentIntent and YouAreSentimentIntent.
std::vector<UtteranceTemplate> InsultIntent::Collection::GetUtterances() const {
    return {
        {"{0} you", either({"screw", "fuck"})},
        {"go {0} yourself", either({"screw", "fuck"})},
        "go to hell",
        "i hate you",
        "you suck",
        "i don't like you",
        "fuck off",
    };
}

// Only the closing adjective is required in the second phrase, so "cool" alone matches; an amount
// may stand before it.
std::vector<UtteranceTemplate> InterestingIntent::Collection::GetUtterances() const {
    return {
        "i see",
        {"{0} {1} {2}", opt(thats()), opt(amount()), either({"interesting", "fascinating", "cool"})},
    };
}

// Everything between "is" and "real" is optional, from "is real" up to "is any of this world
// actually for real". "any of" is nested in the part with "this", so it cannot be said without it.
std::vector<UtteranceTemplate> IsThisRealIntent::Collection::GetUtterances() const {
    return {
        {"is {0} {1} {2} {3} real", opt(UtteranceTemplate("{0} this", opt("any of"))), opt(either({"world", "stuff"})), opt("actually"), opt("for")},
    };
}

std::vector<UtteranceTemplate> LetsPlayGameIntent::Collection::GetUtterances() const {
    // The verb and the name of the game are required; the opening, the article and the closing
    // "game" are not. Each name writes a LetsPlayGameComponent with its own value: "let's play
    // hide and seek" gives HideAndSeek and "start a riddle game" gives Riddle. A further game
    // needs its own comp entry here besides the enum value, or it cannot be asked for.
    return {
        {"{0} {1} {2} {3} {4}", opt(either({"let's", "let us", UtteranceTemplate("{0} {1}", either({"can", "could"}), either({"we", "i"}))})), either({"play", "do", "start"}), opt(either({"the", "a", "an"})), either({comp("hide and seek", LetsPlayGameComponent(LetsPlayGameIntent::Game::HideAndSeek)), comp("riddle", LetsPlayGameComponent(LetsPlayGameIntent::Game::Riddle))}), opt("game")},
    };
}

// The two choices are independent, so every pairing counts, "merry holidays" included.
std::vector<UtteranceTemplate> MerryChristmasIntent::Collection::GetUtterances() const {
    return {
        {"{0} {1}", either({"merry", "happy"}), either({"christmas", "holidays"})},
    };
}

// The name is whatever fills the any() slot. "call me" works with or without "you can" before it.
std::vector<UtteranceTemplate> MyNameIsIntent::Collection::GetUtterances() const {
    return {
        {"my name is {0}", any()},
        {"{0} call me {1}", opt("you can"), any()},
    };
}

// The repeat lets a chain such as "no no nope" count as one answer. The list is separate from the
// shared no(), so a word added here is not thereby accepted by NotTalkingToYouIntent.
std::vector<UtteranceTemplate> NoIntent::Collection::GetUtterances() const {
    return {
        {"{0}", repeat(either({"no", "nah", "nope", "no way", "absolutely not", "not a chance", "negative", "hell no", "no thanks", "let's not"}))},
    };
}

// The denial is required in one of two shapes: wasnt() with an optional "i", or "not" with an
// optional im(). The shortest form of the second is "not talking to you".
std::vector<UtteranceTemplate> NotTalkingToYouIntent::Collection::GetUtterances() const {
    return {
        {"{0} {1} talking to you", opt(no()), either({UtteranceTemplate("{0} {1}", opt("i"), wasnt()), UtteranceTemplate("{0} not", opt(im()))})},
    };
}

// "make him" may stand before each choice, as in "make him be quiet", and "quiet" alone is enough.
// "go away" is a phrase of GoAwayIntent too, so taking it out of one intent leaves it in the
// other.
std::vector<UtteranceTemplate> ShutUpIntent::Collection::GetUtterances() const {
    return {
        {"{0} {1}", opt("make him"), either({"shut up", UtteranceTemplate("{0} quiet", opt("be")), UtteranceTemplate("{0} silent", opt("be")), "stop talking", "go away"})},
    };
}

// The first phrase needs its verb: "tell a joke" matches, "a joke" does not. In the second "do
// you" is optional, so "know any jokes" is enough.
std::vector<UtteranceTemplate> TellAJokeIntent::Collection::GetUtterances() const {
    return {
        {"{0} {1}", either({"say", UtteranceTemplate("tell {0}", opt(either({"me", "us"})))}), either({UtteranceTemplate("a {0} joke", opt("funny")), "something funny"})},
        {"{0} know any jokes", opt("do you")},
    };
}

std::vector<UtteranceTemplate> TellAStoryIntent::Collection::GetUtterances() const {
    return {
        {"tell me a {0} story", opt("bedtime")},
    };
}

// Runs from "give riddle" to "tell us another riddle". LetsPlayGameIntent also accepts "riddle",
// but after "play", "do" or "start", so the verb decides between the two intents.
std::vector<UtteranceTemplate> TellMeARiddleIntent::Collection::GetUtterances() const {
    return {
        {"{0} {1} {2} riddle", either({"say", "tell", "utter", "give"}), opt(either({"me", "us"})), opt(either({"a", "another"}))},
    };
}

// Inside the optional endings "much" needs its adverb: "thank you very much" matches and "thank
// you much" does not.
std::vector<UtteranceTemplate> ThankYouIntent::Collection::GetUtterances() const {
    return {
        {"{0} thank you {1}", opt("i"), opt(UtteranceTemplate("{0} much", either({"very", "so"})))},
        {"thanks {0}", opt(either({"a lot", UtteranceTemplate("{0} much", either({"very", "so"}))}))},
        "many thanks",
    };
}

// Has no literal word of its own. Apart from ROOT() it is only the shared target, so what can be
// said here depends on the labels and specifiers registered at run time.
std::vector<UtteranceTemplate> ThisIntent::Collection::GetUtterances() const {
    return {
        {"{0} {1}", ROOT(), target()},
    };
}

// The whole sentence is literal, so "everything" is plain text here and does not write the
// TargetSpecificityComponent that the shared target would.
std::vector<UtteranceTemplate> TooDangerousIntent::Collection::GetUtterances() const {
    return {
        "make everything on fire",
    };
}

// The fixed "about" separates the opening from the target, whose components tell a handler what
// was asked about.
std::vector<UtteranceTemplate> WhatAboutThisIntent::Collection::GetUtterances() const {
    return {
        {"{0} about {1}", either({"what", "how"}), target()},
    };
}

std::vector<UtteranceTemplate> WhatAreYouLookingAtIntent::Collection::GetUtterances() const {
    return {
        "what are you looking at",
    };
}

std::vector<UtteranceTemplate> WhatCanIDoIntent::Collection::GetUtterances() const {
    return {
        {"what {0} i do {1}", either({"can", "should"}), opt("now")},
    };
}

std::vector<UtteranceTemplate> WhatCanISayIntent::Collection::GetUtterances() const {
    return {
        "what can i say",
    };
}

// The target stands before the last word, so its length matters. With the label "ball" registered,
// "what can this ball do" lets TargetWord offer "this ball" and "this", and only the longer one
// leaves "do" to follow.
std::vector<UtteranceTemplate> WhatCanThisDoIntent::Collection::GetUtterances() const {
    return {
        {"what can {0} do", target()},
    };
}

// Differs from WhatCanThisDoIntent in the last word alone, so the two cannot be told apart before
// the target has ended.
std::vector<UtteranceTemplate> WhatCanThisSayIntent::Collection::GetUtterances() const {
    return {
        {"what can {0} say", target()},
    };
}

// "any more" and "anymore" are both listed, since one is two words and the other is one.
std::vector<UtteranceTemplate> WhatElseIntent::Collection::GetUtterances() const {
    return {
        "what else",
        "anything else",
        "go on",
        "any more",
        "anymore",
        "continue",
        "tell me more",
        "what more",
    };
}

// The choice of "body" or "skeleton" is written out in four templates, so another word for it has
// to go into each of them.
std::vector<UtteranceTemplate> WhatHappenedToYouIntent::Collection::GetUtterances() const {
    return {
        "what happened to you",
        {"what happened to your {0}", either({"body", "skeleton"})},
        {"where did your {0} go", either({"body", "skeleton"})},
        {"where is your {0}", either({"body", "skeleton"})},
        {"where's your {0}", either({"body", "skeleton"})},
        "how did you become a skull",
    };
}

// One template serves every opening the shared InterrogativeWord accepts, with the target directly
// after it.
std::vector<UtteranceTemplate> WhatIsThisIntent::Collection::GetUtterances() const {
    return {
        {"{0} {1}", whatorwhos(), target()},
    };
}

std::vector<UtteranceTemplate> WhereAreWeIntent::Collection::GetUtterances() const {
    return {
        "where are we",
    };
}

std::vector<UtteranceTemplate> WhereAreYouIntent::Collection::GetUtterances() const {
    return {
        "where are you",
        "where you at",
    };
}

// "lead" and "go" end their phrase, while "take" is tied to "me": "where does this lead" and
// "where will that take me" both match. In the last phrase the target comes at the end, so nothing
// has to follow it.
std::vector<UtteranceTemplate> WhereDoesThisGoIntent::Collection::GetUtterances() const {
    return {
        {"where {0} {1} {2}", either({"does", "will"}), target(), either({"lead", "go"})},
        {"where {0} {1} take me", either({"does", "will"}), target()},
        {"where will i go if i go through {0}", target()},
    };
}

std::vector<UtteranceTemplate> WhoAmIIntent::Collection::GetUtterances() const {
    return {
        "who am i",
    };
}

// The tail is optional, unlike the one in HowDoIIntent, so "why" alone is a complete question.
std::vector<UtteranceTemplate> WhyIntent::Collection::GetUtterances() const {
    return {
        {"why {0}", opt(any())},
    };
}

// As in NoIntent, a chain such as "yes yes sure" is one answer, and the list is separate from the
// shared yes().
std::vector<UtteranceTemplate> YesIntent::Collection::GetUtterances() const {
    return {
        {"{0}", repeat(either({"yes", "yeah", "yep", "affirmative", "sure", "okay", "alright", "let's do it", "hell yeah", "absolutely", "indubitably", "without a doubt", "for sure"}))},
    };
}

// Only youre() and the tail are required; the parts between them keep a fixed order, so "such"
// comes before "a". Sentiment words in the tail add up: two with the values -2 and -3 raise
// Negative by 5. As in AreYouSentimentIntent, the tail can also match without any score.
std::vector<UtteranceTemplate> YouAreSentimentIntent::Collection::GetUtterances() const {
    return {
        {"{0} {1} {2} {3} {4}", youre(), opt(either({"so", "such"})), opt(either({"a", "an"})), opt(amount()), SentimentOrAny()},
    };
}


} // namespace Verrin::WildWeave::Voice::Intents::Character

namespace Verrin::WildWeave::Voice::Intents {

// Ties each intent class to a type name. The names are literals, so renaming a class does not
// change its name, and anything that refers to an intent by name depends on the string staying the
// same. LetsPlayGameComponent is registered as well because it belongs to these intents: it is the
// one component the phrases above attach directly with comp. The function sits one namespace above
// the intents, hence the using directive.
void RegisterCharacterIntentTypes() {
    using namespace Character;
    ::Verrin::Intents::IntentComponentTypes::Register<LetsPlayGameComponent>();
    ::Verrin::Intents::RegisterIntentType<AmIAIntent>("Verrin.WildWeave.Voice.Intents.Character.AmIAIntent");
    ::Verrin::Intents::RegisterIntentType<AndThisIntent>("Verrin.WildWeave.Voice.Intents.Character.AndThisIntent");
    ::Verrin::Intents::RegisterIntentType<AreYouSentimentIntent>("Verrin.WildWeave.Voice.Intents.Character.AreYouSentimentIntent");
    ::Verrin::Intents::RegisterIntentType<AskNameIntent>("Verrin.WildWeave.Voice.Intents.Character.AskNameIntent");
    ::Verrin::Intents::RegisterIntentType<CouldYouRepeatIntent>("Verrin.WildWeave.Voice.Intents.Character.CouldYouRepeatIntent");
    ::Verrin::Intents::RegisterIntentType<DoYouLikeIntent>("Verrin.WildWeave.Voice.Intents.Character.DoYouLikeIntent");
    ::Verrin::Intents::RegisterIntentType<GoAwayIntent>("Verrin.WildWeave.Voice.Intents.Character.GoAwayIntent");
    ::Verrin::Intents::RegisterIntentType<GreetingIntent>("Verrin.WildWeave.Voice.Intents.Character.GreetingIntent");
    ::Verrin::Intents::RegisterIntentType<HappyHalloweenIntent>("Verrin.WildWeave.Voice.Intents.Character.HappyHalloweenIntent");
    ::Verrin::Intents::RegisterIntentType<HaveYouEverIntent>("Verrin.WildWeave.Voice.Intents.Character.HaveYouEverIntent");
    ::Verrin::Intents::RegisterIntentType<HeyBonewickIntent>("Verrin.WildWeave.Voice.Intents.Character.HeyBonewickIntent");
    ::Verrin::Intents::RegisterIntentType<HowAreYouIntent>("Verrin.WildWeave.Voice.Intents.Character.HowAreYouIntent");
    ::Verrin::Intents::RegisterIntentType<HowDoIIntent>("Verrin.WildWeave.Voice.Intents.Character.HowDoIIntent");
    ::Verrin::Intents::RegisterIntentType<HowMixSpellIntent>("Verrin.WildWeave.Voice.Intents.Character.HowMixSpellIntent");
    ::Verrin::Intents::RegisterIntentType<HowOldAreYouIntent>("Verrin.WildWeave.Voice.Intents.Character.HowOldAreYouIntent");
    ::Verrin::Intents::RegisterIntentType<HowSolveRiddleIntent>("Verrin.WildWeave.Voice.Intents.Character.HowSolveRiddleIntent");
    ::Verrin::Intents::RegisterIntentType<HowUseVoiceIntent>("Verrin.WildWeave.Voice.Intents.Character.HowUseVoiceIntent");
    ::Verrin::Intents::RegisterIntentType<IAmBoredIntent>("Verrin.WildWeave.Voice.Intents.Character.IAmBoredIntent");
    ::Verrin::Intents::RegisterIntentType<IAmSorryIntent>("Verrin.WildWeave.Voice.Intents.Character.IAmSorryIntent");
    ::Verrin::Intents::RegisterIntentType<InsultIntent>("Verrin.WildWeave.Voice.Intents.Character.InsultIntent");
    ::Verrin::Intents::RegisterIntentType<InterestingIntent>("Verrin.WildWeave.Voice.Intents.Character.InterestingIntent");
    ::Verrin::Intents::RegisterIntentType<IsThisRealIntent>("Verrin.WildWeave.Voice.Intents.Character.IsThisRealIntent");
    ::Verrin::Intents::RegisterIntentType<LetsPlayGameIntent>("Verrin.WildWeave.Voice.Intents.Character.LetsPlayGameIntent");
    ::Verrin::Intents::RegisterIntentType<MerryChristmasIntent>("Verrin.WildWeave.Voice.Intents.Character.MerryChristmasIntent");
    ::Verrin::Intents::RegisterIntentType<MyNameIsIntent>("Verrin.WildWeave.Voice.Intents.Character.MyNameIsIntent");
    ::Verrin::Intents::RegisterIntentType<NoIntent>("Verrin.WildWeave.Voice.Intents.Character.NoIntent");
    ::Verrin::Intents::RegisterIntentType<NotTalkingToYouIntent>("Verrin.WildWeave.Voice.Intents.Character.NotTalkingToYouIntent");
    ::Verrin::Intents::RegisterIntentType<ShutUpIntent>("Verrin.WildWeave.Voice.Intents.Character.ShutUpIntent");
    ::Verrin::Intents::RegisterIntentType<TellAJokeIntent>("Verrin.WildWeave.Voice.Intents.Character.TellAJokeIntent");
    ::Verrin::Intents::RegisterIntentType<TellAStoryIntent>("Verrin.WildWeave.Voice.Intents.Character.TellAStoryIntent");
    ::Verrin::Intents::RegisterIntentType<TellMeARiddleIntent>("Verrin.WildWeave.Voice.Intents.Character.TellMeARiddleIntent");
    ::Verrin::Intents::RegisterIntentType<ThankYouIntent>("Verrin.WildWeave.Voice.Intents.Character.ThankYouIntent");
    ::Verrin::Intents::RegisterIntentType<ThisIntent>("Verrin.WildWeave.Voice.Intents.Character.ThisIntent");
    ::Verrin::Intents::RegisterIntentType<TooDangerousIntent>("Verrin.WildWeave.Voice.Intents.Character.TooDangerousIntent");
    ::Verrin::Intents::RegisterIntentType<WhatAboutThisIntent>("Verrin.WildWeave.Voice.Intents.Character.WhatAboutThisIntent");
    ::Verrin::Intents::RegisterIntentType<WhatAreYouLookingAtIntent>("Verrin.WildWeave.Voice.Intents.Character.WhatAreYouLookingAtIntent");
    ::Verrin::Intents::RegisterIntentType<WhatCanIDoIntent>("Verrin.WildWeave.Voice.Intents.Character.WhatCanIDoIntent");
    ::Verrin::Intents::RegisterIntentType<WhatCanISayIntent>("Verrin.WildWeave.Voice.Intents.Character.WhatCanISayIntent");
    ::Verrin::Intents::RegisterIntentType<WhatCanThisDoIntent>("Verrin.WildWeave.Voice.Intents.Character.WhatCanThisDoIntent");
    ::Verrin::Intents::RegisterIntentType<WhatCanThisSayIntent>("Verrin.WildWeave.Voice.Intents.Character.WhatCanThisSayIntent");
    ::Verrin::Intents::RegisterIntentType<WhatElseIntent>("Verrin.WildWeave.Voice.Intents.Character.WhatElseIntent");
    ::Verrin::Intents::RegisterIntentType<WhatHappenedToYouIntent>("Verrin.WildWeave.Voice.Intents.Character.WhatHappenedToYouIntent");
    ::Verrin::Intents::RegisterIntentType<WhatIsThisIntent>("Verrin.WildWeave.Voice.Intents.Character.WhatIsThisIntent");
    ::Verrin::Intents::RegisterIntentType<WhereAreWeIntent>("Verrin.WildWeave.Voice.Intents.Character.WhereAreWeIntent");
    ::Verrin::Intents::RegisterIntentType<WhereAreYouIntent>("Verrin.WildWeave.Voice.Intents.Character.WhereAreYouIntent");
    ::Verrin::Intents::RegisterIntentType<WhereDoesThisGoIntent>("Verrin.WildWeave.Voice.Intents.Character.WhereDoesThisGoIntent");
    ::Verrin::Intents::RegisterIntentType<WhoAmIIntent>("Verrin.WildWeave.Voice.Intents.Character.WhoAmIIntent");
    ::Verrin::Intents::RegisterIntentType<WhyIntent>("Verrin.WildWeave.Voice.Intents.Character.WhyIntent");
    ::Verrin::Intents::RegisterIntentType<YesIntent>("Verrin.WildWeave.Voice.Intents.Character.YesIntent");
    ::Verrin::Intents::RegisterIntentType<YouAreSentimentIntent>("Verrin.WildWeave.Voice.Intents.Character.YouAreSentimentIntent");
}

} // namespace Verrin::WildWeave::Voice::Intents
