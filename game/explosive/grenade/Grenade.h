#pragma once
// The fused grenade: armed by pulling its pin (GrenadePin, or the interact input while it is held), it
// counts down on its ExplosiveTicker with a tick sound and a light flash per tick, then explodes: the
// shell breaks (DeconstructOnDeath), the explosive element goes off (its Manual mode), the listed
// objects are detached and handed to the dungeon despawner, and the grenade's object is destroyed
// (at the end of the frame). Its entity's death explodes it too, so Explode may run twice in one
// frame; every step of it is safe to repeat.
//
// The hooks are virtual and declared in this order; derived kinds (NormalGrenade, EffectComponentGrenade,
// HolyGrenade, ...) override them and call the default where they extend it:
//   1 OnSpawned  2 OnEntityEvent (killed)  3 Run (wiring)  4 Start (first frame)  5 OnEnable  6 OnDisable
//   7 ExplosiveTickerOnTickRemaining  8 PinPulled  9 ExplosiveTickerOnTick  10 ExplosiveTickerOnTickEndAfterDelay
//   11 Explode
// The ticker's notifications reach the hooks through the virtual slots. The dungeon despawner is a
// required injection. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "game/explosive/ExplosiveElement.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/explosive/grenade/DeconstructOnDeath.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace WildWeave {

class Grenade : public Engine::SceneComponent,
                public Engine::IInjectableComponent,
                public Verrin::Common::ISpawnable,
                public Verrin::Common::IGetComponentAttributeContainer {
public:
    static constexpr float FlashIntensity = 9.0f;
    static constexpr float FlashHalfDuration = 0.1f;

    Grenade();
    ~Grenade() override;
    // Copies take the editor fields; the wired fields are found again on the copy.
    static void CopyFields(const Grenade& from, Grenade& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void InjectMembers(Engine::DI::Injector& in) override;

    // 1. Taken from a pool: the entity's SpawnVelocityComponent, when it has one, becomes the body's velocity.
    void OnSpawned(bool firstSpawn) override;
    // 2. Its entity's death: Explode.
    virtual void OnEntityEvent(EntityKilledEvent& killed, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    // 3. Finds the ticker, element, shell, body, entity, collider, grabbable, grab-interact attribute and
    // light on its object.
    void Run() override;

protected:
    // Runs the wiring.
    void OnComponentCreated() override;
    // 4. Physics ignores the pin's contacts with the grenade; with _startTickOnStart the pin counts as pulled.
    void Start() override;
    // 5. Listens to its entity's death, the ticker and the grab-interact attribute.
    void OnEnable() override;
    // 6. Undoes the enable hook and PinPulled's telekinesis subscription.
    void OnDisable() override;

public:
    // 7. Every frame while ticking: nothing.
    virtual void ExplosiveTickerOnTickRemaining(float timeRemaining, float timeRemainingRatio);
    // 8. Starts the ticker; from then a telekinesis lift of the grenade's entity switches on its health;
    // raises EntityTransformHierarchyChangedEvent, then GrenadePinPulledEvent, on its entity.
    virtual void PinPulled();
    // 9. The tick sound at the grenade (spawned by its entity) and the light's flash.
    virtual void ExplosiveTickerOnTick();
    // 10. Explode.
    virtual void ExplosiveTickerOnTickEndAfterDelay();
    // 11. See above.
    virtual void Explode();

    bool HasExploded() const noexcept { return _hasExploded; }
    Verrin::Entities::Entity ThisEntity() const noexcept { return _entity; }
    Verrin::WildWeave::Explosive::ExplosiveTicker* Ticker() const noexcept { return _explosiveTicker.Get(); }
    void SetObjectDespawner(Verrin::WildWeave::TESSERA::DungeonObjectDespawner* despawner) { _objectDespawner = despawner; }

    // Editor data.
    Engine::Handle<Engine::Collider> _pinCollider;
    Engine::Handle<Verrin::Audio::AudioAsset> _tickSound;
    bool _startTickOnStart = false;
    std::vector<Engine::Handle<Engine::Transform>> _objectsToUnParent;
    // Written by the kinds that flash a colour.
    Engine::Color _startColor;

protected:
    Engine::Handle<Verrin::WildWeave::Explosive::ExplosiveTicker> _explosiveTicker;
    Engine::Handle<Verrin::WildWeave::Explosive::ExplosiveElement> _explosiveElement;
    Engine::Handle<DeconstructOnDeath> _deconstruct;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::Collider> _collider;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    Engine::Ref<Verrin::Interaction::Attributes::IGrabInteractAttribute> _grabInteractAttribute;
    Engine::Ref<Verrin::WildWeave::TESSERA::DungeonObjectDespawner> _objectDespawner;
    Engine::Handle<Engine::Light> _light;
    bool _hasExploded = false;

private:
    void OnTick() { ExplosiveTickerOnTick(); }
    void OnTickRemaining(float timeRemaining, float ratio) { ExplosiveTickerOnTickRemaining(timeRemaining, ratio); }
    void OnTickEndAfterDelay() { ExplosiveTickerOnTickEndAfterDelay(); }
    void OnKilled(EntityKilledEvent& killed, Verrin::Entities::Entity target, Verrin::Entities::Entity source) {
        OnEntityEvent(killed, target, source);
    }
    void OnStartInteract(Verrin::Interaction::Attributes::IGrabInteractAttribute& sender);
    void OnStopInteract(Verrin::Interaction::Attributes::IGrabInteractAttribute& sender);
    void OnTelekinesisHover(Verrin::Entities::Events::EntityComponentAddedEvent<TelekinesisHoverComponent>& added,
                            Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void UnlistenHover();

    Verrin::Entities::Entity _subscribedEntity;
    Engine::Ref<Verrin::WildWeave::Explosive::ExplosiveTicker> _subscribedTicker;
    Engine::Ref<Verrin::Interaction::Attributes::IGrabInteractAttribute> _subscribedAttribute;
    bool _listensToHover = false;
};

} // namespace WildWeave
