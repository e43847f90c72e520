#pragma once
// A crystal that heals the user once when a part of the user grabs it (IsGrabbedComponent added to the
// crystal's entity with a grabber that is part of the user) while the user's health is not full (at most
// 0.9999): it shows its light, raises EntityHealedEvent with _healingAmount on the user's entity from its
// own, plays the healing sound, emits _spiritParticleCount spirit particles, fades its second material
// ("_Color" to _fadedColor, "_FlowSpeed" to 0) and raises _useEvent. A grab at full health, by anything
// not of the user, or of a user without health does nothing, and the crystal stays usable. Each hand-out
// from a pool (OnSpawned) raises _spawnEvent and makes it fresh: unfaded, light hidden, usable again.
// Listens while enabled. A renderer with one material has no second to fade. Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/StoredEvent.h"
#include "game/user/UserEntity.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

class HealthCrystal : public Engine::SceneComponent, public Engine::IInjectableComponent, public Common::ISpawnable {
public:
    using GrabbedAddedEvent =
        ::Verrin::Entities::Events::EntityComponentAddedEvent<::Verrin::Entities::Components::Interaction::IsGrabbedComponent>;
    // Above this normalised health the user counts as whole.
    static constexpr float FullHealth = 0.9999f;

    ~HealthCrystal() override;

    // The user's entity, optional.
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetUserEntity(Entities::UserEntity user) noexcept { _userEntity = user; }

    void OnSpawned(bool firstSpawn) override;
    bool HasBeenUsed() const noexcept { return _hasBeenUsed; }

    // Editor data.
    Engine::Handle<Engine::SceneObject> _light;
    Engine::Handle<Verrin::Audio::AudioAsset> _healingAudio;
    Engine::Handle<Engine::ParticleSystem> _healingParticles;
    Engine::Color _fadedColor = Engine::Color(1, 1, 1, 1);
    Engine::Color _unFadedColor = Engine::Color(1, 1, 1, 1);
    float _healingAmount = 0.2f;
    int _spiritParticleCount = 100;
    Engine::StoredEvent _useEvent;
    Engine::StoredEvent _spawnEvent;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGrabbed(GrabbedAddedEvent& grabbed);
    void TryHeal();
    // The second material's colour and flow speed.
    void SetLook(Engine::Color color, float flowSpeed);

    Entities::UserEntity _userEntity;
    ::Verrin::Entities::Entity _thisEntity;
    Engine::Handle<Engine::Renderer> _renderer;
    ::Verrin::Entities::Entity _subscribed;
    bool _hasBeenUsed = false;
};

} // namespace Verrin::WildWeave::TESSERA::Prototypes
