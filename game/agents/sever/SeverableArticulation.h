#pragma once
// A limb that can be cut off: a component on a limb with its own articulation body and its own entity
// (a child entity of the creature). It severs when the limb's entity is killed (_severOnHealth) or when
// wrenched (_severOnExtremeAngle): a spin faster than _requiredVelocity (rad/s) and a bend to within
// _angleToSeverOn degrees of the reference's forward, no more than 1.5 s (spin first) or 0.5 s (bend
// first) apart; the wrench raises EntityKilledEvent on the limb first, then severs.
//
// Severing (once): _onSever runs; the limb's enabled health goes to 0; the limb's transform leaves for
// the parent of the creature's root transform and its entity stops being a child entity; it is handed
// to the dungeon's despawner (when one is bound); the sever sound plays at the limb, spawned by it.
// Timers are the engine's game time. Namespace Verrin::WildWeave::Agents::Sever. Main thread only.
#include <limits>
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/StoredEvent.h"
#include "engine/scene/Transform.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Sever {

class SeverableArticulation final : public Engine::SceneComponent,
                                    public Engine::IInjectableComponent,
                                    public Common::IGetComponentAttributeContainer {
public:
    static constexpr float VelocityMemory = 1.5f;
    static constexpr float AngleMemory = 0.5f;

    struct SeverOnAngleSettings {
        Engine::Handle<Engine::Transform> _referenceAngle;
        Engine::Vector3 _axisOffset{0.0f, 0.0f, 1.0f};
        float _angleToSeverOn = 90.0f;
        float _requiredVelocity = 10.0f;
    };

    SeverableArticulation();
    ~SeverableArticulation() override;
    static void CopyFields(const SeverableArticulation& from, SeverableArticulation& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    // Finds the limb's body and entity on its object.
    void Run() override;

    // "Sever Limb".
    void Sever();
    bool HasBeenSevered() const noexcept { return _hasBeenSevered; }
    // Code callbacks run first, then the template's stored calls ("_onSever").
    Engine::CallbackList<void()>& OnSever() noexcept { return _onSever; }

    // The angle in degrees between two directions; 0 when the product of their lengths is below 1e-15.
    static float AngleBetween(Engine::Vector3 a, Engine::Vector3 b);

    // Editor data.
    Engine::Handle<Verrin::Audio::AudioAsset> _severAudio;
    bool _severOnHealth = false;
    bool _severOnExtremeAngle = false;
    SeverOnAngleSettings _severOnAngleSettings;
    bool _debugOn = false;
    Engine::StoredEvent _onSeverCalls;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnKilled(::WildWeave::EntityKilledEvent& entityEvent);
    void Detach();

    Engine::CallbackList<void()> _onSever;
    Engine::Ref<TESSERA::DungeonObjectDespawner> _objectDespawner;
    bool _hasBeenSevered = false;
    bool _hasReachedRequiredVelocity = false;
    float _timeOfReachingVelocity = -std::numeric_limits<float>::infinity();
    bool _hasReachedRequiredAngle = false;
    float _timeOfReachingAngle = -std::numeric_limits<float>::infinity();
    Engine::Handle<Engine::ArticulationBody> _articulationBody;
    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _subscribed;
};

// Spawns the cut's two effects once: one under _parentTransform at its local offsets (when both it and
// its template are set), one under this component's own transform; both spawned by this entity.
class SeverEffect final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    SeverEffect();
    static void CopyFields(const SeverEffect& from, SeverEffect& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    // "Sever Effect".
    void StartSeverEffect();
    bool HasSevered() const noexcept { return _hasSevered; }

    Engine::Handle<Engine::Transform> _parentTransform;
    Common::Prefab _parentEffect;
    Engine::Vector3 _parentOffset;
    Engine::Vector3 _parentRotationOffset;
    Common::Prefab _effect;
    Engine::Vector3 _offset;
    Engine::Vector3 _rotationOffset;
    bool _drawGizmos = false;

private:
    bool _hasSevered = false;
    ::Verrin::Entities::Entity _thisEntity;
};

} // namespace Verrin::WildWeave::Agents::Sever
