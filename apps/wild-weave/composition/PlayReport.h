#pragma once
// What a player would read of the game as it plays, in plain lines, for the runner's terminal and its
// scripts.
//
// Type enters a sentence as the game's own typed voice text: lower-cased and trimmed as the on-screen
// keyboard's submitted text is, raised as a finished sentence of source Keyboard, and answers the command
// understood, the voice event it became and the thing it resolved to (the scene object's name and the
// labels and specifiers of its LabelsComponent, as it was before the sentence when the command took
// the thing away), or why nothing was done (not understood, the player
// muted, voice magic blocked, no voice event mapped, the event not delivered), followed by what the
// sentence changed at once. The sentence is raised at once also while the game is paused (the
// keyboard's own handler would hold it until just after the pause). Sentences from other sources
// (the microphone, the console) are not described, though what they change is told by Poll.
//
// Poll answers what happened since the last call, whoever caused it: each concept whose multiplier an
// operation changed, with its value before the first operation and after the last (one that a typed
// sentence's operation left as it was is told too; a change without an operation shows its new value
// when it is neither 1 nor the value told last), what each of the player's hands took hold of or let
// go of (with the speed of what flies off), the powers of the magic used (a power used in
// consecutive polls is told once), what magic particles hit (a thing hit in consecutive polls is told
// once, named as it was when hit), the player's death and revival, each thing summoned ("summoned", and "(free)" when it costs
// nothing), each voice suggestion added to an entity's suggestion list (the entity and the sentence as
// it reads for that entity at iteration 0), each scene loaded, each dungeon generated (its tiles and what
// the spawners placed, DungeonReport.h), each subtitle
// line as it shows (with its duration) and as it goes (a new scene's display tells the lines it
// already shows), each line the skull starts (by its clip's name, with who asked for it) and stops (a skull
// made after its scene loaded is looked for every 30 polls) and the game's dialog when it opens or
// changes (TerminalDialog), and each golem's state as it changes (CreatureReport). Everything read is read
// again at each call; nothing is kept across frames but entity ids, names and a handle to the
// subtitle display.
//
// Listens from construction to destruction; at most one report exists at a time (a second one throws
// InvalidOperationException). Destroy it before the engine shuts down. Main thread only; needs a
// loaded scene with its injection context for the names of the player's entities.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "apps/wild-weave/composition/CreatureReport.h"
#include "apps/wild-weave/composition/TerminalDialog.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/scene/SceneManager.h"
#include "packages/entities/core/Entity.h"
#include "packages/ui/subtitles/SubtitlesDisplay.h"

namespace WildWeave {

struct EntityKilledEvent;
struct EntityRevivedEvent;
struct MagicParticleHitEntityEvent;
struct WildWeaveCastEvent;
struct ModifyEntityMultiplierEvent;
struct SetEntityMultiplierEvent;
struct RevertEntityMultiplierEvent;
struct MultiplierComponent;
class Skull;

} // namespace WildWeave

namespace Verrin::WildWeave::Voice {
struct UserUtteredIntentEvent;
struct VoiceEventInvokedEvent;
struct VoiceMagicBlockedEvent;
struct UnsuccessfulVoiceEvent;
} // namespace Verrin::WildWeave::Voice

namespace Verrin::Entities::Events {
template <class TComponent>
struct EntityComponentChangedEvent;
template <class T>
struct EntityListItemAddedEvent;
} // namespace Verrin::Entities::Events

namespace Verrin::WildWeave::Voice {
class IVoiceSuggestion;
} // namespace Verrin::WildWeave::Voice

namespace Verrin::Voice {
struct SummonedObjectComponent;
} // namespace Verrin::Voice

namespace WildWeave {

class PlayReport {
public:
    PlayReport();
    ~PlayReport();
    PlayReport(const PlayReport&) = delete;
    PlayReport& operator=(const PlayReport&) = delete;

    std::vector<std::string> Type(const std::string& sentence);
    std::vector<std::string> Poll();

