#include "game/snippets/bonewick/BonewickGenericDropIn.h"

#include <algorithm>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using NonGenericEvents = Verrin::Entities::Events::EntityEventsNonGeneric;

// The function-local static makes the registration run on the first construction only; the comma
// expression just turns the call into a value that can initialise it.
BonewickGenericDropIn::BonewickGenericDropIn() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickGenericDropIn>(&BonewickGenericDropIn::CopyFields), true);
    (void)registered;
}

BonewickGenericDropIn::BonewickGenericDropIn(const BonewickGenericDropIn& other) : Engine::SceneComponent(other) {
    CopyFields(other, *this);
}

// Takes over the stored settings only. A copy-constructed component therefore starts with
// _hasSpawned false, no subscriptions and no pending step, and can bring its own skull.
void BonewickGenericDropIn::CopyFields(const BonewickGenericDropIn& from, BonewickGenericDropIn& to) {
    to._bonewickDropIn = from._bonewickDropIn;
    to._voiceLines = from._voiceLines;
    to._delayBetweenSentences = from._delayBetweenSentences;
    to._spawnPosition = from._spawnPosition;
    to._eventsToSpawnBonewick = from._eventsToSpawnBonewick;
    to._overrideBonewickLookSpeed = from._overrideBonewickLookSpeed;
    to._delayUntilSpawn = from._delayUntilSpawn;
}

void BonewickGenericDropIn::OnEnable() {
    // Kept in a member because OnDisable has to hand the same handler back when it unsubscribes.
    _eventHandler = NonGenericEvents::NonGenericEntityEventHandler::FromLambda(
        this, [this](Verrin::Entities::BoxedValue& e, Entity target, Entity source) { OnEntityEvent(e, target, source); });
    _subscribed.clear();
    for (const auto& reference : _eventsToSpawnBonewick) {
        const Engine::TypeId type = reference;
        // The try block sits inside the loop so that one bad entry is logged and the remaining
        // types are still subscribed.
        try {
            if (type.IsNull()) throw Engine::ArgumentException("A drop-in's event type names no known type.");
            // A type listed twice is subscribed once: {A, B, A} leaves A and B in _subscribed,
            // which keeps one unsubscribe per subscription.
            if (std::find(_subscribed.begin(), _subscribed.end(), type) != _subscribed.end()) continue;
            NonGenericEvents::SubscribeToPost(type, _eventHandler);
            // Recorded only after the subscription succeeded, so OnDisable does not try to undo
            // one that threw.
            _subscribed.push_back(type);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
}

void BonewickGenericDropIn::OnDisable() {
    for (const Engine::TypeId type : _subscribed) NonGenericEvents::UnsubscribeFromPost(type, _eventHandler);
    _subscribed.clear();
    _pending.Cancel();
}

void BonewickGenericDropIn::OnDestroy() { _pending.Cancel(); }

void BonewickGenericDropIn::OnEntityEvent(Verrin::Entities::BoxedValue&, Entity, Entity) {
    if (_hasSpawned) return;
    // Set when the event arrives and not when the skull spawns; otherwise a second event during
    // _delayUntilSpawn would queue another Spawn.
    _hasSpawned = true;
    Later(&BonewickGenericDropIn::Spawn, _delayUntilSpawn, true);
}

void BonewickGenericDropIn::Later(void (BonewickGenericDropIn::*step)(), float seconds, bool realtime) {
    // The action holds a handle and resolves it when it fires, so a step that outlives the
    // component does nothing.
    const Engine::Handle<BonewickGenericDropIn> self(this);
    Engine::Action action = Engine::Action::FromLambda(this, [self, step] {
        if (BonewickGenericDropIn* dropIn = self.Get()) (dropIn->*step)();
    });
    _pending = realtime ? Verrin::Common::DelayedInvoke::DelayUnscaled(std::move(action), seconds)
                        : Verrin::Common::DelayedInvoke::DelayScaled(std::move(action), seconds);
}

void BonewickGenericDropIn::LaterLine(std::size_t index, float seconds) {
    const Engine::Handle<BonewickGenericDropIn> self(this);
    _pending = Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self, index] {
        if (BonewickGenericDropIn* dropIn = self.Get()) dropIn->SpeakLine(index);
    }), seconds);
}

void BonewickGenericDropIn::Spawn() {
    if (!_bonewickDropIn) {
        Engine::Log::Error("The drop-in on '" + sceneObject().name() + "' has no skull template.", this);
        return;
    }
    // Without a spawn position the skull takes this component's own position and rotation.
    Engine::Transform* at = _spawnPosition.Get();
    const Entity skull = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_bonewickDropIn)
                             .WithPosition(at != nullptr ? at->position() : transform().position())
                             .WithRotation(at != nullptr ? at->rotation() : transform().rotation())
                             .SpawnedBy(Entity::Null);
    using Spawned = Verrin::Entities::Spawning::EntityPrefabSpawner::SpawnedPrefabComponent;
    Spawned spawned;
    // An entity without the spawned-prefab component yields a null instance, which ends in the
    // same error as a template lacking the skull component.
    Engine::SceneObject* instance = skull.TryGet(spawned) ? spawned.Instance.Get() : nullptr;
    BonewickDropIn* dropIn = instance != nullptr ? instance->GetComponentInChildren<BonewickDropIn>(true) : nullptr;
    if (dropIn == nullptr) {
        Engine::Log::Error("The skull template of the drop-in on '" + sceneObject().name() + "' has no BonewickDropIn.", this);
        return;
    }
    _bonewick = dropIn;
    if (_overrideBonewickLookSpeed.ShouldOverride()) dropIn->SetLookSpeed(_overrideBonewickLookSpeed.Value());
    LaterLine(0, _delayBetweenSentences);
}

// Speaks one line and queues the next, so the list is walked by index and not by a loop. An empty
// list meets the end test at index 0, and the skull leaves after a single delay.
void BonewickGenericDropIn::SpeakLine(std::size_t index) {
    BonewickDropIn* dropIn = _bonewick.Get();
    if (dropIn == nullptr) return;
    if (index >= _voiceLines.size()) {
        dropIn->DespawnBonewick();
        return;
    }
    const BonewickVoiceLines& line = _voiceLines[index];
    // The point's position is read once, so the forced look does not follow a point that moves
    // during the line.
    if (line.ForceLookAt.ShouldOverride())
        if (Engine::Transform* point = line.ForceLookAt.Value().PositionToLookAt.Get())
            dropIn->ForceLookAt(point->position(), line.ForceLookAt.Value().Duration);
    float length = 0.0f;
    if (Verrin::Audio::AudioAsset* asset = line.AudioAsset.Get()) {
        Engine::AudioClip* clip = asset->GetAudioClipData().AudioClip.Get();
        if (clip != nullptr) {
            dropIn->SpeakVoiceLine(clip);
            length = clip->length();
        }
    }
    // With a 2 s clip and a 0.5 s delay the next line comes after 2.5 s; without a clip, length
    // stays 0 and it comes after 0.5 s.
    LaterLine(index + 1, length + _delayBetweenSentences);
}

} // namespace WildWeave
