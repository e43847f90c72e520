/*
 * Ties two effects to one component on the skull's entity: a mixer snapshot and an override on the
 * gaze point. Awake must run first, since it resolves the entity and both snapshots that the other
 * methods use; OnEnable then subscribes, and the two event methods do the switching. OnDisable
 * unsubscribes and takes the override off again. _subscribed and _gazeOverride record what is in
 * place, so a repeated enable or disable returns early and a repeated add does not stack a second
 * override.
 */
#include "game/skull/BonewickPlaybackEffectHandler.h"

#include <utility>

#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

BonewickPlaybackEffectHandler::BonewickPlaybackEffectHandler() {
    // The local static registers the type once, at the first construction; the comma expression
    // turns that call into a value to initialise it with.
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickPlaybackEffectHandler>(&BonewickPlaybackEffectHandler::CopyFields), true);
    (void)registered;
}

// Carries over the settings only. The entity, the snapshot handles, the override and the
// subscription belong to one instance, and the copy gets its own from Awake and OnEnable.
void BonewickPlaybackEffectHandler::CopyFields(const BonewickPlaybackEffectHandler& from, BonewickPlaybackEffectHandler& to) {
    to._audioMixer = from._audioMixer;
    to._defaultSnapshotName = from._defaultSnapshotName;
    to._effectSnapshotName = from._effectSnapshotName;
}

void BonewickPlaybackEffectHandler::Awake() {
    const std::string where = "The playback effect on '" + sceneObject().name() + "'";
    // No return here: the snapshots are still looked up, so one run logs every missing piece. A
    // null _entity later keeps OnEnable from subscribing.
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error(where + " has no entity proxy on its object.");
    Engine::AudioMixer* mixer = _audioMixer.Get();
    if (mixer == nullptr) {
        Engine::Log::Error(where + " has no audio mixer.");
        return;
    }
    // Pairs each name with the handle it fills, by pointer so the members themselves are written.
    // A missing snapshot does not stop the lookup of the other.
    for (auto [name, snapshot] : {std::pair{&_defaultSnapshotName, &_defaultSnapshot}, std::pair{&_effectSnapshotName, &_effectSnapshot}}) {
        *snapshot = mixer->FindSnapshot(*name);
        if (!*snapshot) Engine::Log::Error(where + ": the mixer '" + mixer->name() + "' has no snapshot '" + *name + "'.");
    }
}

void BonewickPlaybackEffectHandler::OnEnable() {
    if (_subscribed || _entity.IsNull()) return;
    _subscribed = true;
    using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickPlaybackEffectHandler::OnEffectAdded>(_entity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickPlaybackEffectHandler::OnEffectRemoved>(_entity, this, 0);
}

void BonewickPlaybackEffectHandler::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickPlaybackEffectHandler::OnEffectAdded>(_entity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickPlaybackEffectHandler::OnEffectRemoved>(_entity, this);
    // Once unsubscribed, no removed event can reach this handler, so the override has to go here.
    RemoveOverride();
}

void BonewickPlaybackEffectHandler::OnEffectAdded(
    Verrin::Entities::Events::EntityComponentAddedEvent<BonewickPlaybackEffectComponent>&) {
    MoveTo(_effectSnapshot);
    // A second add keeps the override already held; overwriting the pointer would lose the one
    // needed to remove the first.
    if (_gazeOverride) return;
    _gazeOverride = _entity.AddOverride<GazeTargetComponent>(
        Engine::Delegate<void(GazeTargetComponent&)>::From<&BonewickPlaybackEffectHandler::StareAhead>(this));
}

void BonewickPlaybackEffectHandler::OnEffectRemoved(
    Verrin::Entities::Events::EntityComponentRemovedEvent<BonewickPlaybackEffectComponent>&) {
    MoveTo(_defaultSnapshot);
    RemoveOverride();
}

void BonewickPlaybackEffectHandler::StareAhead(GazeTargetComponent& gaze) {
    const Engine::Transform& self = transform();
    // From position (0, 1, 0) with forward (0, 0, 1) the point is (0, 1, 100). It is worked out
    // anew at each call, so it follows the skull as it turns.
    gaze.Point = self.position() + self.forward() * StareDistance;
}

void BonewickPlaybackEffectHandler::MoveTo(const Engine::Handle<Engine::AudioMixerSnapshot>& snapshot) const {
    if (Engine::AudioMixerSnapshot* target = snapshot.Get()) target->TransitionTo(0.0f);
}

void BonewickPlaybackEffectHandler::RemoveOverride() {
    if (!_gazeOverride) return;
    // The member is emptied before the entity is called, so a nested call finds nothing left to
    // remove.
    std::shared_ptr<Verrin::Entities::Components::Overrides::IComponentOverride<GazeTargetComponent>> held = std::move(_gazeOverride);
    _gazeOverride = nullptr;
    if (!_entity.IsNull()) _entity.RemoveOverride<GazeTargetComponent>(held);
}

} // namespace WildWeave
