/*
 * Starts agent actions from behaviour-tree tasks and enters the task types under their stored
 * names. Injection first gives a task its container and parts; OnExecute then builds a new action
 * and hands it to Run, which injects it and starts it on the behaviour. InternalCoroutine waits
 * for that start routine and reports the end to the tree. The flag routineRunning, shared with
 * OnStop, decides whether that report is still wanted.
 */
#include "packages/ai/tasks/AgentTasks.h"

#include <cstdio>

#include "engine/behaviour/Blackboard.h"
#include "engine/behaviour/TaskTypes.h"
#include "engine/di/Injector.h"
#include "engine/scene/data/RefCodec.h"
#include "packages/ai/actions/misc/Idle.h"
#include "packages/ai/actions/navigation/NavigationActions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::AI::Tasks {

// The routine is taken by value, so the coroutine frame keeps it for the whole wait.
Engine::Routine ActionContainer::InternalCoroutine(Engine::Routine routine) {
    // Set before the wait, because OnStop may clear it at any time during the wait.
    routineRunning = true;
    co_yield routine;
    // After a stop the flag is false and the resumed routine ends silently, so a task the tree has
    // already left does not report success.
    if (routineRunning) EndAction(true);
}

void ActionContainer::InjectMembers(Engine::DI::Injector& in) { in.Method(this, &ActionContainer::ConstructContainer); }

// The action must not be null, since it is dereferenced for injection.
void ActionContainer::Run(std::shared_ptr<Actions::BaseAction> action, Interfaces::IBehavior* behavior, bool force) {
    // Injection comes before the start, so the action has its parts by the time its OnStart runs.
    // If the container is already gone, the action starts without injection.
    if (const std::shared_ptr<Engine::DI::DiContainer> container = _container.lock()) container->Inject(*action);
    // Without a behaviour the task fails at once and no routine is started, so nothing is left
    // waiting.
    if (behavior == nullptr) {
        EndAction(false);
        return;
    }
    StartRoutine(InternalCoroutine(behavior->StartAction(std::move(action), force)));
}

// The base call supplies the container that Run later locks; without it the idle action would
// start uninjected.
void IdleNC::InjectMembers(Engine::DI::Injector& in) {
    ActionContainer::InjectMembers(in);
    in(_behavior, "Actions");
}

std::string IdleNC::info() const {
    const Actions::IdleScriptableObject* settings = _actionSettings.Get();
    if (settings == nullptr) return "Idle (Empty)";
    // snprintf cuts longer text to fit and still terminates it. With %g a range of 2 to 5.5 reads
    // "Idle: 2-5.5 sec", without trailing zeros.
    char text[96];
    std::snprintf(text, sizeof text, "Idle: %g-%g sec", static_cast<double>(settings->IdleRange().min),
                  static_cast<double>(settings->IdleRange().max));
    return text;
}

void IdleNC::OnExecute() {
    auto idle = std::make_shared<Actions::Misc::Idle>();
    idle->Settings = _actionSettings;
    Run(std::move(idle), _behavior.Get(), false);
}

void MoveToThreatBase::InjectMembers(Engine::DI::Injector& in) {
    ActionContainer::InjectMembers(in);
    in(_behavior, "Actions");
    in(_perception);
}

// Threat, overridden by the two final classes, picks the current or the last threat. It is asked
// once per execution, so a later change of threat does not redirect this action.
void MoveToThreatBase::OnExecute() {
    auto move = std::make_shared<Actions::Navigation::MoveToTransform>();
    // Without a perception the action is still started, only with no target set.
    if (Interfaces::IPerception* perception = _perception.Get())
        move->SetTarget(Entities::Components::GetTransform(Threat(*perception)));
    move->settings = _actionSettings;
    Run(std::move(move), _behavior.Get(), false);
}

StopMoving::StopMoving() {
    motion.blackboardOnly = true;
    DeclareParameter(motion);
}

// A missing motion is skipped and the task still succeeds, so a sequence is not broken by an agent
// that has none.
void StopMoving::OnExecute() {
    if (Interfaces::IMotion* m = motion.value().Get()) m->StopMoving();
    EndAction(true);
}

