/*
 * Runs the eyes, lifetime and departure of the tree. Awake finds the mesh and entity that the rest
 * relies on; OnEnable then subscribes to damage, draws a lifetime and a look and starts the Blink
 * routine. The countdown in Update, the trigger and the damage callback all lead to Leave, guarded
 * by _isLeaving. Leave clears _shouldBeBlinking to end the blinking loop and hands over to the
 * entity's delayed destruction.
 */
#include "game/timed-events/BlinkingEyesTree.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {

// Gives 1 or 2: the upper bound is excluded, and shape 0 is no look.
int32_t DrawLook() { return Engine::Random::Range(1, 3); }

} // namespace

BlinkingEyesTree::BlinkingEyesTree() {
    // The function-local static registers the type once, at the first construction, however many
    // trees follow.
    static const bool registered = (Engine::ComponentTypes::Register<BlinkingEyesTree>(), true);
    (void)registered;
}

// Copies the editor values and tuning ranges only. The mesh, entity and user info are left for
// Awake and injection to supply, and _listening stays false because the copy has subscribed to
// nothing.
BlinkingEyesTree::BlinkingEyesTree(const BlinkingEyesTree& other)
    : Engine::SceneComponent(other),
      Engine::IInjectableComponent(other),
      _rotateTowardsTarget(other._rotateTowardsTarget),
      _blinkInterval(other._blinkInterval),
      _blinkingLength(other._blinkingLength),
      _poseLength(other._poseLength) {}

BlinkingEyesTree::~BlinkingEyesTree() { OnDisable(); }

void BlinkingEyesTree::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void BlinkingEyesTree::Awake() {
    _skinnedMesh = Engine::Handle<Engine::SkinnedMeshRenderer>(sceneObject().GetComponent<Engine::SkinnedMeshRenderer>());
    Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    if (!HasShapes())
        Engine::Log::Warning("The blinking tree's mesh needs " + std::to_string(BlendShapes) +
                                 " blend shapes (closed, two looks); its eyes will not move.",
                             &sceneObject());
}

void BlinkingEyesTree::OnEnable() {
    if (!_listening && !_entity.IsNull()) {
        // Remembered apart from _entity so that OnDisable unsubscribes from the very entity used
        // here.
        _subscribed = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&BlinkingEyesTree::OnDamaged>(_subscribed, this, 0);
        _listening = true;
    }
    _lifeTime = Engine::Random::Range(30.0f, 60.0f);
    _shouldBeBlinking = true;
    _randomLook = DrawLook();
    // Set at full weight without a tween; the first step of Blink then fades this same look out.
    if (HasShapes()) _skinnedMesh->SetBlendShapeWeight(_randomLook, Engine::SkinnedMeshRenderer::MaxBlendShapeWeight);
    StartRoutine(Blink());
}

void BlinkingEyesTree::OnDisable() {
    // Makes a second call harmless, as when the destructor follows a normal disable.
    if (!_listening) return;
    _listening = false;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BlinkingEyesTree::OnDamaged>(_subscribed, this);
}

void BlinkingEyesTree::Update() {
    if (Verrin::AI::RotateTowardsTarget* rotator = _rotateTowardsTarget.Get())
        if (const Verrin::Scene::User::IUserHead* head = _userInfo == nullptr ? nullptr : _userInfo->Head())
            rotator->SetTarget(head->Transform().position());
    _lifeTime -= Engine::Time::deltaTime();
    if (_lifeTime <= 0.0f && !_isLeaving) Leave();
}

void BlinkingEyesTree::OnTriggerEnter(Engine::Collider& other) {
    Verrin::Entities::Entity entity;
    if (!Verrin::Entities::TryGetEntity(other, entity)) return;
    if (!_isLeaving) Leave();
}

void BlinkingEyesTree::OnDamaged(EntityDamagedEvent&) {
    if (!_isLeaving) Leave();
}

void BlinkingEyesTree::Leave() {
    _isLeaving = true;
    _shouldBeBlinking = false;
    const Verrin::Entities::Entity entity = _entity;
    // Taking the larger bound also covers a range entered in reverse. With 0.02 to 0.07 the delay
    // is 0.14 s, counted from the end of the closing tween, or from this call when the mesh lacks
    // the shapes.
    const float destroyDelay = 2.0f * std::max(_blinkingLength.min, _blinkingLength.max);
    const auto destroy = [entity, destroyDelay] {
        if (!entity.IsNull()) entity.DelayedDestroy(destroyDelay, true);
    };
    // Without shapes there is no tween whose completion could request the destruction, so it is
    // requested directly; otherwise the tree would stay.
    if (!HasShapes()) {
        destroy();
        return;
    }
    Engine::Tweens::BlendShapeWeight(*_skinnedMesh, 0, Engine::SkinnedMeshRenderer::MaxBlendShapeWeight,
                                     Verrin::Common::GetRandom(_blinkingLength))
        .SetEase(Engine::Ease::OutSine)
        .OnComplete(Engine::Action::FromLambda(this, destroy));
}

// The tweens run beside the routine, which waits for set times and not for their completion. With
// the default lengths the old look takes at least 0.1 s to fade, so it is still fading when the
// new one starts after 0.05 s.
Engine::Routine BlinkingEyesTree::Blink() {
    while (_shouldBeBlinking) {
        TweenShape(_randomLook, 0.0f, _poseLength, false);
        TweenShape(0, Engine::SkinnedMeshRenderer::MaxBlendShapeWeight, _blinkingLength, false);
        co_yield Engine::WaitForSeconds{OpenWait};
        // Drawn only after the old look's fade has started, because that tween needs the previous
        // index; the member then carries the new one into the next round.
        _randomLook = DrawLook();
        TweenShape(0, 0.0f, _blinkingLength, true);
        TweenShape(_randomLook, Engine::SkinnedMeshRenderer::MaxBlendShapeWeight, _poseLength, false);
        co_yield Engine::WaitForSeconds{Verrin::Common::GetRandom(_blinkInterval)};
    }
}

bool BlinkingEyesTree::HasShapes() const {
    const Engine::SkinnedMeshRenderer* mesh = _skinnedMesh.Get();
    return mesh != nullptr && mesh->blendShapeCount() >= BlendShapes;
}

void BlinkingEyesTree::TweenShape(int32_t shape, float end, const Verrin::Common::Range& length, bool easeIn) {
    if (!HasShapes()) return;
    Engine::Tweens::BlendShapeWeight(*_skinnedMesh, shape, end, Verrin::Common::GetRandom(length))
        .SetEase(easeIn ? Engine::Ease::InQuart : Engine::Ease::OutSine);
}

} // namespace WildWeave
