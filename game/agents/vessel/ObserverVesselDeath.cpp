/*
 * Plays a one-time death sequence as a coroutine. StartDeathEffect latches a flag and starts
 * DeathSequence, which goes through sound and effect, fade, hiding and deactivation with a timed
 * wait between the stages. Nothing here clears the flag, so a second call does nothing. With the
 * default times the object is deactivated about 10.4 seconds after the start.
 */
#include "game/agents/vessel/ObserverVesselDeath.h"

#include "engine/di/Injector.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/tween/Tweens.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Vessel {

namespace {
// The switch of the body's shader from opaque to alpha-blended fading.
void MakeTransparent(Engine::Material& material) {
    material.SetInt("_Mode", 2);
    material.SetInt("_SrcBlend", 5);
    material.SetInt("_DstBlend", 10);
    material.EnableKeyword("_ALPHABLEND_ON");
    material.SetInt("_ZWrite", 0);
    material.SetRenderQueue(3000);
}
} // namespace

ObserverVesselDeath::ObserverVesselDeath() {
    static const bool registered = (Engine::ComponentTypes::Register<ObserverVesselDeath>(&ObserverVesselDeath::CopyFields), true);
    (void)registered;
}

ObserverVesselDeath::ObserverVesselDeath(const ObserverVesselDeath& other) : Engine::SceneComponent(other) { CopyFields(other, *this); }

// _hasStartedDying is left out, so a copy constructed from a dying vessel can still play its own
// death.
void ObserverVesselDeath::CopyFields(const ObserverVesselDeath& from, ObserverVesselDeath& to) {
    to._deathAudio = from._deathAudio;
    to._skinnedMeshRenderer = from._skinnedMeshRenderer;
    to._deathEffect = from._deathEffect;
    to._interval = from._interval;
    to._fadeOutTime = from._fadeOutTime;
}

void ObserverVesselDeath::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_entity);
    in.Optional(_perception);
}

void ObserverVesselDeath::StartDeathEffect() {
    if (_hasStartedDying) return;
    _hasStartedDying = true;
    StartRoutine(DeathSequence(Engine::Handle<ObserverVesselDeath>(this)));
}

// Takes a handle because the component may be destroyed during a wait; each resumption resolves it
// again before touching a field.
Engine::Routine ObserverVesselDeath::DeathSequence(Engine::Handle<ObserverVesselDeath> self) {
    ObserverVesselDeath* death = self.Get();
    if (death == nullptr) co_return;
    if (Audio::AudioAsset* audio = death->_deathAudio.Get(); audio != nullptr && !death->_entity.IsNull() && !death->_entity.IsDestroyed())
        ::WildWeave::AudioClipComponentExtensions::EmitSound(death->_entity, *audio).Play();
    if (Engine::SceneObject* effect = death->_deathEffect.Get()) effect->SetActive(true);
    co_yield Engine::WaitForSeconds{death->_interval};

    if (death = self.Get(); death == nullptr) co_return;
    // Read once, so the tween and the wait after it use the same length even if the field changes
    // meanwhile.
    const float fade = death->_fadeOutTime;
    if (Engine::SkinnedMeshRenderer* body = death->_skinnedMeshRenderer.Get())
        if (Engine::Material* material = body->material()) {
            // Must come before the tween: while the material is opaque, a falling alpha would not
            // show.
            MakeTransparent(*material);
            Engine::Tweens::MaterialFade(*material, 0.0f, fade);
        }
    // Waits even when there was no renderer or material to fade, so the later steps keep their
    // timing.
    co_yield Engine::WaitForSeconds{fade};

    if (death = self.Get(); death == nullptr) co_return;
    if (Engine::SkinnedMeshRenderer* body = death->_skinnedMeshRenderer.Get()) body->SetEnabled(false);
    co_yield Engine::WaitForSeconds{HideDelay};

    if (death = self.Get(); death == nullptr) co_return;
    // A null entity, or one without a transform, leaves root null, and this component's own object
    // is deactivated instead.
    Engine::Transform* root = death->_entity.IsNull() ? nullptr : Verrin::Entities::Components::GetTransform(death->_entity);
    (root != nullptr ? root->sceneObject() : death->sceneObject()).SetActive(false);
}

} // namespace Verrin::WildWeave::Agents::Vessel
