#pragma once
// The Larvops's lift: the hover points' constant forces keep a fixed total upward force (their vertical
// forces summed on start) and share it out anew every physics step by their weights, each point's force
// approaching its share at _lerpSpeed per second. SetMoveDirection re-weights the points so that the ones
// lying in the flight direction carry more; any horizontal force set in the editor is dropped at the
// first step. The weights must not all be zero: a _weightRange above zero guarantees it (with a zero sum
// the forces are left as they are). Switching the hover off is deactivating its object.
// Namespace Verrin::WildWeave::Agents::Larvops. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ConstantForce.h"
#include "engine/scene/SceneComponent.h"
#include "packages/ai/interfaces/IHover.h"
#include "packages/common/math/Range.h"

namespace Verrin::WildWeave::Agents::Larvops {

struct ConstanceForceHover {
    Engine::Handle<Engine::ConstantForce> _ConstantForce;
    float _Weight = 1.0f;
};

class LarvopsHover : public Engine::SceneComponent, public IHover {
public:
    LarvopsHover();
    LarvopsHover(const LarvopsHover& other);
    static void CopyFields(const LarvopsHover& from, LarvopsHover& to);

    Engine::SceneObject* _GameObject() const override { return &sceneObject(); }
    // Called by the mover every physics step with the commanded flight direction.
    void SetMoveDirection(Engine::Vector3 moveDirection);

    float TotalForce() const noexcept { return totalForce; }

    // Editor data.
    std::vector<ConstanceForceHover> _constanceForceHovers;
    Common::Range _forwardMultiplier{1.0f, 1.0f};
    Engine::AnimationCurve _forwardCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Common::Range _dotRange{-1.0f, 1.0f};
    Common::Range _weightRange{0.5f, 1.0f};
    float _lerpSpeed = 5.0f;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    float totalForce = 0.0f;
};

} // namespace Verrin::WildWeave::Agents::Larvops
