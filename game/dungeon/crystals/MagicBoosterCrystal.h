#pragma once
// A crystal that grants the user a magic effect when a collider on _layerMaskToTrigger enters its
// trigger: armed (OnSpawned with the effect's settings: the particles take its default colour and
// their emission rate is remembered), the first touch raises MagicEffectGainedEvent with the settings
// on the crystal's entity from itself, refills the held magic at the right hand's energy point with the
// settings' particles per throw, plays the settings' gained sound at the crystal, stops its particles
// and hides _Gravity. A crystal placed in the level (_isPredefined) arms itself with its own settings
// on its first frame and re-arms 12 s (game time) after each use: emission restored, _Gravity shown,
// usable again. A spawned one (the fuse box's) is used once. Until armed with settings a touch does
// nothing. Without the held magic (or its right-hand energy) only the refill is left out. Main thread only.
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

class MagicBoosterCrystal : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float ReactivateDelay = 12.0f;

    // The user's held magic, optional.
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetWildWeave(Engine::Ref<::WildWeave::WildWeaveBehavior> wildWeave) { _wildWeave = std::move(wildWeave); }

    // Arms the crystal with the effect it grants.
    void OnSpawned(::WildWeave::WildWeaveSettings* settings);
    void reactivate();

    bool HasBeenUsed() const noexcept { return _hasBeenUsed; }
    float InitialEmissionRate() const noexcept { return _initialEmissionRate; }

    // Editor data.
    Engine::Handle<::WildWeave::WildWeaveSettings> boosterEffectWildWeaveSettings;
    Engine::Handle<Engine::SceneObject> _Gravity;
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    Engine::LayerMask _layerMaskToTrigger;
    // The effect of the magic flying into the hands; none for no effect.
    Verrin::Common::Prefab _PRE_MagicalTrailToHand;
    bool _isPredefined = false;

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void TryUse();

    Engine::Ref<::WildWeave::WildWeaveBehavior> _wildWeave;
    ::Verrin::Entities::Entity _entity;
    float _initialEmissionRate = 0.0f;
    bool _hasBeenUsed = false;
};

} // namespace Verrin::WildWeave::TESSERA::Prototypes
