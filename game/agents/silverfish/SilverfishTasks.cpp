/*
 * Connects the behaviour tree to the silverfish's own routines. Injection supplies the agent's
 * main behaviour, executing a task casts it and starts the routine its subclass picks, and the
 * registration call enters the task classes under their stored names.
 */
#include "game/agents/silverfish/SilverfishTasks.h"

#include "engine/base/Exceptions.h"
#include "engine/behaviour/TaskTypes.h"
#include "engine/di/Injector.h"
#include "game/agents/silverfish/SilverfishBehavior.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish {

void SilverfishRoutineTask::InjectMembers(Engine::DI::Injector& in) {
    ActionContainer::InjectMembers(in);
    in(_behavior, "Actions");
}

void SilverfishRoutineTask::OnExecute() {
    // The injected reference is to the general interface, so the concrete class is checked here. A
    // null reference also casts to nullptr and ends in the same exception.
    auto* silverfish = dynamic_cast<SilverfishBehavior*>(_behavior.Get());
    if (silverfish == nullptr) throw Engine::InvalidCastException("This task needs a SilverfishBehavior as its main behaviour.");
    StartRoutine(InternalCoroutine(Start(*silverfish)));
}

Engine::Routine SilverfishIdleNC::Start(SilverfishBehavior& silverfish) { return silverfish.Idle(); }
Engine::Routine SilverfishWanderNC::Start(SilverfishBehavior& silverfish) { return silverfish.FindRandomPointAndMove(); }
Engine::Routine SilverfishRunAwayNC::Start(SilverfishBehavior& silverfish) { return silverfish.RunAwayFromUser(); }

void RegisterSilverfishTaskTypes() {
    static bool registered = false;
    if (registered) return;
    // The flag is static, so calling this again in the same process returns early and enters
    // nothing twice. It isn't guarded by a lock.
    registered = true;
    AI::Tasks::RegisterAgentTaskTypes();
    const char* category = "[Verrin]/Agents/Silverfish";
    const char* prefix = "Verrin.WildWeave.Agents.SecondaryAgents.Silverfish.";
    Engine::BT::TaskTypes::Register<SilverfishIdleNC>(std::string(prefix) + "SilverfishIdleNC", "Silverfish Idle", category);
    Engine::BT::TaskTypes::Register<SilverfishWanderNC>(std::string(prefix) + "SilverfishWanderNC", "Silverfish Wander", category);
    Engine::BT::TaskTypes::Register<SilverfishRunAwayNC>(std::string(prefix) + "SilverfishRunAwayNC", "Silverfish Run Away", category);
}

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish
