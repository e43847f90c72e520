/*
 * Flies one object onto a hand, frame by frame. Initiate fixes the start time, a random room point
 * and a speed; from then on Update asks TrailHoming first for the current goal and then for one
 * bounded step towards it. The flight ends when the hand is gone or when the object arrives, and
 * both ends destroy the scene object. Updates before Initiate do nothing.
 */
#include "game/spell-trails/MagicalhandTrail.h"

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/audio/AudioGroup.h"
#include "packages/common/timing/VerrinTime.h"

namespace WildWeave {

using Engine::Vector3;
using Verrin::Common::VerrinTime;

namespace {
void RegisterMagicalhandTrailCopy() {
    // The comma expression makes the registration part of a static's initialiser, so it runs once,
    // with the first instance constructed.
    static const bool registered = (Engine::ComponentTypes::Register<MagicalhandTrail>(&MagicalhandTrail::CopyFields), true);
    (void)registered;
}
} // namespace

MagicalhandTrail::MagicalhandTrail() { RegisterMagicalhandTrailCopy(); }

// Flight state, generator and audio spawner are not copied, so a copy does not take over a flight
// in progress.
void MagicalhandTrail::CopyFields(const MagicalhandTrail& from, MagicalhandTrail& to) {
    to._AUDIO_TrailDestroy = from._AUDIO_TrailDestroy;
    to._CONST_target = from._CONST_target;
    to._delayUntilFollowHand = from._delayUntilFollowHand;
    to._transitionDuration = from._transitionDuration;
}

void MagicalhandTrail::InjectMembers(Engine::DI::Injector& in) { in.Optional(_audioSpawner); }

void MagicalhandTrail::Initiate(Engine::Transform& hand) {
    _REF_Hand = &hand;
    _timeOfStart = VerrinTime::time();
    // The target is drawn before the speed; swapping the two changes both results for a given
    // seed.
    _generatedTarget = _CONST_target + TrailHoming::InsideUnitSphere(Rng());
    _speed = TrailHoming::RandomSpeed(Rng());
    _initiated = true;
}

void MagicalhandTrail::Update() {
    if (!_initiated) return;
    const Engine::Transform* hand = _REF_Hand.Get();
    if (hand == nullptr) {
        Engine::Object::Destroy(&sceneObject());
        return;
    }
    const float elapsed = VerrinTime::time() - _timeOfStart;
    const Vector3 goal = TrailHoming::Goal(_generatedTarget, hand->position(), elapsed, _delayUntilFollowHand, _transitionDuration);
    Engine::Transform& own = transform();
    // Only the hand ends the flight: reaching the room point on the way is not arriving.
    const bool following = elapsed >= _delayUntilFollowHand + _transitionDuration;
    if (following && Vector3::Distance(own.position(), goal) < ArriveDistance) {
        if (_audioSpawner != nullptr && _AUDIO_TrailDestroy.Get() != nullptr)
            _audioSpawner->PlayClipAt(_AUDIO_TrailDestroy.Get(), own.position(), DestroyVolume, Verrin::Audio::AudioGroup::SFX, 0.0f,
                                      DestroyPitch, 1.0f, 0.0f, 0.0f, 30.0f, false, nullptr, false);
        // Cleared before Destroy, so that a further Update cannot play the sound again.
        _initiated = false;
        Engine::Object::Destroy(&sceneObject());
        return;
    }
    // The step factor grows with flight time: a speed of 0.85 moves at most 2.85 units per second
    // after 2 s.
    own.SetPosition(TrailHoming::Step(own.position(), goal, VerrinTime::deltaTime().Value, elapsed + _speed, Rng()));
}

Engine::RandomGenerator& MagicalhandTrail::Rng() {
    if (!_seeded) {
        _random = Engine::RandomGenerator(Engine::Random::Int32());
        _seeded = true;
    }
    return _random;
}

} // namespace WildWeave
