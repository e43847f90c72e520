/*
 * Answers a later spawn of the skull by looking at the marks a rocket left on the scene entity.
 * OnSpawned picks the launch branch or the explosion branch, and both go through SayLater for the
 * voice line; the explosion branch also queues a decal blit. A handled mark is removed before the
 * event is consumed, so one rocket gives one reaction. The two delayed invokes hold lambdas that
 * use this object, which is why OnDestroy cancels them.
 */
#include "game/skull/courtyard-reactions/BonewickRocketRespawnReaction.h"

#include "engine/scene/ComponentTypes.h"
#include "game/skull/courtyard-reactions/RocketReturnComponents.h"
#include "game/skull/reactions/ReactionLine.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

// The function-local static makes the type registration run once, on the first construction,
// however many instances follow.
BonewickRocketRespawnReaction::BonewickRocketRespawnReaction() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickRocketRespawnReaction>(&BonewickRocketRespawnReaction::CopyFields), true);
    (void)registered;
}

// Copies the four tunables and nothing else: the wired references, the subscription and the
// pending invokes stay with each instance. A new tunable has to be added here and in the field
// table.
void BonewickRocketRespawnReaction::CopyFields(const BonewickRocketRespawnReaction& from, BonewickRocketRespawnReaction& to) {
    to._delayUntilReaction = from._delayUntilReaction;
    to._respawnAfterExplosionAudio = from._respawnAfterExplosionAudio;
    to._successReturnAudios = from._successReturnAudios;
    to._burnDecals = from._burnDecals;
}

void BonewickRocketRespawnReaction::OnEnable() {
    if (!_subscribed.IsNull() || _entity.IsNull()) return;
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::Implement<&BonewickRocketRespawnReaction::OnSpawned>(_entity, this, Order);
}

void BonewickRocketRespawnReaction::OnDisable() {
    if (_subscribed.IsNull()) return;
    // Unsubscribes from the entity remembered at subscription time, so the pair matches even if
    // _entity has changed since.
    EntityEventListenerDelegateExtensions::Unimplement<&BonewickRocketRespawnReaction::OnSpawned>(_subscribed, this);
    _subscribed = Entity::Null;
}

void BonewickRocketRespawnReaction::OnDestroy() {
    _line.Cancel();
    _scorch.Cancel();
}

void BonewickRocketRespawnReaction::SayLater(Engine::Handle<Verrin::Audio::AudioAsset> line) {
    // One line can be pending at a time: a second spawn within the delay replaces the first line
    // and restarts the wait.
    _line.Cancel();
    _line = Verrin::Common::DelayedInvoke::DelayUnscaled(
        Engine::Action::FromLambda(this, [this, line] { ReactionLine::Say(_entity, line.Get()); }), _delayUntilReaction);
}

void BonewickRocketRespawnReaction::OnSpawned(BonewickCourtyardSpawnEvent& spawned) {
    if (spawned.InitialSpawnAfterSceneLoad) return;
    const Entity scene = Entity::Scene();
    if (scene.IsNull()) return;
    BonewickHadSuccessfulRocketLaunchComponent launch;
    if (scene.TryGet(launch, true)) {
        // The first match wins: with entries for rockets 0, 2 and 2 and a launch of rocket 2, the
        // second entry is said and the third is never reached.
        for (const SuccessReturnAudio& audio : _successReturnAudios)
            if (audio.RocketIndex == launch.RocketIndex) {
                SayLater(audio.RespawnAudio);
                break;
            }
        scene.Remove<BonewickHadSuccessfulRocketLaunchComponent>();
        Verrin::Entities::Events::EntityEvents::ConsumeEvent();
        // Returning here leaves an explosion mark in place if both exist, so it is handled at a
        // later spawn.
        return;
    }
    if (!scene.Has<BonewickExplodedInRocketComponent>()) return;
    SayLater(_respawnAfterExplosionAudio);
    const Engine::Handle<Engine::Material> decal = Verrin::Common::RandomUtil::GetRandom(_burnDecals);
    if (decal.Get() != nullptr) {
        _scorch.Cancel();
        // The renderer and the material are looked up again inside the lambda, since either may be
        // gone by the next frame.
        _scorch = Verrin::Common::DelayedInvoke::DelayTillNextFrame(Engine::Action::FromLambda(this, [this, decal] {
            if (auto* renderer = _litDecalRenderer.Get(); renderer != nullptr && decal.Get() != nullptr)
                renderer->FullBlit(decal.Get(), 0, nullptr);
        }));
    }
    scene.Remove<BonewickExplodedInRocketComponent>();
    Verrin::Entities::Events::EntityEvents::ConsumeEvent();
}

} // namespace WildWeave
