/*
 * Feeds a typed sentence into the voice road and reports how far it got. Say puts an Outcome on a
 * stack, listens to the four events that mark the stages, raises the sentence as finished speech
 * and then turns what the listeners noted into console lines. The listeners write to the top of
 * the stack, so a sentence said while another is being handled keeps its own result. The report
 * relies on the events being raised before Invoke returns.
 */
#include "game/voice/dispatch/SpeechConsoleCommand.h"

#include <optional>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/console/DevelopmentCommands.h"
#include "engine/scene/RuntimeInitialize.h"
#include "game/voice/dispatch/UnsuccessfulVoiceEvent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/dispatch/VoiceEventInstance.h"
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "game/voice/dispatch/VoiceMagicBlockedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/speech/SpeechEvents.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;

namespace {

// What one sentence led to; listeners fill the innermost.
struct Outcome {
    // Unset means that no intent was seen, which the report gives as not understood.
    std::optional<std::string> intent;
    std::optional<std::string> event;
    // Written together with event, and Null also when the event was raised on no entity; read it
    // only when event is set.
    Entity target = Entity::Null;
    bool blocked = false;
    bool unsuccessful = false;
};
// Holds pointers to locals of running Say calls, the innermost last, so each Say must take its own
// off before it returns.
std::vector<Outcome*>& Outcomes() {
    static std::vector<Outcome*> outcomes; // frame-local: only while Say runs
    return outcomes;
}
// Only the sentence's own intent: the first, as a voice event may itself raise others.
void OnUttered(UserUtteredIntentEvent& e) {
    if (!Outcomes().empty() && !Outcomes().back()->intent && e.Intent != nullptr)
        Outcomes().back()->intent = VoiceEventInstance::DottedName(::Verrin::Intents::IntentTypeOf(*e.Intent));
}
void OnInvoked(VoiceEventInvokedEvent& e, Entity target, Entity) {
    // The first event wins here too: one raised while the first is being handled replaces neither
    // the name nor the target.
    if (Outcomes().empty() || Outcomes().back()->event) return;
    Outcomes().back()->event = VoiceEventInstance::DottedName(e.VoiceEvent.Type());
    Outcomes().back()->target = target;
}
void OnBlocked(VoiceMagicBlockedEvent&) {
    if (!Outcomes().empty()) Outcomes().back()->blocked = true;
}
void OnUnsuccessful(UnsuccessfulVoiceEvent&) {
    if (!Outcomes().empty()) Outcomes().back()->unsuccessful = true;
}

// After every other listener, so what the During band took is seen too.
constexpr int32_t LastOrder = 1 << 20;

} // namespace

bool SpeechConsoleCommand::RegisterConsoleCommands() {
    return Engine::DevelopmentCommands::Register(
        SayCommand, "Says a sentence to the game as if it were spoken: say <sentence>",
        [](const std::vector<std::string>& words) {
            std::string sentence;
            // Joins the words with single spaces: {"make", "it", "bigger"} becomes "make it
            // bigger". Without words the sentence is empty and is still said.
            for (const std::string& word : words) sentence += (sentence.empty() ? "" : " ") + word;
            Say(sentence);
        });
}

void SpeechConsoleCommand::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::SubsystemRegistration, "SpeechConsoleCommand.RegisterConsoleCommands",
                                        [] { RegisterConsoleCommands(); });
}

std::string SpeechConsoleCommand::Say(const std::string& sentence) {
    Outcome outcome;
    Outcomes().push_back(&outcome);
    const auto uttered = Engine::Delegate<void(UserUtteredIntentEvent&)>::From(&OnUttered);
    const auto invoked = Engine::Delegate<void(VoiceEventInvokedEvent&, Entity, Entity)>::From(&OnInvoked);
    const auto blocked = Engine::Delegate<void(VoiceMagicBlockedEvent&)>::From(&OnBlocked);
    const auto unsuccessful = Engine::Delegate<void(UnsuccessfulVoiceEvent&)>::From(&OnUnsuccessful);
    // Only the outermost Say subscribes. A nested one finds two outcomes on the stack and uses the
    // listeners already in place; if it removed them at its end, the outer sentence would miss its
    // later events.
    if (Outcomes().size() == 1) {
        EntityEvents::SubscribeTo<UserUtteredIntentEvent>(uttered, LastOrder);
        EntityEvents::SubscribeTo<VoiceEventInvokedEvent>(invoked, LastOrder);
        EntityEvents::SubscribeTo<VoiceMagicBlockedEvent>(blocked, LastOrder);
        EntityEvents::SubscribeTo<UnsuccessfulVoiceEvent>(unsuccessful, LastOrder);
    }
    EntityEvents::Invoke(::Verrin::Speech::UserFinishedSpeakingEvent{sentence, ::Verrin::Speech::UserSpeakType::Simulated});
    if (Outcomes().size() == 1) {
        EntityEvents::UnsubscribeFrom<UserUtteredIntentEvent>(uttered);
        EntityEvents::UnsubscribeFrom<VoiceEventInvokedEvent>(invoked);
        EntityEvents::UnsubscribeFrom<VoiceMagicBlockedEvent>(blocked);
        EntityEvents::UnsubscribeFrom<UnsuccessfulVoiceEvent>(unsuccessful);
    }
    // Comes after the second size test, which must still count this outcome to recognise the
    // outermost call.
    Outcomes().pop_back();

    std::vector<std::string> lines;
    lines.push_back("Heard \"" + sentence + "\"");
    if (!outcome.intent) {
        lines.push_back("Not understood: no intent matches.");
    } else {
        lines.push_back("Intent: " + *outcome.intent);
        // The order of the tests decides what is told: an invoked event hides both flags, and a
        // block hides a failed delivery. With an intent, no event and both flags set, the line is
        // "Not done: voice magic is blocked."
        if (outcome.event)
            lines.push_back("Voice event: " + *outcome.event + " on " +
                            (outcome.target.IsNull() ? std::string("no entity") : "entity " + std::to_string(outcome.target.ID)));
        else if (outcome.blocked)
            lines.push_back("Not done: voice magic is blocked.");
        else if (outcome.unsuccessful)
            lines.push_back("Not done: its voice event could not be delivered.");
        else
            lines.push_back("No voice event is mapped to this intent.");
    }
    std::string printed;
    for (const std::string& line : lines) {
        Engine::DeveloperConsole::Print(line);
        printed += line + "\n";
    }
    // The same lines as printed, each ended by a newline; an unmatched "abc" gives "Heard "abc""
    // and "Not understood: no intent matches."
    return printed;
}

} // namespace Verrin::WildWeave::Voice
