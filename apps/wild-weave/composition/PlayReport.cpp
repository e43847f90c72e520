/*
 * Turns what happens in the running game into plain lines of text, and lets a typed sentence stand
 * in for a spoken one. Global entity events, scene and dungeon changes, subtitles and the skull's
 * lines are gathered in buffers as they occur, and Poll drains those buffers into lines, adding
 * what it reads directly from the hands. Type raises the speech event itself, collects what the
 * voice handlers report while that event runs, and ends with a Poll so that the effects follow the
 * answer. Changes, powers and hits are compared with what earlier polls saw, so the spacing of
 * polls decides what is merged into one line. One report can exist at a time, and its destructor
 * must undo each global subscription.
 */
#include "apps/wild-weave/composition/PlayReport.h"

#include "apps/wild-weave/composition/DungeonReport.h"
#include "game/dungeon/ActiveDungeon.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Unicode.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/MultiplierEvents.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/skull/Skull.h"
#include "game/voice/dispatch/UnsuccessfulVoiceEvent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/dispatch/VoiceEventInstance.h"
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "game/voice/dispatch/VoiceMagicBlockedEvent.h"
#include "game/voice/suggestions/VoiceSuggestion.h"
#include "packages/entities/components/EntityCollectionItemEvents.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/scene/user/IUserHand.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/intents/Intent.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/ui/ISubtitles.h"
#include "packages/ui/LogSubtitles.h"
#include "packages/ui/subtitles/SubtitleTextBehaviour.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/voice/SummonedObjectComponent.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
namespace Voice = Verrin::WildWeave::Voice;
using MultiplierChanged = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;

namespace {

bool& Exists() {
    static bool exists = false; // one report at a time: its listeners are global
    return exists;
}

// After every other listener, so that what the During band took is seen too.
constexpr int32_t LastOrder = 1 << 20;

// "Verrin.WildWeave.Voice.Intents.MakeHeavierIntent" less `suffix`, as words: "make heavier".
std::string Words(std::string dotted, const std::string& suffix) {
    // Cuts through the last dot or colon, so both "A.B.Name" and "A::B::Name" leave "Name"; a name
    // without either is kept whole.
    if (const auto dot = dotted.find_last_of(".:"); dot != std::string::npos) dotted.erase(0, dot + 1);
    // The strict comparison keeps a name that is nothing but the suffix: "Intent" less "Intent"
    // stays "intent" instead of becoming empty.
    if (dotted.size() > suffix.size() && dotted.ends_with(suffix)) dotted.erase(dotted.size() - suffix.size());
    std::string words;
    for (std::size_t i = 0; i < dotted.size(); ++i) {
        // isupper and tolower are undefined for negative values, which a plain char may hold,
        // hence the unsigned cast.
        const auto c = static_cast<unsigned char>(dotted[i]);
        // A space goes before each capital except the first character, so capitals in a row are
        // split too: "AIHelper" becomes "a i helper".
        if (std::isupper(c) != 0 && i > 0) words += ' ';
        words += static_cast<char>(std::tolower(c));
    }
    return words;
}

// %g drops trailing zeros, so 2.0f reads "2" and 1.5f reads "1.5"; at most six significant digits
// are shown.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Null when no scene container is active or the scene has no user entities, so each caller checks
// before comparing with the user or the hands.
std::shared_ptr<Verrin::Entities::UserEntities> Users() {
    Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
    return scene != nullptr ? scene->TryResolve<Verrin::Entities::UserEntities>() : nullptr;
}

Verrin::UI::SubtitlesDisplay* SceneSubtitles() {
    Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
    if (scene == nullptr) return nullptr;
    const std::shared_ptr<Verrin::UI::ISubtitles> subtitles = scene->TryResolve<Verrin::UI::ISubtitles>();
    // A scene whose subtitles are another implementation gives null here, as does one with none,
    // and is then treated as having no display to listen to.
    return dynamic_cast<Verrin::UI::SubtitlesDisplay*>(subtitles.get());
}

// An entity without the component counts as 1, the same neutral value Poll assumes for a concept
// it has not told about yet.
float MultiplierOf(Entity conceptEntity) {
    MultiplierComponent multiplier;
    return conceptEntity.TryGet(multiplier) ? multiplier.Multiplier : 1.0f;
}

// A value without a case of its own leaves the switch and is told by its number, so a power added
// to the enum still gets a line.
std::string PowerName(Verrin::WildWeave::WildWeavePower power) {
    using P = Verrin::WildWeave::WildWeavePower;
    switch (power) {
        case P::Gather: return "gathering magic";
        case P::Sword: return "the sword";
        case P::Shield: return "the shield";
        case P::NeutronOrb: return "the neutron orb";
        case P::NeutronOrbExplosion: return "the neutron orb's burst";
        case P::SpectralOrb: return "the spectral orb";
        case P::Lightning: return "lightning";
        case P::SonicScream: return "the sonic scream";
        case P::Tornado: return "the tornado";
        case P::Telekinesis: return "telekinesis";
        case P::WildWeave: return "a cast of magic";
        case P::Guide: return "steering the cast";
    }
    return "power " + std::to_string(static_cast<int32_t>(power));
}

} // namespace

