/*
 * Drives a floating word through its component callbacks: enabling resets scale, clock and
 * collision detection, and each frame then turns the word, pushes its body and advances the clock.
 * The body and the user's head are optional, and each step that needs one is skipped without it.
 */
#include "game/scavenger/ring-text/RingOfVoiceText.h"

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/scavenger/ring-text/BlurredWord.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Scavenger_Update {

RingOfVoiceText::RingOfVoiceText() {
    static const bool registered = (Engine::ComponentTypes::Register<RingOfVoiceText>(&RingOfVoiceText::CopyFields), true);
    (void)registered;
}

// The user info is shared with the copy, so a copy can face the head even before anything is
// injected into it.
void RingOfVoiceText::CopyFields(const RingOfVoiceText& from, RingOfVoiceText& to) {
    to._force = from._force;
    to._userInfo = from._userInfo;
}

void RingOfVoiceText::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userInfo); }

void RingOfVoiceText::Awake() {
    // Looks the entity up only if the wiring has not already found one.
    if (_entity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _entity);
}

void RingOfVoiceText::OnEnable() {
    transform().SetLocalScale(Engine::Vector3(StartScale, StartScale, StartScale));
    _timeLapsed = 0.0f;
    if (Engine::RigidBody* body = _rigidbody.Get()) body->SetDetectCollisions(false);
}

void RingOfVoiceText::Update() {
    if (_canRotate && _userInfo != nullptr && _userInfo->Head() != nullptr)
        transform().LookAt(_userInfo->Head()->Transform().position());
    // Applied before the clock check below, so a change to the force there first acts on the next
    // frame.
    if (Engine::RigidBody* body = _rigidbody.Get()) body->AddForce(_force);
    _timeLapsed += Engine::Time::deltaTime();
    if (_timeLapsed > _timeOfLife + SinkDelay && _hasBeenSet) _force.y = -1.0f;
}

void RingOfVoiceText::OnCollisionEnter(const Engine::Collision&) { _canRotate = false; }

void RingOfVoiceText::OnDespawned() {
    _hasBeenSet = false;
    _timeLapsed = 0.0f;
}

std::string RingOfVoiceText::CreateBlurredWord() {
    return BlurredWord(Engine::Random::Range(4, static_cast<int>(sizeof(BlurSymbols))), "0.02");
}

} // namespace Scavenger_Update
