/*
 * Turns a spoken request into summoned objects and keeps their total cost within a budget.
 * BuildSummonables first fills the table of labelled actions; a voice event is then scored against
 * it, and the matches go to a coroutine that draws, prices and spawns objects over time.
 * AfterSpawn sets up each new entity and adds its cost to a running tally, which
 * DespawnOldestUnusedPrefab lowers when it passes the budget. The stored routine and its id tie
 * these together: a stop request, a new command and the end of a sequence all go through them.
 */
#include "game/voice/summoning/VoiceSummoningHandler.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/components/EnemyComponent.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/handlers/VoiceMagicSpellActiveComponent.h"
#include "game/voice/intents/TargetWord.h"
#include "game/voice/summoning/SummoningComponents.h"
#include "packages/common/math/Extensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/SingletonComponent.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"
#include "packages/voice/Labels.h"
#include "packages/voice/NearbyMatchingEntities.h"
#include "packages/voice/SummonedObjectComponent.h"
#include "packages/voice/SummoningClampedEvent.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::Voice::SummonedObjectComponent;
template <class T>
using Registry = ::Verrin::Entities::Components::EntityComponentsRegistry<T>;

namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // The sizes are compared first, so the walk over b cannot run past its end. The casts are
    // needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool ContainsIgnoreCase(const std::vector<std::string>& words, const std::string& word) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return EqualsIgnoreCase(w, word); });
}

bool IsInteractedWith(Entity entity) { return entity.Has<::WildWeave::IsBeingInteractedWithComponent>(); }

float SummoningCostOf(Entity entity, float fallback) {
    SummoningCostComponent cost;
    return entity.TryGet(cost) ? cost._summoningCost : fallback;
}

bool ApproximatelyEqual(float a, float b) {
    // The tolerance grows with the larger value: near 100 it is about 0.0001, so 100 and 100.00005
    // count as equal. The tiny floor lets 0 equal 0, which a strict comparison with a tolerance of
    // 0 would refuse.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
}

// 0 when its grab handler has no grab input, else 1 less the metres from the grab handler to the head.
float GrabHandScore(const Interaction::Handlers::IGrabHandler* handler, Engine::Vector3 head) {
    if (handler == nullptr || !handler->HasGrabInput()) return 0.0f;
    auto& self = const_cast<Interaction::Handlers::IGrabHandler&>(*handler);
    // A hand 0.4 m from the head scores 0.6; at a metre or more it scores 0, the same as a hand
    // without grab input.
    return 1.0f - std::min(1.0f, (self.Transform().position() - head).magnitude());
}

} // namespace

VoiceSummoningHandler::VoiceSummoningHandler() {
    // A static local is initialized once, so the type is registered with the first instance and
    // not again. The comma expression only supplies a value to store.
    static const bool registered =
        (Engine::ComponentTypes::Register<VoiceSummoningHandler>(&VoiceSummoningHandler::CopyFields), true);
    (void)registered;
}

// Takes the event handlers off before the object goes, as they hold its address; it does nothing
// when already disabled.
VoiceSummoningHandler::~VoiceSummoningHandler() { OnDisable(); }

// Copies the authored settings and leaves out run-time state such as the built tables, the
// listening flag and the stored routine, so the copy has to build its own. A new authored field
// has to be added here too, or copies keep its default.
void VoiceSummoningHandler::CopyFields(const VoiceSummoningHandler& from, VoiceSummoningHandler& to) {
    to._commonWords = from._commonWords;
    to._spawnRange = from._spawnRange;
    to._spawnablePrefabCollection = from._spawnablePrefabCollection;
    to._labeledSpawnables = from._labeledSpawnables;
    to._specifierComponents = from._specifierComponents;
    to._cantSummonHereText = from._cantSummonHereText;
    to._maxAmountToBePrewarmed = from._maxAmountToBePrewarmed;
    to._notInteractedWithRecentlyTimer = from._notInteractedWithRecentlyTimer;
    to._maxAngle = from._maxAngle;
    to._perlinNoiseFrequencyForPositioning = from._perlinNoiseFrequencyForPositioning;
    to._summoningEffectPrimary = from._summoningEffectPrimary;
    to._summoningEffectSecondary = from._summoningEffectSecondary;
    to._despawnEffect = from._despawnEffect;
    to._summonedObjectScaleRange = from._summonedObjectScaleRange;
    to._summoningAudio = from._summoningAudio;
    to._pitchAudioCurvedRange = from._pitchAudioCurvedRange;
    to._audioVolumeCurvedRange = from._audioVolumeCurvedRange;
}

void VoiceSummoningHandler::InjectMembers(Engine::DI::Injector& in) {
    // These are optional, so the code that uses them has to test for null first.
    in.Optional(_userInfo);
    in.Optional(_userEntities);
    in.Optional(_subtitles);
}