    // How the report names an entity: "you", "your left hand", "the world", the scene object's name in
    // quotes with its labels and specifiers in brackets, or "entity N" when it has no scene object.
    static std::string Describe(Verrin::Entities::Entity entity);

private:
    struct Sentence {
        std::optional<std::string> intent;
        std::optional<std::string> event;
        Verrin::Entities::Entity target = Verrin::Entities::Entity::Null;
        bool blocked = false;
        bool unsuccessful = false;
    };
    struct ConceptChange {
        std::string owner; // described when first seen: the owner may be gone by the poll
        std::string conceptName;
        std::optional<float> before;
        float after = 1.0f;
        bool typed = false; // operated while a typed sentence was carried out
    };

    void OnUttered(Verrin::WildWeave::Voice::UserUtteredIntentEvent& e);
    void OnInvoked(Verrin::WildWeave::Voice::VoiceEventInvokedEvent& e, Verrin::Entities::Entity target,
                   Verrin::Entities::Entity source);
    void OnBlocked(Verrin::WildWeave::Voice::VoiceMagicBlockedEvent& e);
    void OnUnsuccessful(Verrin::WildWeave::Voice::UnsuccessfulVoiceEvent& e);
    void OnModify(ModifyEntityMultiplierEvent& e, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnSet(SetEntityMultiplierEvent& e, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnRevert(RevertEntityMultiplierEvent& e, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnMultiplierChanged(Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>& e,
                             Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnCast(WildWeaveCastEvent& e, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnKilled(EntityKilledEvent& e, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnRevived(EntityRevivedEvent& e, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnMagicHit(MagicParticleHitEntityEvent& e, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnSummoned(Verrin::Entities::Events::EntityComponentChangedEvent<Verrin::Voice::SummonedObjectComponent>& e,
                    Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnSuggestionAdded(
        Verrin::Entities::Events::EntityListItemAddedEvent<std::shared_ptr<Verrin::WildWeave::Voice::IVoiceSuggestion>>& e,
        Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
    void OnDungeonChanged(Engine::Dungeon* dungeon);

    // The change record of a concept entity, made with the value it holds now as its "before".
    ConceptChange& ChangeOf(Verrin::Entities::Entity conceptEntity, bool operation);
    void TakeSubtitles(std::vector<std::string>& lines);
    void ListenToSubtitles(Verrin::UI::SubtitlesDisplay& display);
    void TakeGrabs(std::vector<std::string>& lines);
    void TakeSkullLine(std::vector<std::string>& lines);

    std::vector<Sentence> _sentences; // innermost last, only while Type runs
    std::map<uint64_t, ConceptChange> _changes; // by concept entity id
    std::vector<uint64_t> _changeOrder;
    std::map<uint64_t, float> _told; // the value last told of each concept entity          // concept entity ids in the order first changed
    std::set<int> _powersNow, _powersBefore;
    // Entity ids and descriptions, in the order first hit since the last poll; the ids hit before it.
    std::vector<std::pair<uint64_t, std::string>> _hitNow;
    std::set<uint64_t> _hitBefore;
    std::vector<std::string> _happened; // deaths, revivals, scenes, in order
    // The scene's subtitle display and what it showed and hid since the last poll.
    Engine::Handle<Verrin::UI::SubtitlesDisplay> _subtitles;
    Engine::Subscription _subtitleShown, _subtitleHidden;
    std::vector<std::string> _subtitleLines;
    // What the skull started and stopped since the last poll.
    std::vector<std::string> _skullSaid;
    Engine::Subscription _skullStarts, _skullStops;
    // The scene's skull, looked for every SkullSearchPolls polls while there is none (a scene's search
    // walks all its objects).
    static constexpr int SkullSearchPolls = 30;
    Engine::Handle<Skull> _skull;
    int _pollsToSkullSearch = 0;
    TerminalDialog _dialog;
    CreatureReport _creatures;
    // What each hand (left, right) held at the last poll: its entity (null for none) and description.
    Verrin::Entities::Entity _heldEntities[2];
    std::string _held[2];
};

} // namespace WildWeave
