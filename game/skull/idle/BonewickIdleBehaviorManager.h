#pragma once
// Decides when the skull is bored and which of the offered idle behaviours runs. On the skull's object
// (which has the entity proxy).
//
// On Start it draws a bored duration from _boredDurationRequiredRange and a cooldown from _cooldownRange.
// Then every frame, with the game's pause-free unscaled delta (0 while paused): while cooling down it
// only counts the cooldown down; otherwise it reads the entity's EntityEmotionComponent (none: nothing
// happens) and, with an arousal above _maxArousalToBeBored, resets the bored time to 0, else adds the
// delta to it. Once the bored time passes the bored duration it triggers: the bored time goes back to 0,
// a new cooldown and a new bored duration are drawn, and when behaviours are offered one is chosen by
// weight (a single one whatever its weight) and triggered. Whether the skull is talking is not looked
// at: the behaviours' lines go through its speech gate.
//
// The offered list holds each behaviour at most once, by identity: enabling one already offered keeps
// its first weight. A behaviour is kept as a checked reference; one that is gone is dropped before the
// choice. Without an entity proxy it logs once at Awake and never triggers. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneComponent.h"
#include "game/skull/idle/IIdleBehavior.h"
#include "packages/common/collections/WeightedItem.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class BonewickIdleBehaviorManager final : public Engine::SceneComponent {
public:
    using Entry = Verrin::Common::WeightedItem<Engine::Ref<IIdleBehavior>>;

    BonewickIdleBehaviorManager();
    static void CopyFields(const BonewickIdleBehaviorManager& from, BonewickIdleBehaviorManager& to);

    // Offers the behaviour with that weight unless it is offered already.
    void EnableIdleBehavior(Engine::Ref<IIdleBehavior> behavior, float weight);
    // Withdraws the behaviour; nothing when it is not offered.
    void DisableIdleBehavior(const Engine::Ref<IIdleBehavior>& behavior);

    // The run-time state, for the world's readers and tests.
    const std::vector<Entry>& EnabledIdleBehaviors() const noexcept { return _enabledIdleBehaviors; }
    bool IsOffered(const Engine::Ref<IIdleBehavior>& behavior) const;
    bool IsCoolingDown() const noexcept { return _cooldown > 0.0f; }
    float Cooldown() const noexcept { return _cooldown; }
    float TimeSpentBored() const noexcept { return _timeSpentBored; }
    float BoredDurationRequired() const noexcept { return _boredDurationRequired; }
    // How many times boredom came to a trigger, with or without a behaviour to run.
    int32_t Triggers() const noexcept { return _triggers; }
    Verrin::Entities::Entity entity() const noexcept { return _entity; }

    // Editor data.
    Verrin::Common::Range _boredDurationRequiredRange{6.0f, 10.0f};
    Verrin::Common::Range _cooldownRange{25.0f, 45.0f};
    float _maxArousalToBeBored = 0.05f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void TryTriggerIdleBehavior();

    Verrin::Entities::Entity _entity;
    float _boredDurationRequired = 0.0f;
    float _cooldown = 0.0f;
    float _timeSpentBored = 0.0f;
    std::vector<Entry> _enabledIdleBehaviors;
    int32_t _triggers = 0;
};

} // namespace WildWeave
