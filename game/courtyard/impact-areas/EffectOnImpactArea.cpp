/*
 * Two physics callbacks, one for bodies and one for particles, filter what strikes the object and
 * hand a hit point to HandleImpact. That method spawns the sound and the effect and starts the
 * Fade routine, which then runs frame by frame on its own. _effectsCount links them: both
 * callbacks return once it is above zero, and HandleImpact raises it.
 */
#include "game/courtyard/impact-areas/EffectOnImpactArea.h"

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactPoint.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawnComponents.h"

namespace WildWeave {

EffectOnImpactArea::EffectOnImpactArea() {
    static const bool registered = (Engine::ComponentTypes::Register<EffectOnImpactArea>(), true);
    (void)registered;
}

void EffectOnImpactArea::OnCollisionEnter(const Engine::Collision& collision) {
    if (_effectsCount > 0) return;
    const Engine::Collider* other = collision.collider();
    if (other == nullptr || _layersNotToTrigger.Contains(other->sceneObject().layer())) return;
    Verrin::Common::PhysicsBody body;
    if (!Verrin::Common::TryGetPhysicsBody(collision, body)) return;
    // The speed it came in with: the body's own velocity has already been turned by the contact.
    if (collision.relativeVelocity().magnitude() * body.mass() <= MomentumThreshold) return;
    // A collision reported without contact points falls back to the position of the other
    // collider.
    HandleImpact(collision.contactCount() > 0 ? collision.GetContact(0).point : other->transform().position());
}

void EffectOnImpactArea::OnParticleCollision(Engine::SceneObject& other) {
    if (_effectsCount > 0) return;
    const Engine::ParticleSystem* particles = other.GetComponent<Engine::ParticleSystem>();
    if (particles == nullptr) return;
    // A count above zero is what makes front() valid in the next line.
    if (particles->GetCollisionEvents(sceneObject(), _collisionEvents) <= 0) return;
    HandleImpact(_collisionEvents.front().intersection);
}

void EffectOnImpactArea::HandleImpact(Engine::Vector3 point) {
    // Raised before anything is spawned, so the callbacks' guards already hold while the effects
    // are being created.
    ++_effectsCount;
    if (Verrin::Audio::AudioAsset* audio = _impactAudio.Get())
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(point).SpawnedBy(_entity);
    if (_impactPrefab) {
        const Verrin::Entities::Entity effect =
            Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_impactPrefab).WithPosition(point).SpawnedBy(_entity);
        if (!effect.IsNull()) effect.DelayedDestroy(EffectLifetime, true);
    }
    if (_effectsCount == 1) StartRoutine(Fade());
}

Engine::Routine EffectOnImpactArea::Fade() {
    Engine::Material* material = nullptr;
    if (Engine::Renderer* renderer = _renderer.Get()) {
        const std::vector<Engine::Material*> materials = renderer->materials();
        if (!materials.empty()) material = materials.back();
    }
    // The handle is kept across the yields because the material may be destroyed during the fade.
    // Get() then gives null and the darkening is skipped, while the sound goes on fading.
    const Engine::Handle<Engine::Material> faded(material);
    Engine::Color color = material != nullptr ? material->color() : Engine::Color();
    for (float elapsed = 0.0f; elapsed < FadeSeconds; elapsed += Engine::Time::deltaTime()) {
        const float dt = Engine::Time::deltaTime();
        if (Engine::Material* m = faded.Get()) {
            // A frame keeps the share 1 - dt of a channel. At dt 0.02, a red of 1 becomes 0.98,
            // then 0.9604, and after 250 frames about 0.006, so it nears black without reaching
            // it. Alpha is left alone.
            color.r -= color.r * dt;
            color.g -= color.g * dt;
            color.b -= color.b * dt;
            m->SetColor(color);
        }
        if (const Engine::SceneObject* sound = _soundObject.Get()) {
            // Collected anew in each frame, so no source pointer is held across a yield.
            std::vector<Engine::AudioSource*> sources;
            sound->GetComponents(sources);
            for (Engine::AudioSource* source : sources) source->SetVolume(source->volume() - source->volume() * dt);
        }
        co_yield nullptr;
    }
}

} // namespace WildWeave