PlayReport::PlayReport() {
    // Thrown before anything is subscribed. As the constructor fails, the destructor does not run
    // for this object, so the flag of the report already listening stays set.
    if (Exists()) throw Engine::InvalidOperationException("Only one play report listens at a time.");
    Exists() = true;
    EntityEvents::SubscribeTo<&PlayReport::OnUttered>(this, LastOrder);
    EntityEvents::SubscribeTo<&PlayReport::OnInvoked>(this, LastOrder);
    EntityEvents::SubscribeTo<&PlayReport::OnBlocked>(this, LastOrder);
    EntityEvents::SubscribeTo<&PlayReport::OnUnsuccessful>(this, LastOrder);
    // Before any implementation writes the multiplier, so that the value read is the one before.
    EntityEvents::SubscribeToBefore<&PlayReport::OnModify>(this, -LastOrder);
    EntityEvents::SubscribeToBefore<&PlayReport::OnSet>(this, -LastOrder);
    EntityEvents::SubscribeToBefore<&PlayReport::OnRevert>(this, -LastOrder);
    // After clamping: the value the game keeps.
    EntityEvents::SubscribeTo<&PlayReport::OnMultiplierChanged>(this, LastOrder);
    EntityEvents::SubscribeTo<&PlayReport::OnCast>(this, LastOrder);
    EntityEvents::SubscribeTo<&PlayReport::OnKilled>(this, LastOrder);
    EntityEvents::SubscribeTo<&PlayReport::OnRevived>(this, LastOrder);
    EntityEvents::SubscribeTo<&PlayReport::OnMagicHit>(this, LastOrder);
    EntityEvents::SubscribeTo<&PlayReport::OnSummoned>(this, LastOrder);
    // After the band where the floating texts take the item.
    EntityEvents::SubscribeTo<&PlayReport::OnSuggestionAdded>(this, LastOrder);
    Engine::SceneManager::sceneLoaded().Add(
        Engine::Delegate<void(Engine::Scene&, Engine::LoadSceneMode)>::From<&PlayReport::OnSceneLoaded>(this));
    ::WildWeave::ActiveDungeon::OnActiveDungeonChanged().Add(
        Engine::Delegate<void(Engine::Dungeon*)>::From<&PlayReport::OnDungeonChanged>(this));
    // Subtitles already shown belong to before the report.
    if (Verrin::UI::SubtitlesDisplay* display = SceneSubtitles()) ListenToSubtitles(*display);
}

