/*
 * Carries out requests to create, destroy, enable, disable and respawn scene objects, either
 * during the call or from queues served by Tick. Both paths fill a SpawnContainer and end in the
 * same private operations. A queued container is shared with the caller, who can add effects until
 * its turn comes; an immediate one plays effects as they are chained, after the operation has
 * begun. Four of the queues shrink as they are served, while the respawn list keeps its entries
 * and is checked in rotation.
 */
#include "packages/scene/spawning/SpawnManager.h"

#include "engine/base/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Routine.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/spawning/IRespawnable.h"

namespace Verrin::Scene {

namespace {

// Throws before a container is made, so the immediate operations can dereference the handle
// without testing it.
Engine::SceneObject& Require(Engine::SceneObject* gameObject) {
    if (gameObject == nullptr) throw Engine::ArgumentNullException("gameObject");
    return *gameObject;
}

// Hides the object after the delay and gives it back the scale it had when the disable began, so an
// object scaled out meanwhile is full size for its next use.
Engine::Routine DisableAfter(Engine::Handle<Engine::SceneObject> gameObject, float delay) {
    // For an object already gone the scale of one is never applied, as the check after the wait
    // fails too.
    const Engine::Vector3 scale = gameObject ? gameObject->transform().localScale() : Engine::Vector3::one();
    co_yield Engine::WaitForSeconds{delay};
    // Asked again after the wait, because the object may have been destroyed meanwhile.
    if (Engine::SceneObject* target = gameObject.Get()) {
        target->SetActive(false);
        target->transform().SetLocalScale(scale);
    }
}

} // namespace

// Pairs a list with its own cursor, both by reference, so that Tick's changes land in the members.
// Respawn leaves the switch and uses the final return, which gives the function a result on every
// path.
SpawnManager::Queue SpawnManager::QueueOf(SpawnType type) noexcept {
    switch (type) {
        case SpawnType::Spawn: return {_spawnQueue, _spawnIndex};
        case SpawnType::Destroy: return {_destroyQueue, _destroyIndex};
        case SpawnType::Enable: return {_enableQueue, _enableIndex};
        case SpawnType::Disable: return {_disableQueue, _disableIndex};
        case SpawnType::Respawn: break;
    }
    return {_respawnQueue, _respawnIndex};
}

// Repeats the choice made in QueueOf, which cannot be called from a const method because it hands
// out mutable references.
std::size_t SpawnManager::QueuedCount(SpawnType type) const noexcept {
    switch (type) {
        case SpawnType::Spawn: return _spawnQueue.size();
        case SpawnType::Destroy: return _destroyQueue.size();
        case SpawnType::Enable: return _enableQueue.size();
        case SpawnType::Disable: return _disableQueue.size();
        case SpawnType::Respawn: break;
    }
    return _respawnQueue.size();
}

// Accepts a null object; Carry drops such an entry on its turn. The const_cast lets templates and
// live objects share one handle type.
SpawnManager::ContainerPtr SpawnManager::Enqueue(SpawnType type, const Engine::SceneObject* gameObject, float delay) {
    auto container = std::make_shared<SpawnContainer>(false);
    container->GameObject = const_cast<Engine::SceneObject*>(gameObject);
    container->ADelay = delay;
    QueueOf(type).list.push_back(container);
    return container;
}

SpawnManager::ContainerPtr SpawnManager::MakeImmediate(const Engine::SceneObject* gameObject, float delay) {
    auto container = std::make_shared<SpawnContainer>(true);
    container->GameObject = const_cast<Engine::SceneObject*>(gameObject);
    container->ADelay = delay;
    return container;
}

SpawnManager::ContainerPtr SpawnManager::CreateOutOfVision(const Engine::SceneObject* objectTemplate,
                                                           Engine::Vector3 position, Engine::Quaternion rotation,
                                                           float spawnDelay, Engine::Transform* parent) {
    WW_ASSERT_MAIN_THREAD("SpawnManager::CreateOutOfVision");
    ContainerPtr container = Enqueue(SpawnType::Spawn, objectTemplate, spawnDelay);
    // The entry is already in the list at this point. Filling it in still works because list and
    // caller share the container, and Tick runs on this same thread.
    container->SpawnPosition = position;
    container->SpawnRotation = rotation;
    container->Parent = parent;
    return container;
}

SpawnManager::ContainerPtr SpawnManager::DestroyOutOfVision(Engine::SceneObject* gameObject, float destroyDelay) {
    WW_ASSERT_MAIN_THREAD("SpawnManager::DestroyOutOfVision");
    return Enqueue(SpawnType::Destroy, gameObject, destroyDelay);
}

SpawnManager::ContainerPtr SpawnManager::EnableOutOfVision(Engine::SceneObject* gameObject) {
    WW_ASSERT_MAIN_THREAD("SpawnManager::EnableOutOfVision");
    return Enqueue(SpawnType::Enable, gameObject, 0.0f);
}

SpawnManager::ContainerPtr SpawnManager::DisableOutOfVision(Engine::SceneObject* gameObject, float disableDelay) {
    WW_ASSERT_MAIN_THREAD("SpawnManager::DisableOutOfVision");
    return Enqueue(SpawnType::Disable, gameObject, disableDelay);
}

SpawnManager::ContainerPtr SpawnManager::CreateImmediately(const Engine::SceneObject* objectTemplate,
                                                           Engine::Vector3 position, Engine::Quaternion rotation,
                                                           float spawnDelay, Engine::Transform* parent) {
    WW_ASSERT_MAIN_THREAD("SpawnManager::CreateImmediately");
    ContainerPtr container = MakeImmediate(objectTemplate, spawnDelay);
    container->SpawnPosition = position;
    container->SpawnRotation = rotation;
    container->Parent = parent;
    // Replaces the template in the container with the new instance, so effects chained by the
    // caller act on the instance and leave the template alone.
    Create(*container);
    return container;
}

SpawnManager::ContainerPtr SpawnManager::DestroyImmediately(Engine::SceneObject* gameObject, float destroyDelay) {
    WW_ASSERT_MAIN_THREAD("SpawnManager::DestroyImmediately");
    ContainerPtr container = MakeImmediate(&Require(gameObject), destroyDelay);
    // The despawn is scheduled before the caller can chain an effect, so a scale-out of 0.5
    // seconds needs a destroyDelay of at least 0.5 to finish.
    Destroy(*container);
    return container;
}

SpawnManager::ContainerPtr SpawnManager::EnableImmediately(Engine::SceneObject* gameObject) {
    WW_ASSERT_MAIN_THREAD("SpawnManager::EnableImmediately");
    ContainerPtr container = MakeImmediate(&Require(gameObject), 0.0f);
    Enable(*container);
    return container;
}

SpawnManager::ContainerPtr SpawnManager::DisableImmediately(Engine::SceneObject* gameObject, float disableDelay) {
    WW_ASSERT_MAIN_THREAD("SpawnManager::DisableImmediately");
    ContainerPtr container = MakeImmediate(&Require(gameObject), disableDelay);
    Disable(*container);
    return container;
}

SpawnManager::ContainerPtr SpawnManager::RegisterForRespawn(Engine::SceneObject* gameObject) {
    WW_ASSERT_MAIN_THREAD("SpawnManager::RegisterForRespawn");
    Engine::SceneObject& target = Require(gameObject);
    // Not immediate, so chained effects are stored and play at each respawn instead of at
    // registration.
    auto container = std::make_shared<SpawnContainer>(false);
    container->GameObject = &target;
    container->SpawnPosition = target.transform().position();
    container->SpawnRotation = target.transform().rotation();
    container->SpawnScale = target.transform().localScale();
    _respawnQueue.push_back(container);
    return container;
}

Engine::SceneObject* SpawnManager::SpawnAndDestroy(const Engine::SceneObject* objectTemplate, Engine::Vector3 position,
                                                   float lifeTime) {
    WW_ASSERT_MAIN_THREAD("SpawnManager::SpawnAndDestroy");
    // Checked here because Require would name a different argument in its exception.
    if (objectTemplate == nullptr) throw Engine::ArgumentNullException("objectTemplate");
    Engine::SceneObject* instance = Engine::Instantiate(*objectTemplate, position, Engine::Quaternion::identity());
    instance->transform().SetPosition(position);
    PoolManager::DespawnWithDelayScaled(instance, lifeTime, true);
    return instance;
}

void SpawnManager::Tick() {
    WW_ASSERT_MAIN_THREAD("SpawnManager::Tick");
    // Advances before serving, so a new manager, which starts at Spawn, looks at Destroy first: (0
    // + 1) % 5 = 1. After Respawn, (4 + 1) % 5 = 0 leads back to Spawn.
    _currentSpawnType = static_cast<SpawnType>((static_cast<int32_t>(_currentSpawnType) + 1) % _spawnTypeEnumLength);
    Queue queue = QueueOf(_currentSpawnType);
    // An empty list still uses up the turn, so even a lone request can wait five ticks. The return
    // also keeps the modulo below from dividing by zero.
    if (queue.list.empty()) return;
    // Moves the cursor before reading, and the modulo brings it back into range after the list has
    // shrunk. The order is not first come, first served: with A, B, C and index 0, the index
    // becomes 1 and B is served, then (1 + 1) % 2 = 0 takes A, and C comes last.
    queue.index = (queue.index + 1) % static_cast<int32_t>(queue.list.size());
    // A copy of the pointer, so the container survives its removal from the list even if the
    // caller kept none.
    const ContainerPtr container = queue.list[static_cast<std::size_t>(queue.index)];
    // Entries stay listed and the cursor circles through them: with three registered objects, each
    // is checked once in 15 ticks.
    if (_currentSpawnType == SpawnType::Respawn) {
        CheckRespawn(*container);
        return;
    }
    // Out of the list first: carrying it out may queue more work.
    queue.list.erase(queue.list.begin() + queue.index);
    Carry(_currentSpawnType, *container);
}

void SpawnManager::Carry(SpawnType type, SpawnContainer& container) {
    if (!container.GameObject) return;
    switch (type) {
        case SpawnType::Spawn: Create(container); break;
        case SpawnType::Destroy: Destroy(container); break;
        case SpawnType::Enable: Enable(container); break;
        case SpawnType::Disable: Disable(container); break;
        case SpawnType::Respawn: Respawn(container); break;
    }
}

void SpawnManager::Create(SpawnContainer& container) {
    Engine::SceneObject* instance = PoolManager::Spawn(container.GameObject.Get(), container.SpawnPosition,
                                                       container.SpawnRotation, container.Parent.Get(), true);
    // A queued container goes on holding the template. For an immediate one the effect list is
    // still empty here, since the caller chains effects after the return.
    if (container._spawnImmediately) container.GameObject = instance;
    container.ApplyEffects(*instance);
}

void SpawnManager::Destroy(SpawnContainer& container) {
    Engine::SceneObject& gameObject = *container.GameObject;
    // Effects come first so that they begin on a live object, even when the delay is zero.
    container.ApplyEffects(gameObject);
    PoolManager::DespawnWithDelayScaled(&gameObject, container.ADelay, true);
}

void SpawnManager::Enable(SpawnContainer& container) {
    Engine::SceneObject& gameObject = *container.GameObject;
    gameObject.SetActive(true);
    container.ApplyEffects(gameObject);
}

void SpawnManager::Disable(SpawnContainer& container) {
    // Started before the effects, so that the routine can record the untouched scale. A scale-in
    // sets the object to 0.00001 at once, and that would otherwise be the scale given back.
    Common::CoroutineStarter::Start(DisableAfter(container.GameObject, container.ADelay));
    container.ApplyEffects(*container.GameObject);
}

// The limit itself still counts as near. An object 0.6 away on two axes has moved about 0.85 and
// stays; at 0.8 on two axes it has moved about 1.13 and is put back.
void SpawnManager::CheckRespawn(SpawnContainer& container) {
    Engine::SceneObject* gameObject = container.GameObject.Get();
    if (gameObject == nullptr) return;
    // The straight-line limit also bounds the height difference (RESPAWN_Y_DISTANCE).
    if (Engine::Vector3::Distance(gameObject->transform().position(), container.SpawnPosition) <= RESPAWN_DISTANCE) return;
    // An object without an IRespawnable counts as willing, and one that has it is asked only after
    // moving too far.
    if (const IRespawnable* respawnable = gameObject->GetComponent<IRespawnable>();
        respawnable != nullptr && !respawnable->CanRespawn())
        return;
    Respawn(container);
}

void SpawnManager::Respawn(SpawnContainer& container) {
    Engine::SceneObject& gameObject = *container.GameObject;
    Engine::Transform& transform = gameObject.transform();
    transform.SetPosition(container.SpawnPosition);
    transform.SetRotation(container.SpawnRotation);
    transform.SetLocalScale(container.SpawnScale);
    // Speed gathered on the way would carry the object off again from its restored place, so both
    // velocities are cleared.
    if (Engine::RigidBody* body = gameObject.GetComponent<Engine::RigidBody>()) {
        body->SetVelocity(Engine::Vector3::zero());
        body->SetAngularVelocity(Engine::Vector3::zero());
    }
    // Comes after the scale is restored, because a scale-in takes the current local scale as its
    // goal.
    container.ApplyEffects(gameObject);
}

} // namespace Verrin::Scene