void VoiceSummoningHandler::Awake() {
    WW_ASSERT_MAIN_THREAD("VoiceSummoningHandler::Awake");
    if (!_built) BuildSummonables();
}

// Fills the table of labelled actions from two sources, the platform's template collection and the
// authored labelled spawnables, then teaches the grammar their words. Entries that lack what they
// need are logged and skipped, so one bad entry does not stop the rest.
void VoiceSummoningHandler::BuildSummonables() {
    _built = true;
    _labeledSpawnActions.clear();
    _labeledSpawnActions.reserve(64);
    const Platform platform = PlatformSpecificObject::CurrentPlatform();
    const SummonablePrefabCollectionMask* active = nullptr;
    // The first entry whose mask includes the platform wins, so the order of the authored list
    // matters when masks overlap. Without a match only the labelled spawnables are offered.
    for (const SummonablePrefabCollectionMask& entry : _spawnablePrefabCollection)
        if (entry.PlatformMask.Includes(platform)) {
            active = &entry;
            break;
        }
    if (active != nullptr) {
        _disallowedPrefabCollections = active->DisallowedPrefabCollections;
        for (const Common::WeightedItem<Common::Prefab>& item : active->PrefabWeightedCollection) {
            const Common::Prefab& prefab = item._item;
            // A missing root leads to a null proxy and then to null labels, so the single test
            // below covers all three cases, and root can be used freely after it.
            Engine::SceneObject* root = prefab.GameObject();
            ::Verrin::Entities::EntityProxy* proxy = root != nullptr ? root->GetComponentInChildren<::Verrin::Entities::EntityProxy>(true) : nullptr;
            const ::Verrin::Voice::Labels* labels = proxy != nullptr ? proxy->sceneObject().GetComponent<::Verrin::Voice::Labels>() : nullptr;
            if (labels == nullptr) {
                Engine::Log::Error("Spawnable prefab \"" + prefab.ToString() + "\" missing Entity or Labels component. Ignoring.", this);
                continue;
            }
            bool hover = false;
            bool onGround = false;
            SpawnPreferenceComponent preference;
            if (proxy->TryGetSerializedComponent(preference)) {
                hover = preference._spawnPreference == SpawnPreference::Hover;
                onGround = preference._spawnPreference == SpawnPreference::OnGround;
            } else {
                hover = root->GetComponent<Interaction::Interactables::Grabbable>() != nullptr;
            }
            // Only templates that can be drawn and that are pooled are made ahead. An authored
            // amount of at least 1 comes first, then an amount derived from the cost, then the
            // general maximum.
            if (item._weight > 0.0f && proxy->HasSerializedComponent<::Verrin::Entities::Spawning::PoolableComponent>()) {
                int32_t amount = _maxAmountToBePrewarmed;
                SummoningPrewarmComponent prewarm;
                SummoningCostComponent cost;
                if (proxy->TryGetSerializedComponent(prewarm) && prewarm._amountToPrewarm >= 1)
                    amount = prewarm._amountToPrewarm;
                else if (proxy->TryGetSerializedComponent(cost) && cost._summoningCost > 0.0f) {
                    // The cost is cut to a whole number before dividing: 3 gives 10 / 3 = 3 copies
                    // and 2.9 gives 10 / 2 = 5. A cost below 1 becomes 0, where the test avoids a
                    // division by zero and nothing is made ahead.
                    const auto whole = static_cast<int32_t>(cost._summoningCost);
                    amount = whole >= 1 ? 10 / whole : 0;
                }
                // The maximum also caps an authored amount, so a maximum of 0 turns prewarming
                // off.
                amount = std::min(_maxAmountToBePrewarmed, amount);
                if (amount > 0) Scene::PoolManager::Prewarm(root, amount);
            }
            // The full name is needed because SpawnPrefab alone would mean this class's method.
            auto action = std::make_shared<::Verrin::WildWeave::Voice::SpawnPrefab>(prefab, hover, onGround);
            // The refusal message is stored under the action's address. That address stays good
            // because the table entry added below shares ownership of the action, and matching
            // later returns the same pointer. When several collections name the template, the last
            // message stays.
            for (const DisallowedPrefabCollections& disallowed : _disallowedPrefabCollections)
                for (const Common::Prefab& target : disallowed.TargetCollection)
                    if (target == prefab) _preventedSpawnActions[action.get()] = disallowed.Message;
            _labeledSpawnActions.push_back({labels->GetLabels(true), labels->GetSpecifiers(true), item._weight, action});
        }
    }
    for (const LabeledSpawnable& spawnable : _labeledSpawnables) {
        const ::Verrin::Voice::LabelsAsset* asset = spawnable._labelsAsset.Get();
        if (asset == nullptr || spawnable._spawnAction == nullptr) {
            Engine::Log::Error("A labelled spawnable without its labels or its spawn action. Ignoring.", this);
            continue;
        }
        _labeledSpawnActions.push_back({asset->GetLabels(true), asset->GetSpecifiers(true), spawnable._weight, spawnable._spawnAction});
    }
    // The grammar hears the summonable things by name, in both numbers ("summon three crates").
    for (const LabeledSpawnAction& action : _labeledSpawnActions)
        for (const auto& label : action.Labels) {
            Intents::TargetWord::RegisterLabel(label._item);
            Intents::TargetWord::RegisterLabel(VoiceTargetObjectFinder::Pluralize(label._item));
        }
    for (const SpecifierComponent& component : _specifierComponents)
        for (const std::string& word : component._specifiers) {
            // A word listed by several components keeps the action of the last one. A null action
            // may be stored here; the lookup passes over it.
            _specifierComponentMap[word] = component._action;
            Intents::TargetWord::RegisterSpecifier(word);
        }
}

