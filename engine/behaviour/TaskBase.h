#pragma once
// The base of action and condition tasks. A task lives in its graph; when the graph starts it gets its
// owner and blackboard, and its declared parameters are bound. Tasks take services by injection
// (InjectMembers, see engine/di/Injector.h), which TaskInjection runs before the owner starts.
#include <string>
#include <vector>

#include "engine/behaviour/BBParameter.h"
#include "engine/behaviour/Blackboard.h"

namespace Engine::DI {
class Injector;
}

namespace Engine::BT {

class GraphOwner;

class TaskBase {
public:
    TaskBase() = default;
    virtual ~TaskBase() = default;
    TaskBase(const TaskBase&) = delete;
    TaskBase& operator=(const TaskBase&) = delete;

    // The component that runs the graph, and its blackboard; null before the graph first starts.
    GraphOwner* owner() const noexcept { return _owner; }
    Blackboard* blackboard() const noexcept { return _blackboard; }

    // Text shown for the task; the class name unless a task says otherwise.
    virtual std::string info() const;

    virtual void InjectMembers(DI::Injector& /*in*/) {}

    // Gives the task its owner and blackboard and binds its parameters; an unbound named parameter is
    // logged with the task's info. Lists pass it on to their items.
    virtual void Initialize(GraphOwner& owner, Blackboard& blackboard);

protected:
    // Parameters bound when the graph starts; declare them in the constructor.
    void DeclareParameter(BBParameterBase& parameter) { _parameters.push_back(&parameter); }

private:
    GraphOwner* _owner = nullptr;
    Blackboard* _blackboard = nullptr;
    std::vector<BBParameterBase*> _parameters;
};

} // namespace Engine::BT
