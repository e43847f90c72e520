#pragma once
// Lists of tasks that act as one task. Empty slots (null entries) are skipped.
#include <memory>
#include <vector>

#include "engine/behaviour/ActionTask.h"
#include "engine/behaviour/ConditionTask.h"

namespace Engine::BT {

class ActionList : public ActionTask {
public:
    enum class Mode { Sequential, Parallel };
    Mode mode = Mode::Sequential;
    std::vector<std::unique_ptr<ActionTask>> actions;

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto task = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *task;
        actions.push_back(std::move(task));
        return ref;
    }
    void Initialize(GraphOwner& owner, Blackboard& blackboard) override;

protected:
    // Sequential: one after another; a failure ends the list with failure. Parallel: all at once; the
    // list ends when all have, with failure when any failed. An empty list succeeds at once.
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;

private:
    void Advance();
    std::size_t _current = 0;
    std::vector<Status> _results;
};

class ConditionList : public ConditionTask {
public:
    // All must hold, else any; an empty list holds.
    bool allTrueRequired = true;
    std::vector<std::unique_ptr<ConditionTask>> conditions;

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto task = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *task;
        conditions.push_back(std::move(task));
        return ref;
    }
    void Initialize(GraphOwner& owner, Blackboard& blackboard) override;

protected:
    bool OnCheck() override;
};

} // namespace Engine::BT