// Each event subscription of the constructor is undone here with the same method and in the same
// phase, Before with Before. The listeners hold this object's address, so a subscription added
// above needs its counterpart here.
PlayReport::~PlayReport() {
    EntityEvents::UnsubscribeFrom<&PlayReport::OnUttered>(this);
    EntityEvents::UnsubscribeFrom<&PlayReport::OnInvoked>(this);
    EntityEvents::UnsubscribeFrom<&PlayReport::OnBlocked>(this);
    EntityEvents::UnsubscribeFrom<&PlayReport::OnUnsuccessful>(this);
    EntityEvents::UnsubscribeFromBefore<&PlayReport::OnModify>(this);
    EntityEvents::UnsubscribeFromBefore<&PlayReport::OnSet>(this);
    EntityEvents::UnsubscribeFromBefore<&PlayReport::OnRevert>(this);
    EntityEvents::UnsubscribeFrom<&PlayReport::OnMultiplierChanged>(this);
    EntityEvents::UnsubscribeFrom<&PlayReport::OnCast>(this);
    EntityEvents::UnsubscribeFrom<&PlayReport::OnKilled>(this);
    EntityEvents::UnsubscribeFrom<&PlayReport::OnRevived>(this);
    EntityEvents::UnsubscribeFrom<&PlayReport::OnMagicHit>(this);
    EntityEvents::UnsubscribeFrom<&PlayReport::OnSummoned>(this);
    EntityEvents::UnsubscribeFrom<&PlayReport::OnSuggestionAdded>(this);
    Engine::SceneManager::sceneLoaded().Remove(
        Engine::Delegate<void(Engine::Scene&, Engine::LoadSceneMode)>::From<&PlayReport::OnSceneLoaded>(this));
    ::WildWeave::ActiveDungeon::OnActiveDungeonChanged().Remove(
        Engine::Delegate<void(Engine::Dungeon*)>::From<&PlayReport::OnDungeonChanged>(this));
    // Cleared last, so that another report can be made only once these listeners are gone.
    Exists() = false;
}

// The fixed names come first, so the player and the hands are "you" and "your left hand" whatever
// their objects are called. Other entities are told by object name and words: an object "Red Ball"
// with label "ball" and specifier "red" gives "Red Ball" in quotes, then (ball, red).
std::string PlayReport::Describe(Entity entity) {
    if (entity.IsNull()) return "nothing";
    if (entity == Entity::World) return "the world";
    if (const auto users = Users()) {
        if (entity == users->User) return "you";
        if (entity == users->LeftHand) return "your left hand";
        if (entity == users->RightHand) return "your right hand";
    }
    // An entity without a scene object, such as one whose object is already destroyed, is told by
    // its ID; this is why several callers describe their target as the event arrives and not at
    // the next poll.
    const Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(entity);
    std::string text = object != nullptr ? Quoted(object->name()) : "entity " + std::to_string(entity.ID);
    Verrin::Voice::LabelsComponent labels;
    if (entity.TryGet(labels)) {
        std::string words;
        for (const auto& label : labels.Labels) words += (words.empty() ? "" : ", ") + label._item;
        for (const auto& specifier : labels.Specifiers) words += (words.empty() ? "" : ", ") + specifier._item;
        if (!words.empty()) text += " (" + words + ")";
    }
    return text;
}

std::vector<std::string> PlayReport::Type(const std::string& text) {
    // Trimmed and lowercased before it is sent, so "  Make It Heavier " is handled, and echoed, as
    // "make it heavier".
    const std::string sentence(Engine::Unicode::Trim(Engine::Unicode::ToLowerInvariant(text)));
    // The things a sentence can name, described before it runs: a command may destroy its target.
    std::map<uint64_t, std::string> named;
    for (const Entity entity : Verrin::Entities::Components::EntityComponentsRegistry<Verrin::Voice::LabelsComponent>::GetEntities())
        named.emplace(entity.ID, Describe(entity));
    // The record must be in place before the event is raised: the voice handlers write into the
    // last record and ignore whatever arrives while there is none. That also keeps sentences not
    // typed here out of the answer.
    _sentences.emplace_back();
    EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{sentence, Verrin::Speech::UserSpeakType::Keyboard});
    // Copied before the pop, which destroys the record. The outcome is read as soon as Invoke
    // returns, so it holds what the handlers noted during that call.
    const Sentence outcome = _sentences.back();
    _sentences.pop_back();

    std::vector<std::string> lines{"you typed " + Quoted(sentence)};
    const auto users = Users();
    if (!outcome.intent) {
        if (users != nullptr && users->User.Has<Verrin::Speech::MuteUserComponent>())
            lines.emplace_back("nothing happened: you are muted, so the game does not take commands now");
        else
            lines.emplace_back("not understood: no command of the game matches it");
    } else {
        lines.push_back("understood: " + *outcome.intent);
        // Only entities that carried labels before the command are in this map; another target
        // that is gone falls back to Describe and is told by its ID.
        const auto before = named.find(outcome.target.ID);
        const bool gone = Verrin::Entities::Components::GetGameObject(outcome.target) == nullptr;
        // A command without a target (a teleport, a spell) is told as done, not as done to nothing.
        const std::string target = outcome.target.IsNull()            ? std::string()
                                   : gone && before != named.end() ? " to " + before->second
                                                                   : " to " + Describe(outcome.target);
        // The order matters: an invoked event outranks the blocked and unsuccessful flags, and
        // blocked outranks unsuccessful. With none of the three, the intent was understood but no
        // voice event answered it.
        if (outcome.event) lines.push_back("the game does " + *outcome.event + target);
        else if (outcome.blocked)
            lines.emplace_back("nothing happened: voice magic is blocked (you have not been given it yet)");
        else if (outcome.unsuccessful)
            lines.emplace_back("nothing happened: nothing in this scene carries out that command");
        else
            lines.emplace_back("nothing happened: the game has no voice command for it (it may still be heard by a character)");
    }
    // Brings the effects of the sentence into the same answer, along with anything still waiting
    // since the last poll.
    for (std::string& line : Poll()) lines.push_back(std::move(line));
    return lines;
}

