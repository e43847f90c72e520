#pragma once
// The silverfish's behaviour-tree tasks ("[Verrin]/Agents/Silverfish"): each runs one routine of the
// main behaviour ("Actions") under the task and succeeds when it ends (ActionContainer's rule):
// SilverfishIdleNC (Idle), SilverfishWanderNC (FindRandomPointAndMove), SilverfishRunAwayNC
// (RunAwayFromUser). The main behaviour must be a SilverfishBehavior: any other is an
// InvalidCastException and the task fails. Main thread only.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "packages/ai/interfaces/IReactionSystem.h"
#include "packages/ai/tasks/AgentTasks.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish {

class SilverfishBehavior;

class SilverfishRoutineTask : public AI::Tasks::ActionContainer {
public:
    void InjectMembers(Engine::DI::Injector& in) override;

protected:
    void OnExecute() override;
    virtual Engine::Routine Start(SilverfishBehavior& silverfish) = 0;

private:
    Engine::Ref<AI::Interfaces::IBehavior> _behavior;
};

class SilverfishIdleNC final : public SilverfishRoutineTask {
public:
    std::string info() const override { return "Silverfish Idle"; }

protected:
    Engine::Routine Start(SilverfishBehavior& silverfish) override;
};

class SilverfishWanderNC final : public SilverfishRoutineTask {
public:
    std::string info() const override { return "Silverfish Wander"; }

protected:
    Engine::Routine Start(SilverfishBehavior& silverfish) override;
};

class SilverfishRunAwayNC final : public SilverfishRoutineTask {
public:
    std::string info() const override { return "Silverfish Run Away"; }

protected:
    Engine::Routine Start(SilverfishBehavior& silverfish) override;
};

// Enters the three tasks (stored names "Verrin.WildWeave.Agents.SecondaryAgents.Silverfish.<class>").
void RegisterSilverfishTaskTypes();

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish
