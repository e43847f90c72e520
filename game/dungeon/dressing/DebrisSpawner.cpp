/*
 * Scatters debris while the spawner wakes: Awake settles which asset to use, then draws one entry
 * per attempt and hands its template to spawnDebris, which casts the ray and makes the piece.
 * Injection and field values must therefore be in place before the object becomes active, since a
 * container that arrives later has no effect on the pieces already made.
 */
#include "game/dungeon/dressing/DebrisSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/runtime/TemplatePlacement.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "packages/common/assets/AssetRegistry.h"

namespace WildWeave::Code::Spawners {

DebrisSpawner::DebrisSpawner() {
    // The static makes the first constructed spawner register the type's copy function, once per
    // process; the comma expression only turns the call into a value to store.
    static const bool registered = (Engine::ComponentTypes::Register<DebrisSpawner>(&DebrisSpawner::CopyFields), true);
    (void)registered;
}

// The container reference is left out, so a copy uses plain instantiation unless it is injected
// itself.
void DebrisSpawner::CopyFields(const DebrisSpawner& from, DebrisSpawner& to) {
    to._debrisSO = from._debrisSO;
    to._debrisSOKey = from._debrisSOKey;
    to._layerMask = from._layerMask;
    to._spawnCount = from._spawnCount;
    to._angleRange = from._angleRange;
}

void DebrisSpawner::InjectMembers(Engine::DI::Injector& in) { in.Method(this, &DebrisSpawner::Construct); }

// Held weakly, so a spawner doesn't keep its container alive; once the container is gone, pieces
// are made by plain instantiation.
void DebrisSpawner::Construct(Engine::DI::DiContainer& container) { _instantiator = container.weak_from_this(); }

void DebrisSpawner::Awake() {
    // A key takes precedence: its lookup replaces an asset set directly, even when nothing is
    // found.
    if (!_debrisSOKey.empty()) {
        _debrisSO = Engine::Handle<DebrisSO>(Verrin::Common::AssetRegistry::Find<DebrisSO>(_debrisSOKey));
        if (_debrisSO.Get() == nullptr)
            Engine::Log::Error("'" + sceneObject().name() + "' names no loaded debris '" + _debrisSOKey + "'.", this);
    }
    const DebrisSO* debris = _debrisSO.Get();
    if (debris == nullptr) {
        if (_debrisSOKey.empty()) Engine::Log::Error("'" + sceneObject().name() + "' has no debris asset to draw from.", this);
        return;
    }
    if (debris->_DebrisObjects.empty()) {
        Engine::Log::Error("The debris '" + debris->name() + "' of '" + sceneObject().name() + "' lists no pieces.", this);
        return;
    }
    const Engine::Handle<DebrisSpawner> self(this);
    for (int32_t i = 0; i < _spawnCount; ++i) {
        // A piece's own Awake may have destroyed the asset or this spawner.
        const DebrisSO* entries = _debrisSO.Get();
        if (entries == nullptr || self.Get() == nullptr || entries->_DebrisObjects.empty()) return;
        // The upper bound is exclusive: with 3 entries the index is 0, 1 or 2.
        const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(entries->_DebrisObjects.size()));
        spawnDebris(entries->_DebrisObjects[static_cast<std::size_t>(index)]._DebrisPrefab.Get());
    }
}

bool DebrisSpawner::spawnDebris(const Engine::ObjectTemplate* debrisObject) {
    const float x = Engine::Random::Range(-_angleRange, _angleRange);
    const float y = Engine::Random::Range(-_angleRange, _angleRange);
    const float z = Engine::Random::Range(-_angleRange, _angleRange);
    const Engine::Vector3 direction = Engine::Quaternion::Euler(x, y, z) * transform().forward();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(transform().position(), direction, hit, RayLength, _layerMask)) return false;

    const float rx = Engine::Random::Range(-360.0f, 360.0f);
    const float ry = Engine::Random::Range(-360.0f, 360.0f);
    const float rz = Engine::Random::Range(-360.0f, 360.0f);
    // Checked after the rotation draws, so a hit uses six random numbers whether or not its
    // template still exists, and later attempts under the same seed don't shift. A miss uses
    // three.
    if (debrisObject == nullptr) return false;
    const Engine::Vector3 position = hit.point + Engine::Vector3::up();
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(rx, ry, rz);
    Engine::SceneObject* made = nullptr;
    if (const std::shared_ptr<Engine::DI::DiContainer> container = _instantiator.lock())
        made = container->InstantiateTemplate<Engine::ObjectTemplateInstantiator>(
            *debrisObject, Engine::TemplatePlacement::At(position, rotation, &transform()));
    else
        made = Engine::Instantiate(*debrisObject, position, rotation, &transform());
    return made != nullptr;
}

} // namespace WildWeave::Code::Spawners