// Tells what is new since the previous call and empties the buffers, so each happening is handed
// out once and two callers would share the lines between them.
std::vector<std::string> PlayReport::Poll() {
    std::vector<std::string> lines;
    // Follows the order in which concepts were first touched, which the map keyed by ID does not
    // give.
    for (const uint64_t id : _changeOrder) {
        const ConceptChange& change = _changes.at(id);
        const std::string what = change.conceptName + " of " + change.owner;
        const auto told = _told.find(id);
        // The value last recorded for this concept, or 1 if there is none; it matters only for
        // changes that came without an operation.
        const float last = told != _told.end() ? told->second : 1.0f;
        // An operation that took 1 to 2 gives "1 -> 2". One that left the value alone is told as
        // "stays" only if a typed sentence caused it. A change seen without an operation is told
        // as "is now" if it differs from the last recorded value.
        if (change.before && *change.before != change.after)
            lines.push_back(what + ": " + Number(*change.before) + " -> " + Number(change.after));
        else if (change.before && change.typed)
            lines.push_back(what + " stays " + Number(change.after));
        else if (!change.before && change.after != last)
            lines.push_back(what + " is now " + Number(change.after));
        // Recorded even when no line was written, so later comparisons start from the newest
        // value: after "1 -> 2", a plain change event carrying 2 again says nothing, while one
        // carrying 3 gives "is now 3".
        _told[id] = change.after;
    }
    _changes.clear();
    _changeOrder.clear();
    // A power is told when it was cast in this interval but not in the one before. Cast in
    // intervals 1, 2 and 4, it is told at polls 1 and 4, so a held spell does not repeat itself.
    for (const int power : _powersNow)
        if (!_powersBefore.contains(power))
            lines.push_back("magic: " + PowerName(static_cast<Verrin::WildWeave::WildWeavePower>(power)));
    _powersBefore = std::move(_powersNow);
    // A moved-from set has no guaranteed content, so it is emptied explicitly before the next
    // casts are gathered.
    _powersNow.clear();
    // Hits follow the same rule as powers, by entity ID: a stream of particles on one target gives
    // one line until an interval passes without a hit on it.
    std::set<uint64_t> hit;
    for (auto& [id, what] : _hitNow) {
        if (!_hitBefore.contains(id)) lines.push_back("magic hits " + what);
        hit.insert(id);
    }
    _hitBefore = std::move(hit);
    _hitNow.clear();
    for (std::string& line : _happened) lines.push_back(std::move(line));
    _happened.clear();
    TakeGrabs(lines);
    TakeSubtitles(lines);
    TakeSkullLine(lines);
    if (auto asked = _dialog.Poll()) lines.push_back(std::move(*asked));
    _creatures.Poll(lines);
    return lines;
}

