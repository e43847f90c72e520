/*
 * Shares a fixed lift among the hover points. Start sums the points' vertical forces once,
 * SetMoveDirection rewrites the weights, and FixedUpdate moves the forces towards the shares those
 * weights give. The weights are the only link between the last two, so without a new direction the
 * old shares stay in force.
 */
#include "game/agents/larvops/LarvopsHover.h"

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::WildWeave::Agents::Larvops {

LarvopsHover::LarvopsHover() {
    static const bool registered = (Engine::ComponentTypes::Register<LarvopsHover>(&LarvopsHover::CopyFields), true);
    (void)registered;
}

LarvopsHover::LarvopsHover(const LarvopsHover& other) : Engine::SceneComponent(other) { CopyFields(other, *this); }

void LarvopsHover::CopyFields(const LarvopsHover& from, LarvopsHover& to) {
    to._constanceForceHovers = from._constanceForceHovers;
    to._forwardMultiplier = from._forwardMultiplier;
    to._forwardCurve = from._forwardCurve;
    to._dotRange = from._dotRange;
    to._weightRange = from._weightRange;
    to._lerpSpeed = from._lerpSpeed;
}

void LarvopsHover::Start() {
    totalForce = 0.0f;
    for (const ConstanceForceHover& point : _constanceForceHovers)
        if (const Engine::ConstantForce* force = point._ConstantForce.Get()) totalForce += force->force().y;
}

void LarvopsHover::FixedUpdate() {
    float sum = 0.0f;
    for (const ConstanceForceHover& point : _constanceForceHovers) sum += point._Weight;
    if (sum == 0.0f) return;
    const float dt = Common::VerrinTime::fixedDeltaTime().Value;
    // At a _lerpSpeed of 5 and a 0.02 s step, a tenth of the gap closes per step; the clamp stops
    // a long step from overshooting.
    const float fraction = Engine::Mathf::Clamp01(dt * _lerpSpeed);
    for (const ConstanceForceHover& point : _constanceForceHovers) {
        Engine::ConstantForce* force = point._ConstantForce.Get();
        if (force == nullptr) continue;
        // With a total of 30 and weights 1, 1, 0.5 and 0.5, the sum is 3 and the shares are 10,
        // 10, 5 and 5.
        const float target = totalForce * point._Weight / sum;
        const float current = force->force().y;
        force->SetForce(Engine::Vector3(0.0f, current + (target - current) * fraction, 0.0f));
    }
}

void LarvopsHover::SetMoveDirection(Engine::Vector3 d) {
    const Engine::Transform& self = sceneObject().transform();
    const Engine::Vector3 f = self.forward();
    // Horizontal plane only: straight up or down counts as sideways.
    const float a = Engine::Mathf::Clamp01(((d.x * f.x + d.z * f.z) + 1.0f) * 0.5f);
    // For a unit direction the curve is read at 1 flying forward, 0.5 sideways and 0 backward.
    const float m = Common::Lerp(_forwardMultiplier, _forwardCurve.Evaluate(a));
    const Engine::Vector3 origin = self.position();
    for (ConstanceForceHover& point : _constanceForceHovers) {
        const Engine::ConstantForce* force = point._ConstantForce.Get();
        if (force == nullptr) continue;
        const Engine::Vector3 p = force->sceneObject().transform().position() - origin;
        // Neither vector is normalised, so a stronger command or a point further out gives a
        // larger lever.
        const float lever = m * (d.x * p.x + d.z * p.z);
        // With the default ranges a zero lever lies midway and gives 0.75.
        point._Weight = Common::Lerp(_weightRange, Common::InverseLerp(_dotRange, lever));
    }
}

} // namespace Verrin::WildWeave::Agents::Larvops
