/*
 * Removes marked objects from the world a few at a time. MarkForDespawn queues an object; a
 * coroutine started by OnEnable runs Step once a frame, which takes out objects that exceed the
 * count, have outlived their time or are too many tiles from every culling camera. Despawn then
 * hands them to the pool, at once or after a shrinking tween. The record of marked objects is
 * shared by every despawner, so an object already queued in one is refused by the others.
 */
#include "game/dungeon/despawn/DungeonObjectDespawner.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/scene/PoolManager.h"

namespace Verrin::WildWeave::TESSERA {

namespace {

// The marked objects of every despawner, by address; an entry whose handle reads null (or names
// another object) is not marked.
std::map<const Engine::SceneObject*, Engine::Handle<Engine::SceneObject>>& Marked() {
    static std::map<const Engine::SceneObject*, Engine::Handle<Engine::SceneObject>> marked;
    return marked;
}

void Unmark(const Engine::SceneObject* gameObject) { Marked().erase(gameObject); }

} // namespace

DungeonObjectDespawner::DungeonObjectDespawner(std::string name) : Engine::Object(std::move(name)) {}

DungeonObjectDespawner::~DungeonObjectDespawner() { OnDisable(); }

void DungeonObjectDespawner::OnEnable() {
    if (_enabled) return;
    _enabled = true;
    // Before the routine host exists the routine waits in its queue (a null handle).
    _routine = Common::CoroutineStarter::Start(Run(Engine::Handle<DungeonObjectDespawner>(this)));
}

void DungeonObjectDespawner::OnDisable() {
    if (!_enabled) return;
    _enabled = false;
    if (_routine != nullptr) Common::CoroutineStarter::Stop(_routine);
    _routine = nullptr;
}

// Static and given a handle instead of this, because the despawner may be destroyed between
// frames; it is looked up again after each wait.
Engine::Routine DungeonObjectDespawner::Run(Engine::Handle<DungeonObjectDespawner> self) {
    for (;;) {
        DungeonObjectDespawner* despawner = self.Get();
        if (despawner == nullptr || !despawner->_enabled) co_return;
        despawner->Step(Engine::Time::deltaTime());
        co_yield Common::VerrinTime::WaitForNextFrame();
    }
}

// A destroyed object's address can be used again by a new one, so finding the address is not
// enough: the handle must still name this object.
bool DungeonObjectDespawner::IsObjectMarked(const Engine::SceneObject* gameObject) {
    auto it = Marked().find(gameObject);
    return it != Marked().end() && it->second.Get() == gameObject;
}

void DungeonObjectDespawner::MarkForDespawn(Engine::SceneObject* gameObject) {
    if (gameObject == nullptr || IsObjectMarked(gameObject)) return;
    const float duration = _maxDurationRange.ShouldOverride()
                               ? Engine::Random::Range(_maxDurationRange.Value().min, _maxDurationRange.Value().max)
                               : 0.0f;
    _despawnObjects.push_back({Engine::Handle<Engine::SceneObject>(gameObject), duration});
    Marked()[gameObject] = Engine::Handle<Engine::SceneObject>(gameObject);
}

void DungeonObjectDespawner::Despawn(Engine::SceneObject& gameObject) const {
    if (auto* body = gameObject.GetComponent<Engine::ArticulationBody>()) body->SetEnabled(false);
    if (!_scaleDownAnimationDuration.ShouldOverride()) {
        FinalDespawn(&gameObject);
        return;
    }
    const Engine::Handle<Engine::SceneObject> handle(&gameObject);
    // The object keeps its mark until the tween completes, so it can't be queued again while it
    // shrinks. The handle covers its destruction meanwhile: FinalDespawn then gets null and
    // returns.
    Engine::Tweens::Scale(gameObject.transform(), ShrunkScale, _scaleDownAnimationDuration.Value())
        .OnComplete(Engine::Action::FromLambda(&gameObject, [handle] { FinalDespawn(handle.Get()); }));
}

void DungeonObjectDespawner::FinalDespawn(Engine::SceneObject* gameObject) {
    if (gameObject == nullptr) return;
    // Done before the pool gets the object, so that it can be marked again on its next use.
    Unmark(gameObject);
    Scene::PoolManager::Despawn(gameObject, true);
}

// An object in no tile is not far, so it stays. A distance equal to _maxTileDistance still counts
// as near: with a limit of 2, cameras at 3 and 2 keep the object. With no camera in any tile the
// loop finds nothing near and the answer is true.
bool DungeonObjectDespawner::IsFarFromEveryCamera(Engine::SceneObject& gameObject) const {
    Engine::Tile* tile = nullptr;
    if (!::WildWeave::ActiveDungeon::TryGetTileContaining(gameObject.transform().position(), &gameObject, tile) || tile == nullptr)
        return false;
    for (const auto& entry : ::WildWeave::DungeonCullingCamera::TilesContainingCamera())
        if (::WildWeave::DungeonCullingCamera::CalculateDistanceBetweenTiles(entry.tile.Get(), tile) <= _maxTileDistance) return false;
    return true;
}

void DungeonObjectDespawner::Step(float deltaTime) {
    const bool inDungeon = ::WildWeave::ActiveDungeon::IsLoaded();
    int32_t removed = 0;
    for (std::size_t i = 0; i < _despawnObjects.size();) {
        DespawnObject& entry = _despawnObjects[i];
        Engine::SceneObject* gameObject = entry.GameObject.Get();
        if (gameObject == nullptr) {
            _despawnObjects.erase(_despawnObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Entries are tested oldest first and the size shrinks with each removal: with 12 queued
        // and a limit of 10, the first two are due and the third meets a size of 10.
        bool due = _despawnObjects.size() > static_cast<std::size_t>(_maxObjectCount);
        if (!due && _maxDurationRange.ShouldOverride()) {
            if (entry.DurationRemaining - deltaTime < 0.0f) due = true;
            else entry.DurationRemaining -= deltaTime;
        }
        if (!due && inDungeon) due = IsFarFromEveryCamera(*gameObject);
        if (!due) {
            ++i;
            continue;
        }
        ::WildWeave::ActiveDungeon::ClearTileContainingObject(gameObject);
        // This ends the use of entry, so only gameObject is read below; i stays, as the next entry
        // has moved into its place.
        _despawnObjects.erase(_despawnObjects.begin() + static_cast<std::ptrdiff_t>(i));
        Despawn(*gameObject);
        // Entries after the break wait for the next frame with their remaining time unchanged.
        if (++removed >= _maxObjectsDespawnedPerFrame) break;
    }
}

// Absent keys keep the current values. An override block without _shouldOverride switches the
// lifetime on, while the same omission leaves the shrinking off.
void from_json(const nlohmann::json& json, DungeonObjectDespawner& despawner) {
    despawner._maxObjectCount = json.value("_maxObjectCount", despawner._maxObjectCount);
    despawner._maxTileDistance = json.value("_maxTileDistance", despawner._maxTileDistance);
    despawner._maxObjectsDespawnedPerFrame = json.value("_maxObjectsDespawnedPerFrame", despawner._maxObjectsDespawnedPerFrame);
    if (auto it = json.find("_maxDurationRange"); it != json.end()) {
        const Common::Range range = it->contains("_value") ? Common::DataAssetJson::ReadRange(it->at("_value")) : despawner._maxDurationRange.Value();
        despawner._maxDurationRange = Common::OverrideProperty<Common::Range>(range, it->value("_shouldOverride", true));
    }
    if (auto it = json.find("_scaleDownAnimationDuration"); it != json.end())
        despawner._scaleDownAnimationDuration = Common::OverrideProperty<float>(
            it->value("_value", despawner._scaleDownAnimationDuration.Value()), it->value("_shouldOverride", false));
    // Comes last, when the settings are in place; a despawner already enabled starts no second
    // routine.
    despawner.OnEnable();
}

} // namespace Verrin::WildWeave::TESSERA
