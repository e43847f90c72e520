#pragma once
// "summon three red balls": carries out MakeThisAppearVoiceEvent by summoning the summonable things
// whose labels match best, one after another in front of the player, within a budget of
// MaxCostOfSummonedObjects; also summons a given template for other game code (IVoiceSummoningHandler).
//
// Created (first wake): builds the summonable list from the first template collection whose platform
// mask includes the current platform (a template without an entity proxy or without Labels is logged
// and left out), then the authored labelled spawnables; registers their labels, singular and plural, as
// labels of the grammar; maps the specifier words to their actions and registers them as specifier
// words of the grammar. Pooled templates are prewarmed.
//
// While enabled: implements MakeThisAppearVoiceEvent (During band, order 0, every target), observes
// MakeStopVoiceEvent (After band, order 0) and records when entities stop being interacted with.
//
// A command: no label rejects it. The label (none when it is one of the common words for any thing)
// and the spoken specifiers score each summonable thing (label weight, plus each matching specifier's
// weight); every thing within 0.5 of the best stays, weighted by score times its own weight. Nothing
// found in the spoken number tries the singular; a plural label without a number asks for 2 to 5. A
// spoken number replaces the count; a count below 1 accepts and summons nothing. Candidates whose weights
// sum to 0 (forbidden here) show the first one's message, else _cantSummonHereText, as a subtitle for
// 5 s and reject. An accepted command stops the running voice sequence, starts its own, raises
// SuccessfulVoiceEvent untargeted and is consumed; a rejected one raises nothing.
//
// A sequence: counts what held summoned objects cost, draws each object on its own (a random action
// picks per object) until the budget would be passed (SummoningClampedEvent untargeted with the
// number that fit; the first object still comes), then places the objects with a pause of _spawnRange
// seconds between two, each drifting within _maxAngle of the view. Each object gets SummonedObjectComponent,
// hovers (MakeFloatableComponent for 4 s) or goes into a free grabbing hand, gets the effect and sound,
// and the actions of the command's own specifiers (a direct summon has none). The first is the voice
// context entity and holds the others as NearbyMatchingEntities; an enemy first object goes 1.5 m
// further. While the running cost is above the budget the oldest untouched summoned object is destroyed,
// one per frame. VoiceMagicSpellActiveComponent is on the world entity while a sequence runs. A sequence
// is forgotten when it ends.
//
// A stop while a voice or direct sequence is stored stops and forgets it, raises SuccessfulVoiceEvent
// and takes VoiceMagicSpellActiveComponent off the world entity; otherwise it does nothing.
//
// Injected (optional): IUserInfo (no head: commands are rejected with a warning), UserEntities,
// ISubtitles. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/voice/MakeThisAppearVoiceEvent.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/handlers/MakeStopVoiceEvent.h"
#include "game/voice/summoning/SpawnActions.h"
#include "game/voice/summoning/SpecifierActions.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/collections/WeightedItem.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/ui/ISubtitles.h"
#include "packages/voice/IVoiceSummoningHandler.h"
#include "packages/voice/LabelsAsset.h"