void VoiceSummoningHandler::OnEnable() {
    // Guards against registering the handlers twice. Each registration here has its counterpart in
    // OnDisable, and the two lists must be kept in step.
    if (_listening) return;
    _listening = true;
    EntityEvents::Implement<&VoiceSummoningHandler::OnMakeThisAppearVoiceEvent>(this, 0);
    EntityEvents::SubscribeTo<&VoiceSummoningHandler::OnMakeStopVoiceEvent>(this, 0);
    EntityEvents::SubscribeTo<&VoiceSummoningHandler::OnInteractionRemoved>(this, 0);
}

void VoiceSummoningHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&VoiceSummoningHandler::OnMakeThisAppearVoiceEvent>(this);
    EntityEvents::UnsubscribeFrom<&VoiceSummoningHandler::OnMakeStopVoiceEvent>(this);
    EntityEvents::UnsubscribeFrom<&VoiceSummoningHandler::OnInteractionRemoved>(this);
    // Disabling stops the component's routines.
    _storedSequence = Engine::Routine();
    // With the handle and id cleared, a stop request after enabling again finds nothing to stop.
    _storedSequenceId = 0;
}

// Scores the table entries against the spoken word and specifiers, keeps those close to the best
// score, and returns them weighted for the draw. Without a search word every entry starts at 1.
// Entries with an authored weight of 0 stay in the result with weight 0, which lets the caller
// tell a known but forbidden thing from an unknown one.
std::vector<Common::WeightedItem<SpawnActionPtr>> VoiceSummoningHandler::GetWeightedMatchingSpawnActions(
    const std::optional<std::string>& searchWord, const std::vector<std::string>& specifiers) const {
    std::vector<std::pair<const LabeledSpawnAction*, float>> kept;
    float best = 0.0f;
    for (const LabeledSpawnAction& action : _labeledSpawnActions) {
        float score = 0.0f;
        if (!searchWord) {
            score = 1.0f;
        } else {
            for (const auto& label : action.Labels)
                if (label._item == *searchWord) {
                    score = label._weight;
                    break;
                }
        }
        // Specifiers only raise an entry that already matched; a fitting specifier alone does not
        // make it a candidate.
        if (score > 0.0f)
            for (const auto& specifier : action.Specifiers)
                if (std::find(specifiers.begin(), specifiers.end(), specifier._item) != specifiers.end()) score += specifier._weight;
        if (score > 0.0f) {
            kept.emplace_back(&action, score);
            best = std::max(best, score);
        }
    }
    std::vector<Common::WeightedItem<SpawnActionPtr>> out;
    for (const auto& [action, score] : kept)
        if (score >= best - 0.5f) out.emplace_back(action->SpawnAction, score * action->Weight);
    return out;
}

// Describes where and for whom a command summons. On failure it returns false before touching the
// context, so the caller must not go on with it.
bool VoiceSummoningHandler::TryMakeSpawnContext(int32_t count, std::optional<float> overrideCost, SpawnContext& context) const {
    const Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head == nullptr) {
        Engine::Log::Warning("The summoning handler finds no player's head: nothing is summoned.", this);
        return false;
    }
    const Engine::Vector3 position = head->Transform().position();
    const Engine::Vector3 forward = head->Transform().forward();
    const float scale = _userInfo->Scale();
    // In VR the flattened gaze is used, so looking up or down does not lift or sink the starting
    // point.
    const Engine::Vector3 along = _userInfo->IsVR() ? Common::Flattened(forward) : forward;
    context = SpawnContext();
    context.GazeRay = Common::RayData(position, forward);
    // At a user scale of 1 the guess lies 0.6 ahead of the head and 0.3 below it; at a scale of 2
    // these become 1.2 and 0.6.
    context.SpawnPositionGuess = position + along * (0.6f * scale) + Engine::Vector3(0.0f, -1.0f, 0.0f) * (0.3f * scale);
    context.SpawnedBy = _userEntities != nullptr ? _userEntities->User : Entity::Null;
    context.TotalCount = count;
    context.OverrideCost = overrideCost;
    return true;
}

