#pragma once
// Running in place speeds up the smooth free-movement mode: while both tracked hands swing fast (the
// arm swing of running) the mode's run multiplier rises toward their average speed, and falls back when
// they stop. Unlike the arc-and-dash mode's version it runs whether or not the mode is moving, and
// reads the hands from the engine's tracked nodes. Main thread only.
#include <vector>
#include "packages/locomotion/RunSpeed.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/locomotion/ILocomotion.h"

namespace VERRIN::CODE::Snippets {

class FreeMovementRun : public Verrin::Common::WiredComponent<FreeMovementRun> {
public:
    using SpeedMultiplier = Verrin::Locomotion::RunSpeed::SpeedMultiplier;

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&FreeMovementRun::_locomotion));
    }

    float minThreshold = 1.5f;
    float maxThreshold = 10.0f;
    float timeToAvgSamples = 0.75f;
    float avgMultiplier = 1.3f;
    float lerpSpeed = 5.0f;
    float slowDownLerpSpeed = 10.0f;

    float PreviousRunSpeed() const noexcept { return _previousRunSpeed; }

protected:
    void Update() override;

private:
    std::vector<SpeedMultiplier> _lastSpeedsLeft;
    std::vector<SpeedMultiplier> _lastSpeedsRight;
    Engine::Vector3 _lastLeftPos;
    Engine::Vector3 _lastRightPos;
    float _previousRunSpeed = 0.0f;
    Engine::Ref<Verrin::Locomotion::ILocomotion> _locomotion;
};

} // namespace VERRIN::CODE::Snippets
