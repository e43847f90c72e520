#pragma once
// Runs one gesture graph on the body history every frame, for a designer to watch: isDetected() is
// the graph's result on the history's newest frame, and the right palm's axes are drawn from the
// palm in world space as three debug lines 0.2 long (forward blue, up green, right red).
//
// Without a history (before injection) an update does nothing; without a graph the result is false
// and the axes are still drawn. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/IVariable.h"

namespace Verrin::Gestures {

class GraphTest : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float AxisLength = 0.2f;

    GraphTest();

    void InjectMembers(Engine::DI::Injector& injector) override;
    // Editor data.
    void SetBehaviorGraph(BehaviorGraph* behaviorGraph) { _behaviorGraph = behaviorGraph; }
    // What injection sets; for tests.
    void SetUserHistory(std::shared_ptr<IUserHistory> userHistory) { _userHistory = std::move(userHistory); }

    bool isDetected() const noexcept { return _isDetected; }

    // One frame's work; Update calls it.
    void EvaluateAndDraw();

protected:
    void Update() override { EvaluateAndDraw(); }

private:
    std::shared_ptr<IUserHistory> _userHistory;
    Engine::Handle<BehaviorGraph> _behaviorGraph;
    bool _isDetected = false;
    VariablePtr<Common::PoseData> _palm;
};

} // namespace Verrin::Gestures