// Resolves the words into candidates and a count, then starts a sequence or explains a refusal.
// The event is consumed only when the command was carried out or asked for fewer than one object;
// on the other ways out it is left unconsumed.
void VoiceSummoningHandler::OnMakeThisAppearVoiceEvent(MakeThisAppearVoiceEvent& voiceEvent, Entity, Entity) {
    // The command's own specifier actions: a later command or a direct summon never sees them.
    SpecifierActions specifierActions;
    if (!voiceEvent.Label || voiceEvent.Label->empty()) return;
    const std::string label = *voiceEvent.Label;
    for (const std::string& specifier : voiceEvent.Specifiers) {
        const auto found = _specifierComponentMap.find(specifier);
        // Specifiers without an action are passed over here but still take part in the scoring
        // below.
        if (found != _specifierComponentMap.end() && found->second != nullptr) specifierActions.push_back(found->second);
    }
    std::optional<std::string> searchWord = label;
    // A random or non-specific word clears the search word, so the whole table competes.
    if (ContainsIgnoreCase(_commonWords.RandomLabels, label) || ContainsIgnoreCase(_commonWords.NonSpecificTargets, label))
        searchWord.reset();
    Candidates candidates = GetWeightedMatchingSpawnActions(searchWord, voiceEvent.Specifiers);
    const std::string plural = VoiceTargetObjectFinder::Pluralize(label);
    const std::string singular = VoiceTargetObjectFinder::Singularize(label);
    int32_t count = 1;
    // The word is tried as spoken first, so a label that is itself plural matches directly. Only a
    // failed match falls back to the singular form.
    if (candidates.empty() && singular != label) {
        candidates = GetWeightedMatchingSpawnActions(singular, voiceEvent.Specifiers);
        // A plural without a number means several. The upper bound is excluded, as in the index
        // draw of PickUniformly, so this gives 2 to 5.
        if (label == plural) count = Engine::Random::Range(2, 6);
    }
    // A spoken number replaces the guessed one.
    if (voiceEvent.Count) count = *voiceEvent.Count;
    // Asking for none counts as understood, even when nothing matches the word.
    if (count < 1) {
        SuccessfulVoiceEventExtensions::Successful(voiceEvent);
        EntityEvents::Consume(voiceEvent);
        return;
    }
    if (candidates.empty()) return;
    float weights = 0.0f;
    for (const auto& candidate : candidates) weights += candidate._weight;
    // A total of 0 means that things matched but none may be drawn here, which leads to the
    // refusal text below.
    if (weights != 0.0f) {
        SpawnContext context;
        // Made before the running sequence is stopped, so a command that fails for want of a head
        // leaves that sequence going.
        if (!TryMakeSpawnContext(count, std::nullopt, context)) return;
        if (_storedSequence.IsRunning()) StopRoutine(_storedSequence);
        _storedSequence = Engine::Routine();
        _storedSequenceId = 0;
        BeginSequence(std::move(candidates), context, std::move(specifierActions));
        SuccessfulVoiceEventExtensions::Successful(voiceEvent);
        EntityEvents::Consume(voiceEvent);
        return;
    }
    std::string text = _cantSummonHereText;
    // The first candidate with a message of its own replaces the general text.
    for (const auto& candidate : candidates) {
        const auto prevented = _preventedSpawnActions.find(candidate._item.get());
        if (prevented != _preventedSpawnActions.end()) {
            text = prevented->second;
            break;
        }
    }
    if (UI::ISubtitles* subtitles = _subtitles.Get()) subtitles->Add(text, CantSummonTextDuration);
}

// Summons one template directly, without labels, specifiers or a voice event. It does not stop a
// sequence that is already running. An override cost of 0 makes the object free, so it is left out
// of the budget.
void VoiceSummoningHandler::SpawnPrefab(const Common::Prefab& prefabToSpawn, std::optional<float> overrideCost) {
    SpawnContext context;
    if (!TryMakeSpawnContext(1, overrideCost, context)) return;
    Candidates candidates;
    candidates.emplace_back(std::make_shared<::Verrin::WildWeave::Voice::SpawnPrefab>(prefabToSpawn, true, false), 1.0f);
    BeginSequence(std::move(candidates), context, {});
}

void VoiceSummoningHandler::StopSummoningRoutine() {
    if (_storedSequence.IsRunning()) StopRoutine(_storedSequence);
    _storedSequence = Engine::Routine();
    // Clearing the id as well keeps EndSequence from matching a sequence that was stopped.
    _storedSequenceId = 0;
}

