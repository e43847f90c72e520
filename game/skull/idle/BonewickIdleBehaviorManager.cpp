/*
 * Turns a stretch of low arousal into one triggered idle behaviour. Update alternates between a
 * cooldown and a count of bored time, and TryTriggerIdleBehavior ends that count, draws new times
 * and picks from the offered list. Behaviours enter and leave the list through EnableIdleBehavior
 * and DisableIdleBehavior, matched by identity key, and may do so even while one of them is
 * running.
 */
#include "game/skull/idle/BonewickIdleBehaviorManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/EntityEmotion.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

BonewickIdleBehaviorManager::BonewickIdleBehaviorManager() {
    // A function-local static, so the type is registered once, when the first instance is
    // constructed.
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickIdleBehaviorManager>(&BonewickIdleBehaviorManager::CopyFields), true);
    (void)registered;
}

// Copies the editor data only; a copy keeps its own timers, offers and trigger count.
void BonewickIdleBehaviorManager::CopyFields(const BonewickIdleBehaviorManager& from, BonewickIdleBehaviorManager& to) {
    to._boredDurationRequiredRange = from._boredDurationRequiredRange;
    to._cooldownRange = from._cooldownRange;
    to._maxArousalToBeBored = from._maxArousalToBeBored;
}

void BonewickIdleBehaviorManager::EnableIdleBehavior(Engine::Ref<IIdleBehavior> behavior, float weight) {
    // A null reference or a behaviour already in the list is ignored, so to change a weight the
    // behaviour must be withdrawn first.
    if (behavior.Get() == nullptr || IsOffered(behavior)) return;
    _enabledIdleBehaviors.emplace_back(std::move(behavior), weight);
}

void BonewickIdleBehaviorManager::DisableIdleBehavior(const Engine::Ref<IIdleBehavior>& behavior) {
    const uint64_t key = behavior.IdentityKey();
    std::erase_if(_enabledIdleBehaviors, [key](const Entry& entry) { return entry.Item().IdentityKey() == key; });
}

bool BonewickIdleBehaviorManager::IsOffered(const Engine::Ref<IIdleBehavior>& behavior) const {
    const uint64_t key = behavior.IdentityKey();
    return std::any_of(_enabledIdleBehaviors.begin(), _enabledIdleBehaviors.end(),
                       [key](const Entry& entry) { return entry.Item().IdentityKey() == key; });
}

void BonewickIdleBehaviorManager::Awake() {
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The idle behaviour manager on '" + sceneObject().name() +
                               "' has no entity proxy on its object; the skull will not idle.",
                           this);
}

void BonewickIdleBehaviorManager::Start() {
    // Until these draws both times are 0, so an Update before them would trigger almost at once in
    // a calm skull.
    _boredDurationRequired = Verrin::Common::GetRandom(_boredDurationRequiredRange);
    _cooldown = Verrin::Common::GetRandom(_cooldownRange);
}

void BonewickIdleBehaviorManager::Update() {
    const float dt = Verrin::Common::VerrinTime::unscaledDeltaTime().Value;
    // The frame that ends the cooldown still returns: with 0.01 s left and a delta of 0.016 s it
    // falls to -0.006, and boredom counts from the next frame.
    if (_cooldown > 0.0f) {
        _cooldown -= dt;
        return;
    }
    EntityEmotionComponent emotion;
    if (_entity.IsNull() || !_entity.TryGet(emotion)) return;
    if (emotion.Arousal > _maxArousalToBeBored) {
        _timeSpentBored = 0.0f;
        return;
    }
    _timeSpentBored += dt;
    if (_timeSpentBored > _boredDurationRequired) TryTriggerIdleBehavior();
}

void BonewickIdleBehaviorManager::TryTriggerIdleBehavior() {
    // The timers are renewed before the list is looked at, so a trigger with nothing offered also
    // costs a full cooldown instead of retrying every frame.
    _timeSpentBored = 0.0f;
    _cooldown = Verrin::Common::GetRandom(_cooldownRange);
    _boredDurationRequired = Verrin::Common::GetRandom(_boredDurationRequiredRange);
    ++_triggers;
    // Dropped before the empty check, so that a list of gone behaviours counts as empty and none
    // of them takes a share of the weights.
    std::erase_if(_enabledIdleBehaviors, [](const Entry& entry) { return entry.Item().Get() == nullptr; });
    if (_enabledIdleBehaviors.empty()) return;
    // A copy: the behaviour may withdraw itself (or others) while it runs.
    const Engine::Ref<IIdleBehavior> chosen = Verrin::Common::GetWeightedRandom(_enabledIdleBehaviors);
    if (IIdleBehavior* behavior = chosen.Get()) behavior->TriggerIdleBehavior();
}

} // namespace WildWeave
