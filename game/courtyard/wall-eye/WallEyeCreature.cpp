/*
 * Runs a wall of eyes: it keeps the eyelids blinking, chooses what the eyes look at and reacts to
 * damage. Start gathers the blinkers and animators below it, and Update does nothing until that is
 * done. Trigger messages maintain the list of visitors, Update picks a candidate from it, and
 * SetFollowedTransform hands the choice to a routine that turns the animators one after another.
 * Damage arrives through an entity subscription held between OnEnable and OnDisable, and it takes
 * over the same blink slots that Update fills. Once _dead is set, these paths return early.
 */
#include "game/courtyard/wall-eye/WallEyeCreature.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/agents/body/BodyMovers.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
// The idle blink and the squint after a hit.
constexpr float BlinkSpeed = 1000.0f, BlinkDelayMiddle = 0.15f, BlinkDelayEnd = 1.0f, BlinkWaitMin = 1.0f, BlinkWaitMax = 7.0f;
// The lid goes down to 60 in about 0.24 s, stays there for 6 s and opens at the same speed.
constexpr float SquintSpeed = 250.0f, SquintDelayMiddle = 6.0f, SquintDown = 60.0f;
// Hits are ignored for the first second of the six, so a later hit can restart a shake still in
// progress.
constexpr float RecoverSeconds = 1.0f, ShakeSeconds = 6.0f;
} // namespace

WallEyeCreature::WallEyeCreature() {
    static const bool registered = (Engine::ComponentTypes::Register<WallEyeCreature>(), true);
    (void)registered;
}

// Drops the subscription if it is still held, so no event reaches a destroyed creature; after an
// earlier OnDisable this does nothing.
WallEyeCreature::~WallEyeCreature() { OnDisable(); }

void WallEyeCreature::Start() {
    std::vector<::WildWeave::EyeBlinking*> blinkers;
    GetComponentsInChildren(blinkers);
    for (::WildWeave::EyeBlinking* b : blinkers) _eyeBlinking.emplace_back(b);
    std::vector<Engine::LookAtAnimator*> animators;
    GetComponentsInChildren(animators);
    // The three lists grow together, so index i means the same animator in each. OnTriggerExit
    // relies on this when it restores the presets.
    for (Engine::LookAtAnimator* a : animators) {
        _animators.emplace_back(a);
        _origTransforms.emplace_back(a->followTarget());
        _types.push_back(a->randomMovementPreset());
    }
    std::vector<Engine::SkinnedMeshRenderer*> renderers;
    GetComponentsInChildren(renderers);
    for (Engine::SkinnedMeshRenderer* r : renderers) _renderers.emplace_back(r);
    _followedTransform = Engine::Handle<Engine::Transform>(StartingTarget());
    _hasFollowed = _followedTransform.Get() != nullptr;
    // Old and followed targets start equal, so no target change begins until a visitor comes
    // nearer.
    _oldTransform = _followedTransform;
    _started = true;
}

void WallEyeCreature::OnEnable() {
    if (!_subscribed.IsNull() || _entity.IsNull()) return;
    // Keeps the entity actually subscribed to, so OnDisable unsubscribes from that one. A non-null
    // value also stops a second subscription.
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&WallEyeCreature::OnEntityEvent>(_subscribed, this, 0);
}

void WallEyeCreature::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&WallEyeCreature::OnEntityEvent>(_subscribed, this);
    _subscribed = Entity::Null;
}

Engine::Transform* WallEyeCreature::StartingTarget() const {
    // Null when there are no animators or when the first one's starting target is gone.
    return _origTransforms.empty() ? nullptr : _origTransforms.front().Get();
}

float WallEyeCreature::DistanceTo(const Engine::Transform& t) const {
    return Engine::Vector3::Distance(t.position(), transform().position());
}

void WallEyeCreature::SetFollowedTransform(Engine::Transform* target) {
    _followedTransform = Engine::Handle<Engine::Transform>(target);
    _hasFollowed = target != nullptr;
    // Two changes running together would both write the animators' targets, so the earlier one is
    // stopped first. Eyes it has already turned keep that target until the new change reaches
    // them.
    if (_targetChangeRoutine) StopRoutine(_targetChangeRoutine);
    _targetChangeRoutine = StartRoutine(TargetChange(_followedTransform));
}