void VoiceSummoningHandler::OnMakeStopVoiceEvent(MakeStopVoiceEvent& voiceEvent, Entity, Entity) {
    // With nothing stored the event is not marked successful, since there was nothing here to
    // stop.
    if (_storedSequence.IsNull()) return;
    StopSummoningRoutine();
    SuccessfulVoiceEventExtensions::Successful(voiceEvent);
    // A stopped coroutine does not reach its own last lines, so the world's mark has to be removed
    // here.
    Entity::World.Remove<VoiceMagicSpellActiveComponent>();
}

void VoiceSummoningHandler::OnInteractionRemoved(
    ::Verrin::Entities::Events::EntityComponentRemovedEvent<::WildWeave::IsBeingInteractedWithComponent>&, Entity target) {
    // A later release overwrites the earlier time, so UntouchedTime counts from the latest one.
    _interactionEnded[target.ID] = Common::VerrinTime::time();
}

void VoiceSummoningHandler::BeginSequence(Candidates candidates, SpawnContext context, SpecifierActions specifierActions) {
    // Raised before use, so a new sequence gets an id of its own; 0 is kept for "none stored".
    const uint64_t sequence = ++_nextSequenceId;
    // Stored before it starts: a sequence of one object may end within StartRoutine.
    const Engine::Routine routine = MakeThisRoutine(std::move(candidates), context, std::move(specifierActions), sequence);
    _storedSequence = routine;
    _storedSequenceId = sequence;
    // A routine that could not start will not clear its own handle, so it is cleared here.
    if (!StartRoutine(routine)) EndSequence(sequence);
}

void VoiceSummoningHandler::EndSequence(uint64_t sequence) {
    // A newer sequence may have taken the slot while this one was still running; the id keeps the
    // older one from wiping the newer handle.
    if (_storedSequenceId != sequence) return;
    _storedSequence = Engine::Routine();
    _storedSequenceId = 0;
}