// Lines reach the buffer from the display's events; this moves them out and follows the display
// when the scene's one changes. Without a display, what was already buffered is still handed out.
void PlayReport::TakeSubtitles(std::vector<std::string>& lines) {
    Verrin::UI::SubtitlesDisplay* display = SceneSubtitles();
    if (display != nullptr && _subtitles.Get() != display) {
        // Lines the new display showed before anyone listened are taken once here, ahead of
        // subscribing, so that none is missed and none comes twice.
        for (const Verrin::UI::SubtitleTextBehaviour* line : display->Lines())
            _subtitleLines.push_back("subtitle: " + Verrin::UI::LogSubtitles::Message(line->Text(), line->duration()));
        ListenToSubtitles(*display);
    }
    for (std::string& line : _subtitleLines) lines.push_back(std::move(line));
    _subtitleLines.clear();
}

void PlayReport::ListenToSubtitles(Verrin::UI::SubtitlesDisplay& display) {
    using LineEvent = Verrin::UI::SubtitlesDisplay::LineEvent;
    // Remembering the display is what stops TakeSubtitles from subscribing to it again at the next
    // poll.
    _subtitles = Engine::Handle<Verrin::UI::SubtitlesDisplay>(&display);
    _subtitleShown = display.LineShown().Subscribe(LineEvent::DelegateType::FromLambda(this, [this](const std::string& text, float duration) {
        _subtitleLines.push_back("subtitle: " + Verrin::UI::LogSubtitles::Message(text, duration));
    }));
    _subtitleHidden = display.LineHidden().Subscribe(LineEvent::DelegateType::FromLambda(
        this, [this](const std::string& text, float) { _subtitleLines.push_back("subtitle gone: " + text); }));
}

void PlayReport::TakeSkullLine(std::vector<std::string>& lines) {
    // The counter moves only while no skull is held, since the first test short-circuits. After a
    // search that found nothing, SkullSearchPolls polls pass without one: if it were 3, the fourth
    // poll would search again. This spares a search of all objects on each poll.
    if (_skull.Get() == nullptr && _pollsToSkullSearch-- <= 0) {
        _pollsToSkullSearch = SkullSearchPolls;
        const auto skulls = Engine::SceneManager::FindObjectsOfType<Skull>();
        if (!skulls.empty()) {
            Skull* skull = skulls.front();
            _skull = Engine::Handle<Skull>(skull);
            _skullStarts = skull->LineStarted().Subscribe(Skull::LineEvent::DelegateType::FromLambda(
                this, [this](Engine::AudioClip* clip, std::string_view requester) {
                    // The clip may be null, and the requester is a view, so both are turned into
                    // owned text at once for the poll that hands it out.
                    _skullSaid.push_back("the skull starts " + Quoted(clip != nullptr ? clip->name() : "nothing") +
                                         ", asked for by " + std::string(requester));
                }));
            _skullStops = skull->LineStopped().Subscribe(Skull::LineEvent::DelegateType::FromLambda(
                this, [this](Engine::AudioClip* clip, std::string_view) {
                    _skullSaid.push_back("the skull stops " + Quoted(clip != nullptr ? clip->name() : "nothing"));
                }));
        }
    }
    for (std::string& said : _skullSaid) lines.push_back(std::move(said));
    _skullSaid.clear();
}