Engine::Routine WallEyeCreature::TargetChange(Engine::Handle<Engine::Transform> target) {
    // A random order: the same as sorting by a fresh random key each.
    std::vector<Engine::Handle<Engine::LookAtAnimator>> order = _animators;
    // Shuffles the copy: _animators must keep its order to stay matched with _types.
    Verrin::Common::RandomUtil::Shuffle(order);
    for (const Engine::Handle<Engine::LookAtAnimator>& animator : order) {
        // The wait comes before each turn, so two eyes need between 1 and 2 s in all.
        co_yield Engine::WaitForSeconds{Engine::Random::Range(0.5f, 1.0f)};
        if (Engine::LookAtAnimator* a = animator.Get()) a->Follow(target.Get());
    }
    // Written only when the change has run to its end, so _oldTransform is the last target the
    // eyes fully turned to.
    _oldTransform = target;
    _targetChangeRoutine = nullptr;
}

void WallEyeCreature::SetBlendShapeMovement(float force) const {
    for (const Engine::Handle<Engine::SkinnedMeshRenderer>& handle : _renderers) {
        Engine::SkinnedMeshRenderer* mesh = handle.Get();
        // The pulse is the second shape from the end, so a mesh with fewer than two has none.
        if (mesh == nullptr || mesh->blendShapeCount() < 2) continue;
        mesh->SetBlendShapeWeight(mesh->blendShapeCount() - 2, Engine::Mathf::PerlinNoise(Engine::Time::time(), 0.0f) * force);
    }
}

void WallEyeCreature::Update() {
    if (_dead || !_started) return;
    for (const Engine::Handle<::WildWeave::EyeBlinking>& handle : _eyeBlinking) {
        ::WildWeave::EyeBlinking* blinker = handle.Get();
        if (blinker == nullptr || blinker->Dead()) continue;
        for (std::size_t k = 0; k < blinker->BlinkRoutine.size(); ++k) {
            // A slot is taken during the 1 to 7 s wait before the lid moves as well, so a lid
            // never has two blinks queued. A squint holds the slot in the same way.
            if (blinker->BlinkRoutine[k]) continue;
            blinker->BlinkRoutine[k] = StartRoutine(blinker->Blink(BlinkSpeed, BlinkSpeed, BlinkDelayMiddle, BlinkDelayEnd,
                                                                   BlinkWaitMax, BlinkWaitMin, 100.0f, static_cast<int>(k)));
        }
    }
    if (_closeTransforms.empty()) return;
    Engine::Transform* candidate = _followedTransform.Get();
    for (const Engine::Handle<Engine::Transform>& entry : _closeTransforms) {
        // The followed object was destroyed, so the eyes head back to the starting target. If that
        // is gone too, _hasFollowed turns false and this is not repeated for the next entry.
        if (_hasFollowed && _followedTransform.Get() == nullptr) SetFollowedTransform(StartingTarget());
        Engine::Transform* close = entry.Get();
        if (close == nullptr) continue;
        // Compared with what is followed, not with the best so far: the last nearer entry wins.
        const Engine::Transform* followed = _followedTransform.Get();
        // With nothing to follow, the distance is infinite and whichever live visitor is listed
        // last becomes the candidate.
        const float followedDistance = followed == nullptr ? std::numeric_limits<float>::infinity() : DistanceTo(*followed);
        // With a followed target 5 m away and visitors listed at 0.5 m and 1.5 m, both pass and
        // the 1.5 m one is kept. Once that one is followed, only 0.5 is below 1.5, so the next
        // change goes to the nearer.
        if (DistanceTo(*close) < followedDistance) candidate = close;
    }
    Engine::Transform* old = _oldTransform.Get();
    // Compares with the last completed target, and waits for a running change to finish, so
    // visitors moving about cannot keep restarting the turn.
    if (!_targetChangeRoutine && old != nullptr && old != candidate) SetFollowedTransform(candidate);
}

void WallEyeCreature::LateUpdate() {
    if (_dead) return;
    // Erased here and not in Update, whose loop over the same list would be upset by it.
    std::erase_if(_closeTransforms, [](const Engine::Handle<Engine::Transform>& t) { return t.Get() == nullptr; });
}

void WallEyeCreature::OnTriggerEnter(Engine::Collider& other) {
    if (_dead || !_layersToUse.Contains(other.sceneObject().layer())) return;
    // Appended without a search for duplicates: entries stay in order of arrival, which decides
    // ties in Update, and two enters are matched by two exits.
    _closeTransforms.emplace_back(&other.transform());
}