namespace Verrin::WildWeave::Voice {

using SpawnActionPtr = std::shared_ptr<ISpawnAction>;
using LabelWords = std::vector<Common::WeightedItem<std::string>>;

// One summonable thing: its words (inherited ones included, read when the list is built), its weight
// and what it spawns.
struct LabeledSpawnAction {
    LabelWords Labels;
    LabelWords Specifiers;
    float Weight = 1.0f;
    SpawnActionPtr SpawnAction;
};

// A summonable thing authored on the handler: a label asset, a weight and any spawn action.
struct LabeledSpawnable {
    Engine::Handle<::Verrin::Voice::LabelsAsset> _labelsAsset;
    float _weight = 1.0f;
    SpawnActionPtr _spawnAction;
};

struct DisallowedPrefabCollections {
    std::vector<Common::Prefab> TargetCollection;
    std::string Message;
};

struct SummonablePrefabCollectionMask {
    std::vector<Common::WeightedItem<Common::Prefab>> PrefabWeightedCollection;
    ::Verrin::WildWeave::PlatformMask PlatformMask;
    std::vector<::Verrin::WildWeave::Voice::DisallowedPrefabCollections> DisallowedPrefabCollections;
};

class VoiceSummoningHandler : public Engine::SceneComponent,
                              public Engine::IInjectableComponent,
                              public ::Verrin::Voice::IVoiceSummoningHandler {
public:
    static constexpr float MaxCostOfSummonedObjects = 10.0f;
    static constexpr float CantSummonTextDuration = 5.0f;
    static constexpr float HoverRequestSeconds = 4.0f;
    static constexpr float EffectSeconds = 2.0f;
    static constexpr float EnemyExtraDistance = 1.5f;

    VoiceSummoningHandler();
    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~VoiceSummoningHandler() override;
    static void CopyFields(const VoiceSummoningHandler& from, VoiceSummoningHandler& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetServices(std::shared_ptr<Scene::User::IUserInfo> userInfo, std::shared_ptr<::Verrin::Entities::UserEntities> userEntities,
                     Engine::Ref<UI::ISubtitles> subtitles) {
        _userInfo = std::move(userInfo);
        _userEntities = std::move(userEntities);
        _subtitles = std::move(subtitles);
    }

    // Editor data (read when the component is created).
    CommonWords _commonWords;
    Common::Range _spawnRange{0.5f, 0.75f};
    std::vector<SummonablePrefabCollectionMask> _spawnablePrefabCollection;
    std::vector<LabeledSpawnable> _labeledSpawnables;
    std::vector<SpecifierComponent> _specifierComponents;
    std::string _cantSummonHereText;
    int32_t _maxAmountToBePrewarmed = 0;
    float _notInteractedWithRecentlyTimer = 0.0f;
    float _maxAngle = 30.0f;
    float _perlinNoiseFrequencyForPositioning = 1.0f;
    Common::Prefab _summoningEffectPrimary;
    Common::Prefab _summoningEffectSecondary;
    Common::Prefab _despawnEffect;
    Common::Range _summonedObjectScaleRange{3.0f, 6.0f};
    Engine::Handle<Audio::AudioAsset> _summoningAudio;
    Common::CurvedRange _pitchAudioCurvedRange{1.0f, 1.0f};
    Common::CurvedRange _audioVolumeCurvedRange{1.0f, 1.0f};

    // IVoiceSummoningHandler: one object of the template now, beside any running sequence, with no
    // specifier actions; an override cost of 0 makes it free.
    void SpawnPrefab(const Common::Prefab& prefabToSpawn, std::optional<float> overrideCost = std::nullopt) override;
    // Stops and forgets the stored sequence, raising nothing.
    void StopSummoningRoutine();

    // Built on waking: empty before, see SummonablesBuilt.
    const std::vector<LabeledSpawnAction>& LabeledSpawnActions() const noexcept { return _labeledSpawnActions; }
    bool SummonablesBuilt() const noexcept { return _built; }
    const std::vector<SpecifierComponent>& SpecifierComponents() const noexcept { return _specifierComponents; }
    float CurrentCostOfSummonedObjects() const noexcept { return _currentCostOfSummonedObjects; }
    // A sequence is stored (begun and neither ended nor stopped).
    bool HasStoredSequence() const noexcept { return !_storedSequence.IsNull(); }

    // The matching of a command: spawn actions with weight score x the thing's weight, in list order.
    std::vector<Common::WeightedItem<SpawnActionPtr>> GetWeightedMatchingSpawnActions(const std::optional<std::string>& searchWord,
                                                                                      const std::vector<std::string>& specifiers) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Candidates = std::vector<Common::WeightedItem<SpawnActionPtr>>;
    using SpecifierActions = std::vector<std::shared_ptr<SpecifierAction>>;

    void BuildSummonables();
    void OnMakeThisAppearVoiceEvent(MakeThisAppearVoiceEvent& voiceEvent, ::Verrin::Entities::Entity target,
                                    ::Verrin::Entities::Entity source);
    void OnMakeStopVoiceEvent(MakeStopVoiceEvent& voiceEvent, ::Verrin::Entities::Entity target, ::Verrin::Entities::Entity source);
    void OnInteractionRemoved(::Verrin::Entities::Events::EntityComponentRemovedEvent<::WildWeave::IsBeingInteractedWithComponent>& e,
                              ::Verrin::Entities::Entity target);

    bool TryMakeSpawnContext(int32_t count, std::optional<float> overrideCost, SpawnContext& context) const;
    void BeginSequence(Candidates candidates, SpawnContext context, SpecifierActions specifierActions);
    Engine::Routine MakeThisRoutine(Candidates candidates, SpawnContext context, SpecifierActions specifierActions, uint64_t sequence);
    void AfterSpawn(::Verrin::Entities::Entity entity, float defaultCost, const SpecifierActions& specifierActions, float scale,
                    bool primary, float pitch, float volume);
    void HoverOrHand(::Verrin::Entities::Entity entity);
    Engine::Vector3 FindRandomSpawnPos(float elapsed, float scale) const;
    bool DespawnOldestUnusedPrefab();
    float UntouchedTime(::Verrin::Entities::Entity entity) const;
    void EndSequence(uint64_t sequence);

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<::Verrin::Entities::UserEntities> _userEntities;
    Engine::Ref<UI::ISubtitles> _subtitles;

    std::vector<LabeledSpawnAction> _labeledSpawnActions;
    std::unordered_map<std::string, std::shared_ptr<SpecifierAction>> _specifierComponentMap;
    std::unordered_map<const ISpawnAction*, std::string> _preventedSpawnActions;
    std::vector<DisallowedPrefabCollections> _disallowedPrefabCollections;
    float _currentCostOfSummonedObjects = 0.0f;
    float _randomSeed = 0.0f;
    // Game time at which each entity (by id) last stopped being interacted with.
    std::unordered_map<uint64_t, float> _interactionEnded;
    Engine::Routine _storedSequence;
    uint64_t _storedSequenceId = 0;
    uint64_t _nextSequenceId = 0;
    bool _built = false;
    bool _listening = false;
};

} // namespace Verrin::WildWeave::Voice
