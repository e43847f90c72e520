#pragma once
// Scatters a few pieces of debris on the surfaces in front of it when it wakes: _spawnCount attempts,
// each drawing an entry of its DebrisSO (uniform) and calling spawnDebris with that entry's template.
//
// spawnDebris casts one ray from the spawner's position along its forward turned by three Euler angles
// (x, then y, then z) uniform in [-angleRange, angleRange] degrees, at most RayLength units, against
// _layerMask. A miss places nothing (no retry), so an attempt may place nothing. A hit places the piece
// one unit above the hit point (world up), turned by three angles uniform in [-360, 360], under the
// spawner; it is made through the container that injected the spawner, so its components are injected,
// or by plain instantiation when none did. Every draw comes from the engine's generator, so a spawner
// made inside a generation's seeded scope scatters the same debris for the same seed.
//
// Template data names the asset by key ("_debrisSO"), resolved when the copy wakes (tile templates are
// read before the data assets). No asset (none set, or none loaded under the key), an asset without
// entries, or an entry whose template is gone places nothing; all but the last log an error. Main thread
// only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/dressing/DebrisSO.h"

namespace WildWeave::Code::Spawners {

class DebrisSpawner final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float RayLength = 100.0f;

    DebrisSpawner();
    static void CopyFields(const DebrisSpawner& from, DebrisSpawner& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // True when the piece was placed.
    bool spawnDebris(const Engine::ObjectTemplate* debrisObject);

    DebrisSO* debrisSO() const noexcept { return _debrisSO.Get(); }
    void SetDebrisSO(DebrisSO* debris) noexcept { _debrisSO = Engine::Handle<DebrisSO>(debris); }
    // Template data: the asset's key, resolved when the copy wakes.
    const std::string& debrisSOKey() const noexcept { return _debrisSOKey; }
    void SetDebrisSOKey(std::string key) { _debrisSOKey = std::move(key); }
    int32_t layerMask() const noexcept { return _layerMask; }
    void SetLayerMask(int32_t mask) noexcept { _layerMask = mask; }
    int32_t spawnCount() const noexcept { return _spawnCount; }
    void SetSpawnCount(int32_t count) noexcept { _spawnCount = count; }
    float angleRange() const noexcept { return _angleRange; }
    void SetAngleRange(float degrees) noexcept { _angleRange = degrees; }

protected:
    void Awake() override;

private:
    void Construct(Engine::DI::DiContainer& container);

    Engine::Handle<DebrisSO> _debrisSO;
    std::string _debrisSOKey;
    int32_t _layerMask = Engine::Physics::DefaultRaycastLayers;
    int32_t _spawnCount = 5;
    float _angleRange = 40.0f;
    std::weak_ptr<Engine::DI::DiContainer> _instantiator;
};

} // namespace WildWeave::Code::Spawners
