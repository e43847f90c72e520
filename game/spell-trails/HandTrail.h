#pragma once
// An object with a trail that flies straight to one hand (the shared homing step at a fixed 1.1 m/s) and
// is destroyed within 0.01 of it. The hand is set in the editor or by Initiate; once a hand it had is
// gone the object is destroyed too, and without one yet it waits. Main thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/RandomGenerator.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace WildWeave {

class HandTrail : public Engine::SceneComponent {
public:
    static constexpr float StepFactor = 1.1f;
    static constexpr float ArriveDistance = 0.01f;

    HandTrail();
    static void CopyFields(const HandTrail& from, HandTrail& to);
    void SetRandomSeed(int32_t seed) noexcept {
        _random = Engine::RandomGenerator(seed);
        _seeded = true;
    }

    void Initiate(Engine::Transform& hand) { _REF_Hand = &hand; }

    // Editor data.
    Engine::Handle<Engine::Transform> _REF_Hand;

protected:
    void Update() override;

private:
    // Seeded from the engine's Random at first use, so that loading a template does not draw from it.
    Engine::RandomGenerator& Rng();
    Engine::RandomGenerator _random{0};
    bool _seeded = false;
    bool _hadHand = false;
};

} // namespace WildWeave