namespace {

// Every condition keeps its part in the member `part`, but stores it under its own partField:
// HasThreat stores it as "perception", IsStuck as "motion". The lambda captures the bare pointer,
// so pass a string literal.
template <class T>
void RegisterCondition(const char* name, const char* editorName, const char* category, const char* partField) {
    Engine::BT::TaskTypes::Register<T>(std::string("Verrin.AI.") + name, editorName, category,
                                       [partField](auto& table) { table.Field(partField, &T::part); });
}

template <class T>
void RegisterComparison(const char* name, const char* editorName, const char* category, const char* partField) {
    // The three added names are the same for each comparison; only the part's field name varies.
    Engine::BT::TaskTypes::Register<T>(std::string("Verrin.AI.") + name, editorName, category, [partField](auto& table) {
        table.Field(partField, &T::part)
            .Field("checkType", &T::checkType)
            .Field("valueB", &T::valueB)
            .Field("differenceThreshold", &T::differenceThreshold);
    });
}

template <class I>
void RegisterPart(const char* name) {
    // The same part type may already have been entered elsewhere, so a known name is left as it
    // is.
    if (!Engine::BT::BlackboardTypes::IsRegistered(name)) Engine::BT::BlackboardTypes::Register<Engine::Ref<I>>(name);
}

} // namespace

void RegisterAgentTaskTypes() {
    // A second call returns here. The flag is a plain bool without a lock, which suffices on the
    // main thread.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The parts' blackboard types are entered before the tasks whose parameters hold them.
    RegisterPart<Interfaces::IMotion>("Verrin.AI.IMotion");
    RegisterPart<Interfaces::IPerception>("Verrin.AI.IPerception");
    RegisterPart<Interfaces::IReactionSystem>("Verrin.AI.IReactionSystem");
    RegisterPart<Interfaces::IAttackingBehavior>("Verrin.AI.IAttackingBehavior");
    RegisterPart<Interfaces::IFleeBehavior>("Verrin.AI.IFleeBehavior");

    const char* agents = "[Verrin]/Agents";
    const char* perception = "[Verrin]/Agents/Perception";
    const char* motion = "[Verrin]/Agents/Motion";
    const char* behavior = "[Verrin]/Agents/Behavior";
    Engine::BT::TaskTypes::Register<IdleNC>("Verrin.AI.IdleNC", "Idle", agents,
                                            [](auto& table) { table.Field("_actionSettings", &IdleNC::_actionSettings); });
    Engine::BT::TaskTypes::Register<MoveToThreat>("Verrin.AI.MoveToThreat", "Move To Threat", agents,
                                                  [](auto& table) { table.Field("_actionSettings", &MoveToThreat::_actionSettings); });
    Engine::BT::TaskTypes::Register<MoveToLastThreat>(
        "Verrin.AI.MoveToLastThreat", "Move To Last Threat", agents,
        [](auto& table) { table.Field("_actionSettings", &MoveToLastThreat::_actionSettings); });
    Engine::BT::TaskTypes::Register<StopMoving>("Verrin.AI.StopMoving", "Stop Moving", motion,
                                                [](auto& table) { table.Field("motion", &StopMoving::motion); });
    // The helper puts "Verrin.AI." before the first name, so this one is stored as
    // "Verrin.AI.IsInAnReaction"; do not write the prefix here.
    RegisterCondition<IsInAnReaction>("IsInAnReaction", "Is In An Reaction", "Verrin/Agents/Reaction", "reaction");
    RegisterCondition<HasThreat>("HasThreat", "Has Threat", perception, "perception");
    RegisterCondition<HasPreviousThreat>("HasPreviousThreat", "Has Previous Threat", perception, "perception");
    RegisterCondition<CanSeeThreat>("CanSeeThreat", "Can See Threat", perception, "perception");
    RegisterComparison<DistanceToThreat>("DistanceToThreat", "Distance To Threat", perception, "perception");
    RegisterComparison<DistanceToLastThreat>("DistanceToLastThreat", "Distance To Last Threat", perception, "perception");
    RegisterComparison<CurrentSpeed>("CurrentSpeed", "Current Speed", motion, "motion");
    RegisterComparison<DistanceToDestination>("DistanceToDestination", "Distance To Destination", motion, "motion");
    RegisterCondition<IsStuck>("IsStuck", "Is Stuck", motion, "motion");
    RegisterCondition<CanAttack>("CanAttack", "Can Attack", behavior, "attackingBehavior");
    RegisterCondition<ShouldFlee>("ShouldFlee", "Should Flee", behavior, "fleeBehavior");
}

} // namespace Verrin::AI::Tasks
