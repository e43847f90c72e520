/*
 * Heals the user once per spawn when the user grabs the crystal. Enabling subscribes to the grab
 * event on the crystal's own entity; a grab by the user leads to TryHeal, which raises the healed
 * event on the user and plays the effects. _hasBeenUsed blocks further healing until OnSpawned
 * clears it.
 */
#include "game/dungeon/crystals/HealthCrystal.h"

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {

const Engine::ShaderPropertyId& FlowSpeedId() {
    static const Engine::ShaderPropertyId id("_FlowSpeed");
    return id;
}
const Engine::ShaderPropertyId& ColorId() {
    static const Engine::ShaderPropertyId id("_Color");
    return id;
}

} // namespace

// The subscription holds a plain pointer to this object, so it must end here at the latest. After
// an earlier disable the call does nothing.
HealthCrystal::~HealthCrystal() { OnDisable(); }

void HealthCrystal::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userEntity); }

void HealthCrystal::Awake() {
    ::Verrin::Entities::TryGetEntity(sceneObject(), _thisEntity);
    _renderer = sceneObject().GetComponent<Engine::Renderer>();
}

void HealthCrystal::OnEnable() {
    if (!_subscribed.IsNull() || _thisEntity.IsNull()) return;
    // Remembered apart from _thisEntity, so that disabling unsubscribes from the very entity used
    // here, and a second enable cannot subscribe twice.
    _subscribed = _thisEntity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&HealthCrystal::OnGrabbed>(_subscribed, this, 0);
}

void HealthCrystal::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&HealthCrystal::OnGrabbed>(_subscribed, this);
    _subscribed = Entity::Null;
}

void HealthCrystal::OnSpawned(bool) {
    _spawnEvent.Invoke();
    SetLook(_unFadedColor, 1.0f);
    if (Engine::SceneObject* light = _light.Get()) light->SetActive(false);
    _hasBeenUsed = false;
}

void HealthCrystal::OnGrabbed(GrabbedAddedEvent& grabbed) {
    ::Verrin::Entities::Components::Interaction::IsGrabbedComponent held;
    // The grab may be over when the event arrives, hence TryGet. A grab by anyone but the user
    // leaves the crystal unused.
    if (!grabbed._entity.TryGet(held) || !held.Grabber.IsPartOfUser()) return;
    TryHeal();
}

void HealthCrystal::TryHeal() {
    const Entity user = _userEntity;
    if (_hasBeenUsed || user.IsNull() || !user.Has<::WildWeave::HealthComponent>()) return;
    if (user.Get<::WildWeave::HealthComponent>().Current() > FullHealth) return;
    // Set before the healed event goes out, so a listener that leads back here cannot heal twice.
    _hasBeenUsed = true;
    if (Engine::SceneObject* light = _light.Get()) light->SetActive(true);
    ::Verrin::Entities::Events::EntityEvents::Invoke(::WildWeave::EntityHealedEvent{_healingAmount}, user, _thisEntity);
    if (Verrin::Audio::AudioAsset* audio = _healingAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(transform().position()).SpawnedBy(_thisEntity);
    if (Engine::ParticleSystem* particles = _healingParticles.Get()) particles->Emit(_spiritParticleCount);
    // A flow speed of 0 stills the used crystal; OnSpawned sets it back to 1.
    SetLook(_fadedColor, 0.0f);
    _useEvent.Invoke();
}

void HealthCrystal::SetLook(Engine::Color color, float flowSpeed) {
    Engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) return;
    const std::vector<Engine::Material*> materials = renderer->materials();
    // The look lives in the second material slot. A renderer without one keeps its look, and the
    // healing goes on regardless.
    if (materials.size() < 2 || materials[1] == nullptr) return;
    materials[1]->SetColor(ColorId(), color);
    materials[1]->SetFloat(FlowSpeedId(), flowSpeed);
}

} // namespace Verrin::WildWeave::TESSERA::Prototypes