// Draws and prices the objects up front, spawns the first at once and the others after random
// waits, and makes room in the budget as it goes. The arguments are taken by value because the
// coroutine outlives the call that made it. Each way out by its own code removes the world's mark
// and ends the sequence.
Engine::Routine VoiceSummoningHandler::MakeThisRoutine(Candidates candidates, SpawnContext context, SpecifierActions specifierActions,
                                                      uint64_t sequence) {
    if (!Entity::World.Has<VoiceMagicSpellActiveComponent>()) Entity::World.Add(VoiceMagicSpellActiveComponent{});
    const float defaultCost = context.OverrideCost.value_or(1.0f);

    // Objects in the player's grip take up budget that this command cannot use, so they are added
    // up first. Free objects are left out.
    float heldCost = 0.0f;
    for (const Entity entity : Registry<SummonedObjectComponent>::GetEntities())
        if (IsInteractedWith(entity) && !entity.Get<SummonedObjectComponent>().WasFree) heldCost += SummoningCostOf(entity, 1.0f);

    // Each object is drawn on its own, so a random action gives every object its own pick.
    std::vector<SpawnActionPtr> prepared;
    int32_t amountToBeSummoned = 0;
    float sum = 0.0f;
    for (int32_t i = 0; i < context.TotalCount; ++i) {
        const SpawnActionPtr candidate = Common::GetWeightedRandom(candidates);
        if (candidate == nullptr) break;
        SpawnActionPtr action = candidate->Prepare();
        float cost = action->GetCost(context);
        // An action that costs nothing by itself, such as a transformation, still counts as 1
        // here, so a large spoken number cannot run on without limit. An explicit override of 0 is
        // left at 0.
        if (cost == 0.0f && !context.OverrideCost) cost = 1.0f;
        prepared.push_back(std::move(action));
        sum += cost;
        // Suppose the budget were 10, with 3 held and objects of cost 2: the totals 5, 7 and 9
        // fit, 11 does not, and the event reports 3. The object that went over is already in the
        // prepared list but not in the amount.
        if (heldCost + sum <= MaxCostOfSummonedObjects) {
            ++amountToBeSummoned;
        } else {
            EntityEvents::Invoke(::Verrin::Voice::SummoningClampedEvent{amountToBeSummoned});
            break;
        }
    }
    // Reached when the very first draw gave no action.
    if (prepared.empty()) {
        Entity::World.Remove<VoiceMagicSpellActiveComponent>();
        EndSequence(sequence);
        co_return;
    }

    // The first object is spawned even when it alone goes over the budget and the amount is 0; the
    // loop below then makes room for it.
    const Entity first = prepared.front()->Spawn(context);
    float scale = 1.0f;
    ::Verrin::Entities::Components::ScaleComponent scaleComponent;
    // The first object's scale stands for the whole group: it sizes the effects and enters the
    // placing of later objects.
    if (!first.IsNull() && first.TryGet(scaleComponent) && scaleComponent.Scale > 0.0f) scale = scaleComponent.Scale;
    // A new seed sends each sequence along a different path through the noise.
    _randomSeed = Engine::Random::Range(0.0f, 9999.0f);
    if (!first.IsNull()) {
        ::Verrin::Entities::Components::SingletonComponent::SetAsSingleton(first, VoiceContextEntityComponent{});
        // A lone object sounds at normal pitch; a group starts at the bottom of the range and
        // climbs.
        AfterSpawn(first, defaultCost, specifierActions, scale, true, amountToBeSummoned <= 1 ? 1.0f : _pitchAudioCurvedRange.min, 1.0f);
    }
    ++context.CurrentCount;
    // Yields after each removal, so a large clean-up is spread out. The break is needed because
    // the method returns false when there is nothing to remove or when the corrected tally already
    // fits.
    while (_currentCostOfSummonedObjects > MaxCostOfSummonedObjects) {
        if (!DespawnOldestUnusedPrefab()) break;
        co_yield nullptr;
    }
    if (amountToBeSummoned > 1) {
        auto nearby = ::Verrin::Voice::NearbyMatchingEntities::Create(4);
        if (!first.IsNull()) ::Verrin::Entities::Components::SingletonComponent::SetAsSingleton(first, nearby);
        const float timeOfStart = Common::VerrinTime::time();
        int32_t count = 1;
        // The amount is never larger than the prepared list, which keeps the index below in range.
        while (context.CurrentCount < amountToBeSummoned) {
            co_yield Engine::WaitForSeconds{Engine::Random::Range(_spawnRange.min, _spawnRange.max)};
            // Worked out after the wait, so the place follows where the head is now and not where
            // it was at the command.
            context.SpawnPositionGuess = FindRandomSpawnPos(Common::VerrinTime::time() - timeOfStart, scale);
            const Entity entity = prepared[static_cast<std::size_t>(context.CurrentCount)]->Spawn(context);
            ++count;
            if (!entity.IsNull()) {
                // Of four objects the second gets 2 / 4 = 0.5 and the last 1, so the pitch reaches
                // the top of its range with the last one.
                const float position = static_cast<float>(count) / static_cast<float>(amountToBeSummoned);
                const float x = _audioVolumeCurvedRange.Lerp(static_cast<float>(count) / 10.0f);
                const float t = _audioVolumeCurvedRange.min == _audioVolumeCurvedRange.max
                                    ? 0.0f
                                    : std::clamp((x - _audioVolumeCurvedRange.max) / (_audioVolumeCurvedRange.min - _audioVolumeCurvedRange.max),
                                                 0.0f, 1.0f);
                AfterSpawn(entity, defaultCost, specifierActions, scale, false, _pitchAudioCurvedRange.Lerp(position),
                           _audioVolumeCurvedRange.Lerp(t));
                nearby.Entities.push_back(entity);
                // The list is set again after each addition, but only while the first entity still
                // carries it, so a list removed in the meantime is not brought back.
                if (!first.IsNull() && first.Has<::Verrin::Voice::NearbyMatchingEntities>())
                    ::Verrin::Entities::Components::SingletonComponent::SetAsSingleton(first, nearby);
            }
            // Counted even when no entity came back; otherwise an action without an entity would
            // keep the loop from ending.
            ++context.CurrentCount;
            while (_currentCostOfSummonedObjects > MaxCostOfSummonedObjects) {
                if (!DespawnOldestUnusedPrefab()) break;
                co_yield nullptr;
            }
        }
    }
    Entity::World.Remove<VoiceMagicSpellActiveComponent>();
    EndSequence(sequence);
}

// Does the set-up that follows a spawn: the summoned mark, hover or hand, the cost tally, effect,
// sound and the specifier actions. The entity must not be null, so callers test it first. A
// default cost of 0 marks the object as free.
void VoiceSummoningHandler::AfterSpawn(Entity entity, float defaultCost, const SpecifierActions& specifierActions, float scale,
                                       bool primary, float pitch, float volume) {
    entity.AddOrReplace(SummonedObjectComponent{Common::VerrinTime::time(), defaultCost == 0.0f});
    HoverOrHand(entity);
    // Free objects add nothing, in line with DespawnOldestUnusedPrefab, which leaves them out of
    // its sum.
    _currentCostOfSummonedObjects += defaultCost == 0.0f ? 0.0f : SummoningCostOf(entity, defaultCost);
    Engine::Transform* transform = ::Verrin::Entities::Components::GetTransform(entity);
    // Moves the first enemy of a command further from the player. This comes before the effect and
    // the sound, so both appear at the new place.
    if (primary && transform != nullptr && entity.Has<::WildWeave::EnemyComponent>() && _userInfo != nullptr && _userInfo->Head() != nullptr)
        transform->SetPosition(transform->position() + Common::Flattened(_userInfo->Head()->Transform().forward()) * EnemyExtraDistance);
    const Common::Prefab& effect = primary ? _summoningEffectPrimary : _summoningEffectSecondary;
    if (effect && transform != nullptr) {
        // Both effects take the rotation authored on the primary one.
        const Engine::SceneObject* authored = _summoningEffectPrimary ? _summoningEffectPrimary.GameObject() : effect.GameObject();
        ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(effect)
            .WithParent(transform)
            .WithLocalScale(scale)
            .WithLocalRotation(authored->transform().localRotation())
            .SpawnedBy(_userEntities != nullptr ? _userEntities->User : Entity::Null)
            .DelayedDestroy(EffectSeconds, true);
    }
    if (Audio::AudioAsset* audio = _summoningAudio.Get(); audio != nullptr && transform != nullptr)
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio)
            .WithPosition(transform->position())
            .WithPitchMultiplier(pitch)
            .WithVolumeMultiplier(volume)
            .SpawnedBy(entity);
    // Run last, so the specifiers act on an entity that is already marked, counted and placed.
    for (const auto& action : specifierActions) action->ExecuteAction(entity);
}

