#pragma once
// The actions' tests' own double beside the shared scripted executor.
#include <vector>

#include "engine/base/Delegate.h"
#include "packages/common/timing/IMainThreadDispatcher.h"

namespace Verrin::Input::Tests {

// Keeps dispatched work until the test runs it.
class HeldDispatcher final : public Common::IMainThreadDispatcher {
public:
    int RunAll() {
        auto held = std::move(actions);
        actions.clear();
        for (auto& action : held) action();
        return static_cast<int>(held.size());
    }
    std::vector<Engine::Action> actions;

protected:
    void DoEnqueue(Engine::Action action) override { actions.push_back(std::move(action)); }
};

} // namespace Verrin::Input::Tests
