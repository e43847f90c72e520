/*
 * Turns trigger exits into scores. Start keeps the material and its resting colour, OnTriggerExit
 * filters what leaves the trigger, and Score gives the feedback, raises the events and updates the
 * count kept on the scoring object. The count belongs to the object and not to the hoop, which is
 * how one object's run can span several hoops.
 */
#include "game/courtyard/hoops/Hoop.h"

#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/concepts/events/ObjectUsedEvent.h"
#include "game/courtyard/hoops/HoopEvents.h"
#include "game/courtyard/hoops/ScoredInHoopComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "game/entities/HandEntity.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

namespace {
const Engine::ShaderPropertyId& EmissionColor() {
    static const Engine::ShaderPropertyId id("_EmissionColor");
    return id;
}
} // namespace

Hoop::Hoop() {
    static const bool registered = (Engine::ComponentTypes::Register<Hoop>(&Hoop::CopyFields), true);
    (void)registered;
}

void Hoop::CopyFields(const Hoop& from, Hoop& to) {
    to._scoringParticles = from._scoringParticles;
    to._scoreAudio = from._scoreAudio;
    to._mainRenderer = from._mainRenderer;
    to._emissionScoreColor = from._emissionScoreColor;
}

void Hoop::Start() {
    Engine::Renderer* renderer = _mainRenderer.Get();
    Engine::Material* material = renderer != nullptr ? renderer->material() : nullptr;
    _hoopMaterial = material;
    // Read before any glow has begun, so it is the resting colour that later glows return to.
    // Without a material it keeps its default, and Score skips the glow.
    if (material != nullptr) _startColor = material->GetColor(EmissionColor());
}

void Hoop::OnTriggerExit(Engine::Collider& other) {
    Verrin::Entities::Entity entity;
    if (!Verrin::Entities::TryGetEntity(other, entity)) return;
    HandEntity hand;
    if (HandComponentExtensions::IsHand(entity, hand)) return;
    // The grab mark and the physics body are looked up on the root, so a child collider of a held
    // object does not score either. The hand test above uses the collider's own entity.
    const Verrin::Entities::Entity root = entity.GetRootParent();
    if (root.Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>()) return;
    Verrin::Common::PhysicsBody body;
    if (!Verrin::Entities::Components::TryGetPhysicsBody(root, body)) return;
    const Engine::Vector3 velocity = body.velocity();
    const float speed = velocity.magnitude();
    const Engine::Vector3 direction = speed > 1e-5f ? velocity / speed : Engine::Vector3::zero();
    // With forward pointing up, a velocity of (0, -1, 0) gives -1 and scores, while a shallow (3,
    // -1, 0) gives about -0.32 and does not. An object at rest has a zero direction, hence 0, and
    // does not score.
    if (Engine::Vector3::Dot(direction, transform().forward()) >= ScoreDirectionThreshold) return;
    Score(root);
}

void Hoop::Score(Verrin::Entities::Entity object) {
    // Listeners of the events below may destroy this hoop or the object, so the handle is tested
    // again before the score is counted.
    const Engine::Handle<Hoop> self(this);
    if (Engine::ParticleSystem* particles = _scoringParticles.Get()) particles->Play();
    if (Verrin::Audio::AudioAsset* audio = _scoreAudio.Get())
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(transform().position()).Play();
    if (Engine::Material* material = _hoopMaterial.Get()) {
        Engine::Sequence glow = Engine::Tweens::CreateSequence();
        glow.Append(Engine::Tweens::MaterialColor(*material, _emissionScoreColor, EmissionColor(), GlowDuration));
        // Returns to the colour stored in Start, not to the current one, so a score during a
        // running glow does not take a half-lit colour as its end.
        glow.Append(Engine::Tweens::MaterialColor(*material, _startColor, EmissionColor(), GlowDuration));
    }
    // A local copy, because the first event's listeners could destroy this hoop before the second
    // event is raised on it.
    const Verrin::Entities::Entity hoop = _entity;
    object.Event(HoopScoreEvent{}).Invoke();
    hoop.Event(ObjectUsedEvent{}).From(object).Invoke();
    if (self.Get() == nullptr || object.IsNull() || object.IsDestroyed()) return;
    ScoredInHoopComponent& scored = object.GetOrAdd<ScoredInHoopComponent>(ScoredInHoopComponent{});
    if (scored.IncrementHoopScore(hoop)) Verrin::Entities::Events::EntityEvents::Invoke(UnlockHoopStickerEvent{});
}

} // namespace WildWeave
