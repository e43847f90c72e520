/*
 * Moves an object toward a hand, one homing step per Update, and decides when it goes. _hadHand
 * separates a hand not yet set, which means waiting, from one that was lost, which means
 * destruction.
 */
#include "game/spell-trails/HandTrail.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/spell-trails/TrailHoming.h"
#include "packages/common/timing/VerrinTime.h"

namespace WildWeave {

namespace {
void RegisterHandTrailCopy() {
    // The constructor calls this for each instance, but the static's initializer runs once, so the
    // copy function is registered a single time.
    static const bool registered = (Engine::ComponentTypes::Register<HandTrail>(&HandTrail::CopyFields), true);
    (void)registered;
}
} // namespace

HandTrail::HandTrail() { RegisterHandTrailCopy(); }

void HandTrail::CopyFields(const HandTrail& from, HandTrail& to) { to._REF_Hand = from._REF_Hand; }

void HandTrail::Update() {
    const Engine::Transform* hand = _REF_Hand.Get();
    if (hand == nullptr) {
        if (_hadHand) Engine::Object::Destroy(&sceneObject());
        return;
    }
    _hadHand = true;
    Engine::Transform& own = transform();
    if (Engine::Vector3::Distance(own.position(), hand->position()) < ArriveDistance) {
        // Clearing both first means a further Update would only wait, not destroy the object
        // twice.
        _REF_Hand = {};
        _hadHand = false;
        Engine::Object::Destroy(&sceneObject());
        return;
    }
    own.SetPosition(TrailHoming::Step(own.position(), hand->position(), Verrin::Common::VerrinTime::deltaTime().Value,
                                      StepFactor, Rng()));
}

Engine::RandomGenerator& HandTrail::Rng() {
    if (!_seeded) {
        _random = Engine::RandomGenerator(Engine::Random::Int32());
        _seeded = true;
    }
    return _random;
}

} // namespace WildWeave