// Puts a new object into a hand when one is ready, or else asks for it to float for a while.
// Objects that should not hover, or that have no transform or no grabbable part, are left as they
// were placed.
void VoiceSummoningHandler::HoverOrHand(Entity entity) {
    bool hover = true;
    HoverOnSummonEntityComponent mark;
    // An entity without the mark is treated as hovering. The mark is removed as soon as it is
    // read, as it is meant for this one decision.
    if (entity.TryGet(mark)) {
        hover = mark.ShouldHover;
        entity.Remove<HoverOnSummonEntityComponent>();
    }
    if (!hover) return;
    Engine::Transform* transform = ::Verrin::Entities::Components::GetTransform(entity);
    if (transform == nullptr) return;
    auto* grabbable = transform->sceneObject().GetComponentInChildren<Interaction::Interactables::Grabbable>();
    if (grabbable == nullptr) return;
    // Only a grabbable with a chosen grab offset goes into a hand; others go straight to floating.
    if (grabbable->ChosenGrabOffsetAttribute() != nullptr && _userInfo != nullptr && _userInfo->Head() != nullptr) {
        const Engine::Vector3 head = _userInfo->Head()->Transform().position();
        Interaction::Handlers::IGrabHandler* left = _userInfo->LeftHand() != nullptr ? _userInfo->LeftHand()->GrabHandler() : nullptr;
        Interaction::Handlers::IGrabHandler* right = _userInfo->RightHand() != nullptr ? _userInfo->RightHand()->GrabHandler() : nullptr;
        const float leftScore = GrabHandScore(left, head);
        const float rightScore = GrabHandScore(right, head);
        // The hand nearer the head wins: 0.3 m scores 0.7 and beats 0.5 m with 0.5. Equal scores
        // go to the right hand, and two zeros mean no hand.
        Interaction::Handlers::IGrabHandler* hand = leftScore == 0.0f && rightScore == 0.0f ? nullptr : (leftScore > rightScore ? left : right);
        // If the chosen hand is already holding something, the object floats; the other hand is
        // not tried.
        if (hand != nullptr && !hand->IsGrabbing()) {
            hand->ForceStartGrab(*grabbable);
            return;
        }
    }
    // The key marks the float request as this handler's, so the delayed removal withdraws the same
    // request. The lambda captures key and entity by value because it runs after this method has
    // returned.
    const ::Verrin::Entities::ObjectKey key(this);
    entity.WantToAdd<::Verrin::Entities::Components::MakeFloatableComponent>(key);
    Common::DelayedInvoke::DelayedUnscaledIgnorePause(
        Engine::Action::FromLambda(this, [entity, key] { entity.WantToRemove<::Verrin::Entities::Components::MakeFloatableComponent>(key); }),
        HoverRequestSeconds);
}