// Compares what each hand holds now with what it held at the last poll; something grabbed and
// released between two polls leaves no line. Index 0 is the left hand and 1 the right, in _held
// and _heldEntities alike.
void PlayReport::TakeGrabs(std::vector<std::string>& lines) {
    Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
    const auto user = scene != nullptr ? scene->TryResolve<Verrin::Scene::User::IUserInfo>() : nullptr;
    for (std::size_t i = 0; i < 2; ++i) {
        // Each link of this chain may be null (no user, no hand, no grab handler, nothing
        // grabbed), and each ends as an empty text, which means an empty hand.
        const Verrin::Scene::User::IUserHand* hand =
            user == nullptr ? nullptr : i == 0 ? user->LeftHand() : user->RightHand();
        const Verrin::Interaction::Handlers::IGrabHandler* handler = hand != nullptr ? hand->GrabHandler() : nullptr;
        const Verrin::Interaction::Interactables::IGrabbable* grabbed = handler != nullptr ? handler->Grabbed() : nullptr;
        Entity entity = Entity::Null;
        std::string held;
        if (grabbed != nullptr) {
            const auto* object = dynamic_cast<const Verrin::Interaction::Interactables::IGrabbableGameObject*>(grabbed);
            if (object != nullptr && object->GameObject() != nullptr) {
                if (!Verrin::Entities::TryGetEntity(*object->GameObject(), entity)) entity = Entity::Null;
                // A grabbed object without an entity has no labels to read, so its object name
                // alone is told.
                held = entity.IsNull() ? Quoted(object->GameObject()->name()) : Describe(entity);
            } else {
                held = "something";
            }
        }
        // The comparison is on the text, so an unchanged description says nothing. Going from one
        // thing to another passes both tests below and gives two lines, the release first.
        if (held == _held[i]) continue;
        const std::string whose = i == 0 ? "your left hand" : "your right hand";
        if (!_held[i].empty()) {
            std::string line = whose + " lets go of " + _held[i];
            Verrin::Common::PhysicsBody body;
            // The entity kept from the last poll is needed here, as the hand no longer knows it;
            // the body may be missing, and then the line ends without a speed. The velocity is the
            // one at this poll, not at the moment of release.
            if (!_heldEntities[i].IsNull() && Verrin::Entities::Components::TryGetPhysicsBody(_heldEntities[i], body)) {
                const float speed = body.velocity().magnitude();
                // Below 0.5 m/s the thing counts as dropped rather than thrown. The speed is
                // rounded to one decimal: 3.27 becomes 32.7, then 33, and reads 3.3.
                if (speed >= 0.5f) line += ", which flies off at " + Number(std::round(speed * 10.0f) / 10.0f) + " m/s";
            }
            lines.push_back(std::move(line));
        }
        if (!held.empty()) lines.push_back(whose + " holds " + held);
        _held[i] = std::move(held);
        // Stored together with the text, so that the next release can look up the body of what was
        // held.
        _heldEntities[i] = entity;
    }
}

// Finds or makes the one record a concept has between two polls. With operation true it must run
// before the multiplier is written, since it then reads the current value as the one before; the
// constructor's early subscriptions see to that.
PlayReport::ConceptChange& PlayReport::ChangeOf(Entity conceptEntity, bool operation) {
    auto [at, added] = _changes.try_emplace(conceptEntity.ID);
    ConceptChange& change = at->second;
    if (added) {
        _changeOrder.push_back(conceptEntity.ID);
        // A concept entity is told by its parent and its concept type, "XConcept" reading "x"; a
        // target without that component is described itself, as "a concept".
        ParentConceptComponent parent;
        const bool isConcept = conceptEntity.TryGet(parent);
        change.owner = isConcept ? Describe(parent.Parent) : Describe(conceptEntity);
        change.conceptName = isConcept ? Words(Engine::TypeRegistry::FullName(parent.ConceptType), "Concept") : "a concept";
        // Starts at the current value, so an operation that leads to no change event ends with
        // before and after equal.
        change.after = MultiplierOf(conceptEntity);
        if (operation) change.before = change.after;
    }
    // Keeps the first value seen by an operation: 1 to 2 to 3 within one interval is told as "1 ->
    // 3". If a plain change made the record first, the value at the first operation is taken
    // instead.
    if (operation && !change.before) change.before = MultiplierOf(conceptEntity);
    // Stays set once a typed sentence has operated on the concept, even if other operations follow
    // before the poll.
    change.typed = change.typed || (operation && !_sentences.empty());
    return change;
}

void PlayReport::OnUttered(Voice::UserUtteredIntentEvent& e) {
    // Only the sentence's own intent: the first, as a voice event may itself raise others.
    if (_sentences.empty() || _sentences.back().intent || e.Intent == nullptr) return;
    _sentences.back().intent =
        Words(Voice::VoiceEventInstance::DottedName(Verrin::Intents::IntentTypeOf(*e.Intent)), "Intent");
}

