/*
 * Start stores where the check body rests, and Update rings once that body is far enough away and
 * _body is fast enough. Ring clears the flag and sets the deadline that Update tests before it
 * will ring again.
 */
#include "game/courtyard/articulated/BellRinging.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponentExtensions.h"

namespace WildWeave {

BellRinging::BellRinging() {
    static const bool registered = (Engine::ComponentTypes::Register<BellRinging>(), true);
    (void)registered;
}

void BellRinging::Start() {
    if (Engine::ArticulationBody* check = _positionCheckBody.Get()) _originalPos = check->transform().position();
}

void BellRinging::Update() {
    // The hold-back is kept as a time, so it runs out in scaled time as a delayed call would.
    if (!_canRingAgain && Engine::Time::timeAsDouble() >= _ringAgainAt) _canRingAgain = true;
    Engine::ArticulationBody* body = _body.Get();
    Engine::ArticulationBody* check = _positionCheckBody.Get();
    if (body == nullptr || check == nullptr || !_canRingAgain) return;
    // A distance equal to _distanceNeeded passes: with the default 0.1, 0.08 m out returns here
    // and 0.15 m goes on to the speed test.
    if (Engine::Vector3::Distance(check->transform().position(), _originalPos) < _distanceNeeded) return;
    const float speed = body->velocity().magnitude();
    if (speed >= RingSpeed) Ring(speed);
}

void BellRinging::Ring(float magnitude) {
    if (Verrin::Audio::AudioAsset* dong = _bellDongSound.Get()) {
        Engine::ArticulationBody* body = _body.Get();
        const Engine::Vector3 at = body != nullptr ? body->transform().position() : transform().position();
        AudioClipComponentExtensions::AsNewEntity(*dong).WithPosition(at).WithVolumeMultiplier(magnitude).SpawnedBy(_entity);
    }
    // Set before the event runs and outside the sound's test, so a bell without a sound still
    // holds back and still invokes _ringEvent.
    _canRingAgain = false;
    _ringAgainAt = Engine::Time::timeAsDouble() + _delayRing;
    _ringEvent.Invoke();
}

} // namespace WildWeave