// Finds the next object's place in front of the head. Two noise tracks drift with the elapsed
// time, so neighbouring objects get related angles instead of a scatter. Returns zero when the
// head is gone.
Engine::Vector3 VoiceSummoningHandler::FindRandomSpawnPos(float elapsed, float scale) const {
    // A larger scale moves faster through the noise, which spreads big objects further apart.
    const float f = _perlinNoiseFrequencyForPositioning * scale;
    // The clamp holds the angles below within the maximum, whatever the noise returns.
    const float v1 = std::clamp(Engine::Mathf::PerlinNoise(_randomSeed + f * elapsed, 0.0f), 0.0f, 1.0f);
    const float v2 = std::clamp(Engine::Mathf::PerlinNoise(0.0f, f * elapsed + _randomSeed), 0.0f, 1.0f);
    // Maps 0 to 1 onto minus to plus the maximum: with a maximum of 40 degrees, 0.5 gives 0 and
    // 0.75 gives 20.
    const float a1 = (2.0f * v1 - 1.0f) * _maxAngle;
    const float a2 = (2.0f * v2 - 1.0f) * _maxAngle;
    const Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head == nullptr) return Engine::Vector3::zero();
    Engine::Vector3 d = head->Transform().forward() * (_userInfo->Scale() * 0.6f);
    d = Engine::Quaternion::AngleAxis(a2, Engine::Vector3::up()) * (Engine::Quaternion::AngleAxis(a1, Engine::Vector3::right()) * d);
    // Varies the distance by a factor between 0.6 and 1.6, so the objects do not all lie on one
    // sphere around the head.
    float m = Engine::Random::value() + 0.6f;
    if (f > _summonedObjectScaleRange.min) {
        const float at = Common::InverseLerp(_summonedObjectScaleRange, f);
        if (at > 0.0f) m /= at;
    }
    return head->Transform().position() + d * m;
}

float VoiceSummoningHandler::UntouchedTime(Entity entity) const {
    if (IsInteractedWith(entity)) return 0.0f;
    const auto ended = _interactionEnded.find(entity.ID);
    // An object with no recorded release counts as idle for ever, so it passes the idle test
    // straight away.
    if (ended == _interactionEnded.end()) return std::numeric_limits<float>::infinity();
    return Common::VerrinTime::time() - ended->second;
}

// Removes one counted object and returns true, or returns false when there is nothing to remove or
// the tally was merely out of date. Objects left alone for a while go first, the oldest before the
// rest; failing that, the best of the others is taken.
bool VoiceSummoningHandler::DespawnOldestUnusedPrefab() {
    std::vector<Entity> listed;
    float sum = 0.0f;
    for (const Entity entity : Registry<SummonedObjectComponent>::GetEntities()) {
        if (entity.Get<SummonedObjectComponent>().WasFree) continue;
        listed.push_back(entity);
        sum += SummoningCostOf(entity, 1.0f);
    }
    // Summoned objects can also vanish by other means, which leaves the tally too high. The sum
    // over the live ones replaces it, and if that is below the budget nothing has to go: with a
    // budget of 10, a tally of 12 and a live sum of 9 end here.
    if (!ApproximatelyEqual(_currentCostOfSummonedObjects, sum)) {
        _currentCostOfSummonedObjects = sum;
        if (sum < MaxCostOfSummonedObjects) return false;
    }
    if (listed.empty()) return false;
    const float now = Common::VerrinTime::time();
    Entity pick;
    float pickSpawned = std::numeric_limits<float>::max();
    float pickUntouched = 0.0f;
    std::vector<std::pair<Entity, float>> untouched;
    for (const Entity entity : listed) {
        const float spawned = entity.Get<SummonedObjectComponent>().TimeWhenSpawned;
        const float idle = UntouchedTime(entity);
        // The age test spares objects made within the last second, which would otherwise qualify
        // at once for never having been touched.
        if (idle > _notInteractedWithRecentlyTimer && now - spawned > 1.0f) untouched.emplace_back(entity, spawned);
        // Kept as a fallback: a new pick must be older than the present one, idle for at least as
        // long, and neither held nor in use.
        if (spawned < pickSpawned && idle >= pickUntouched && !IsInteractedWith(entity) &&
            !entity.Has<::WildWeave::IsBeingUsedComponent>()) {
            pick = entity;
            pickSpawned = spawned;
            pickUntouched = idle;
        }
    }
    Entity victim;
    if (!untouched.empty()) {
        float earliest = std::numeric_limits<float>::max();
        for (const auto& [entity, spawned] : untouched) earliest = std::min(earliest, spawned);
        // Objects spawned within 0.01 s of the earliest count as equally old, and the last one
        // listed goes: with times 5.000, 5.004 and 9 it is the one at 5.004.
        for (const auto& [entity, spawned] : untouched)
            if (spawned - earliest <= 0.01f) victim = entity;
    } else {
        // When no object qualifies, the first listed one is taken, so the call still frees some
        // budget.
        victim = pick.IsNull() ? listed.front() : pick;
    }
    _currentCostOfSummonedObjects -= SummoningCostOf(victim, 1.0f);
    // Taken off the registry by hand, so the next call does not list this entity again, however
    // long the destruction takes.
    victim.Remove<SummonedObjectComponent>();
    // The effect is made before the entity is destroyed, because it needs the entity's position.
    if (_despawnEffect)
        if (Engine::Transform* transform = ::Verrin::Entities::Components::GetTransform(victim))
            ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_despawnEffect)
                .WithPosition(transform->position())
                .SpawnedBy(victim)
                .DelayedDestroy(EffectSeconds, true);
    victim.Destroy();
    return true;
}

} // namespace Verrin::WildWeave::Voice