void WallEyeCreature::OnTriggerExit(Engine::Collider& other) {
    if (_dead || !_layersToUse.Contains(other.sceneObject().layer())) return;
    const Engine::Handle<Engine::Transform> leaving(&other.transform());
    const auto listed = std::find(_closeTransforms.begin(), _closeTransforms.end(), leaving);
    // Removes a single entry, so an object listed twice stays watched until its second exit.
    if (listed != _closeTransforms.end()) _closeTransforms.erase(listed);
    if (!_closeTransforms.empty()) return;
    for (std::size_t i = 0; i < _animators.size(); ++i)
        if (Engine::LookAtAnimator* a = _animators[i].Get()) a->SetRandomMovementPreset(_types[i]);
    // Called directly, without Update's wait for a running change, so the eyes turn back without
    // delay.
    SetFollowedTransform(StartingTarget());
}

void WallEyeCreature::OnEntityEvent(EntityDamagedEvent&, Entity, Entity) {
    if (_dead || _eyes.empty()) return;
    // A copy of the handle, because the entry is erased from _eyes below while later blinkers are
    // still compared with it.
    const Engine::Handle<Engine::SceneObject> picked = _eyes[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(_eyes.size())))];
    const std::vector<Engine::Handle<::WildWeave::EyeBlinking>> blinkers = _eyeBlinking;
    for (const Engine::Handle<::WildWeave::EyeBlinking>& handle : blinkers) {
        ::WildWeave::EyeBlinking* blinker = handle.Get();
        // This test comes before the match, so a picked eye on a recovering blinker stays in place
        // and in _eyes.
        if (blinker == nullptr || blinker->Dead() || blinker->Recovering()) continue;
        if (blinker->_connenctedEye == picked) {
            for (Engine::RoutineHandle& blink : blinker->BlinkRoutine)
                if (blink) {
                    // The blinks must end before SetDead, or they would go on writing the lids
                    // that Close is shutting.
                    StopRoutine(blink);
                    blink = nullptr;
                }
            if (blinker->RecoverRoutine) StopRoutine(blinker->RecoverRoutine);
            blinker->RecoverRoutine = nullptr;
            blinker->SetDead(true);
            if (Engine::SceneObject* eye = picked.Get()) PopOut(*eye);
            if (Engine::LookAtAnimator* anim = blinker->animator()) anim->SetEnabled(false);
            std::erase(_eyes, picked);
            if (_eyes.empty()) _dead = true;
            continue;
        }
        // Sets the recovering flag as it starts, so a second hit straight after this one already
        // finds it.
        StartRoutine(blinker->RecoverTimer(RecoverSeconds));
        for (std::size_t k = 0; k < blinker->BlinkRoutine.size(); ++k) {
            if (blinker->BlinkRoutine[k]) StopRoutine(blinker->BlinkRoutine[k]);
            // The squint replaces whatever blink was running and sits in its slot, so Update
            // starts no idle blink over it until it ends.
            blinker->BlinkRoutine[k] = StartRoutine(
                blinker->Blink(SquintSpeed, SquintSpeed, SquintDelayMiddle, 0.0f, 0.0f, 0.0f, SquintDown, static_cast<int>(k)));
        }
        if (blinker->RecoverRoutine) StopRoutine(blinker->RecoverRoutine);
        blinker->RecoverRoutine = StartRoutine(blinker->RecoverAfterHit(ShakeSeconds));
    }
}

void WallEyeCreature::PopOut(Engine::SceneObject& eye) {
    if (Verrin::Audio::AudioAsset* pop = _popSound.Get()) AudioClipComponentExtensions::EmitSound(_entity, *pop).Play();
    // Detached first with its world pose kept, so the ball stays where it was and no longer moves
    // with the eye mesh.
    eye.transform().SetParent(nullptr, true);
    eye.AddComponent<Verrin::WildWeave::Agents::Pushable>();
    auto* body = eye.AddComponent<Engine::RigidBody>();
    auto* sphere = eye.AddComponent<Engine::SphereCollider>();
    sphere->SetSharedMaterial(physicMaterial.Get());
    // An impulse of 2 to 4 N s gives a 1 kg body 2 to 4 m/s at once.
    body->AddForce(transform().forward() * Engine::Random::Range(2.0f, 4.0f), Engine::ForceMode::Impulse);
    // Multiplies the present scale, so an eye of scale 1 ends at 0.65.
    eye.transform().SetLocalScale(eye.transform().localScale() * PoppedEyeScale);
    eye.AddComponent<Verrin::Interaction::Interactables::Grabbable>();
    eye.SetLayer(PoppedEyeLayer);
}

} // namespace WildWeave