void PlayReport::OnInvoked(Voice::VoiceEventInvokedEvent& e, Entity target, Entity) {
    // The first voice event wins, and its target is stored with it, so the two always belong
    // together when Type words the answer.
    if (_sentences.empty() || _sentences.back().event) return;
    _sentences.back().event = Quoted(Words(Voice::VoiceEventInstance::DottedName(e.VoiceEvent.Type()), "VoiceEvent"));
    _sentences.back().target = target;
}

void PlayReport::OnBlocked(Voice::VoiceMagicBlockedEvent&) {
    if (!_sentences.empty()) _sentences.back().blocked = true;
}

void PlayReport::OnUnsuccessful(Voice::UnsuccessfulVoiceEvent&) {
    if (!_sentences.empty()) _sentences.back().unsuccessful = true;
}

// These three run ahead of the implementations and only note the value before; the result arrives
// through OnMultiplierChanged.
void PlayReport::OnModify(ModifyEntityMultiplierEvent&, Entity target, Entity) { ChangeOf(target, true); }
void PlayReport::OnSet(SetEntityMultiplierEvent&, Entity target, Entity) { ChangeOf(target, true); }
void PlayReport::OnRevert(RevertEntityMultiplierEvent&, Entity target, Entity) { ChangeOf(target, true); }

void PlayReport::OnMultiplierChanged(MultiplierChanged& e, Entity target, Entity) {
    // Overwrites at each event, so the last value before the poll is the one told.
    ChangeOf(target, false).after = e.Component.Multiplier;
}

// Held as a set, so any number of casts of one power between polls counts once.
void PlayReport::OnCast(WildWeaveCastEvent& e, Entity, Entity) { _powersNow.insert(static_cast<int>(e.WildWeavePower)); }

void PlayReport::OnMagicHit(MagicParticleHitEntityEvent&, Entity target, Entity) {
    if (target.IsNull()) return;
    // A list instead of a map keeps the order of the first hits; the scan keeps one entry for each
    // target, described at its first hit.
    for (const auto& [id, what] : _hitNow)
        if (id == target.ID) return;
    _hitNow.emplace_back(target.ID, Describe(target));
}

void PlayReport::OnSummoned(Verrin::Entities::Events::EntityComponentChangedEvent<Verrin::Voice::SummonedObjectComponent>& e,
                            Entity target, Entity) {
    _happened.push_back("summoned " + Describe(target) + (e.Component.WasFree ? " (free)" : ""));
}

void PlayReport::OnSuggestionAdded(
    Verrin::Entities::Events::EntityListItemAddedEvent<Voice::VoiceSuggestionPtr>& e, Entity target, Entity) {
    // An added item may carry no suggestion; without this test the dereference below would fail.
    if (e.Value == nullptr) return;
    _happened.push_back("suggestion for " + Describe(target) + ": " +
                        Quoted(Voice::VoiceSuggestionExtensions::GenerateVariation(*e.Value, {target}, 0)));
}

void PlayReport::OnKilled(EntityKilledEvent&, Entity target, Entity) {
    const auto users = Users();
    // Without user entities there is nobody to compare with, so the target is described like any
    // other entity.
    if (users != nullptr && target == users->User) _happened.emplace_back("you died");
    else _happened.push_back(Describe(target) + " was killed");
}

void PlayReport::OnRevived(EntityRevivedEvent&, Entity target, Entity) {
    const auto users = Users();
    if (users != nullptr && target == users->User) _happened.emplace_back("you are alive again");
    else _happened.push_back(Describe(target) + " was revived");
}

void PlayReport::OnDungeonChanged(Engine::Dungeon* dungeon) {
    // The change is also raised with no dungeon, which gives no line.
    if (dungeon == nullptr) return;
    for (std::string& line : DescribeDungeon(*dungeon)) _happened.push_back(std::move(line));
}

void PlayReport::OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode) {
    _happened.push_back("scene: " + scene.name());
    // Makes the next poll look for a skull at once if none is held, instead of waiting out the
    // pause left by a search in the previous scene.
    _pollsToSkullSearch = 0;
}

} // namespace WildWeave
