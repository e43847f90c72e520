#pragma once
// The bridge between behaviour-tree graphs (Engine::BT) and the agent framework: ActionContainer runs an
// agent action's start routine under its task, and the framework's action and condition tasks.
//
// ActionContainer::InternalCoroutine(routine): the task's routine waits for `routine` (the one
// StartAction returns) and then ends the task with success, whatever the action's final status, unless
// the tree stopped the task first (routineRunning false); a stopped task leaves its action running on
// its behaviour until it ends or is replaced.
//
// Action tasks ("[Verrin]/Agents"): IdleNC, MoveToThreat, MoveToLastThreat (each builds its action
// afresh, injects it from the agent's container and starts it on the main behaviour "Actions", not
// forced), StopMoving ("[Verrin]/Agents/Motion": stops the blackboard's motion and succeeds at once).
// Condition tasks read the agent's parts from blackboard parameters: IsInAnReaction, HasThreat,
// HasPreviousThreat, CanSeeThreat, DistanceToThreat, DistanceToLastThreat, CurrentSpeed,
// DistanceToDestination (comparisons with `checkType`, `valueB` and the equality tolerance
// `differenceThreshold`, default 0.05), IsStuck, CanAttack, ShouldFlee. RegisterAgentTaskTypes enters
// them (stored names "Verrin.AI.<class>") and the parts' blackboard types ("Verrin.AI.IMotion", ...). Main thread only.
#include <memory>
#include <string>

#include "engine/behaviour/ActionTask.h"
#include "engine/behaviour/BBParameter.h"
#include "engine/behaviour/Comparison.h"
#include "engine/behaviour/ConditionTask.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Routine.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/assets/ActionAssets.h"
#include "packages/ai/behaviour/IBehavior.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IFleeBehavior.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/ai/interfaces/IReactionSystem.h"

namespace Verrin::AI::Tasks {

class ActionContainer : public Engine::BT::ActionTask {
public:
    bool routineRunning = false;

    Engine::Routine InternalCoroutine(Engine::Routine routine);
    // Takes the container the tasks' actions are injected from; derived tasks call it first.
    void InjectMembers(Engine::DI::Injector& in) override;

protected:
    void OnStop() override { routineRunning = false; }
    // Injects `action` from the agent's container and runs its start on `behavior` under this task.
    void Run(std::shared_ptr<Actions::BaseAction> action, Interfaces::IBehavior* behavior, bool force);
    void ConstructContainer(Engine::DI::DiContainer& container) { _container = container.weak_from_this(); }

    std::weak_ptr<Engine::DI::DiContainer> _container;
};

class IdleNC final : public ActionContainer {
public:
    Engine::Handle<Actions::IdleScriptableObject> _actionSettings;

    void InjectMembers(Engine::DI::Injector& in) override;
    std::string info() const override;

protected:
    void OnExecute() override;

private:
    Engine::Ref<Interfaces::IBehavior> _behavior;
};

// MoveToThreat and MoveToLastThreat: a MoveToTransform toward the threat's transform (none when the
// threat has no scene object).
class MoveToThreatBase : public ActionContainer {
public:
    Engine::Handle<Actions::MoveToTransformScriptableObject> _actionSettings;

    void InjectMembers(Engine::DI::Injector& in) override;

protected:
    void OnExecute() override;
    virtual Entities::Entity Threat(Interfaces::IPerception& perception) = 0;

private:
    Engine::Ref<Interfaces::IBehavior> _behavior;
    Engine::Ref<Interfaces::IPerception> _perception;
};

class MoveToThreat final : public MoveToThreatBase {
protected:
    Entities::Entity Threat(Interfaces::IPerception& perception) override { return perception.CurrentThreat(); }
};

class MoveToLastThreat final : public MoveToThreatBase {
protected:
    Entities::Entity Threat(Interfaces::IPerception& perception) override { return perception.LastThreat(); }
};

class StopMoving final : public Engine::BT::ActionTask {
public:
    Engine::BT::BBParameter<Engine::Ref<Interfaces::IMotion>> motion;
    StopMoving();
    std::string info() const override { return "Stop Moving"; }

protected:
    void OnExecute() override;
};

// A condition on one part: true when `Test` says so.
template <class TPart>
class PartCondition : public Engine::BT::ConditionTask {
public:
    PartCondition() {
        part.blackboardOnly = true;
        DeclareParameter(part);
    }
    Engine::BT::BBParameter<Engine::Ref<TPart>> part;

protected:
    bool OnCheck() override {
        TPart* p = part.value().Get();
        return p != nullptr && Test(*p);
    }
    virtual bool Test(TPart& p) = 0;
};

// A comparison of one value of a part with valueB.
template <class TPart>
class PartComparison : public PartCondition<TPart> {
public:
    Engine::BT::CompareMethod checkType = Engine::BT::CompareMethod::EqualTo;
    Engine::BT::BBParameter<float> valueB;
    // The tolerance of the equality comparison (editor slider 0 .. 0.1).
    float differenceThreshold = 0.05f;

    PartComparison() { this->DeclareParameter(valueB); }

protected:
    bool Test(TPart& p) override {
        return Engine::BT::OperationTools::Compare(Value(p), valueB.value(), checkType, differenceThreshold);
    }
    virtual float Value(TPart& p) = 0;
    std::string ComparisonText(const char* label) const {
        return std::string(label) + " " + Engine::BT::OperationTools::GetCompareString(checkType) + valueB.text();
    }
};

struct IsInAnReaction final : PartCondition<Interfaces::IReactionSystem> {
    bool Test(Interfaces::IReactionSystem& r) override { return r.IsInAnReaction(); }
};
struct HasThreat final : PartCondition<Interfaces::IPerception> {
    bool Test(Interfaces::IPerception& p) override { return p.HasThreat(); }
};
struct HasPreviousThreat final : PartCondition<Interfaces::IPerception> {
    bool Test(Interfaces::IPerception& p) override { return p.HasPreviousThreat(); }
};
struct CanSeeThreat final : PartCondition<Interfaces::IPerception> {
    bool Test(Interfaces::IPerception& p) override { return p.CanSeeThreat(); }
};
struct DistanceToThreat final : PartComparison<Interfaces::IPerception> {
    float Value(Interfaces::IPerception& p) override { return p.DistanceToThreat(); }
    std::string info() const override { return ComparisonText("DistanceToThreat"); }
};
struct DistanceToLastThreat final : PartComparison<Interfaces::IPerception> {
    float Value(Interfaces::IPerception& p) override { return p.DistanceToLastThreat(); }
    std::string info() const override { return ComparisonText("DistanceToLastThreat"); }
};
struct CurrentSpeed final : PartComparison<Interfaces::IMotion> {
    float Value(Interfaces::IMotion& m) override { return m.CurrentSpeed(); }
    std::string info() const override { return ComparisonText("Current Speed"); }
};
struct DistanceToDestination final : PartComparison<Interfaces::IMotion> {
    float Value(Interfaces::IMotion& m) override { return m.DistanceToDestination(); }
    std::string info() const override { return ComparisonText("Motion"); }
};
struct IsStuck final : PartCondition<Interfaces::IMotion> {
    bool Test(Interfaces::IMotion& m) override { return m.IsStuck(); }
};
struct CanAttack final : PartCondition<Interfaces::IAttackingBehavior> {
    bool Test(Interfaces::IAttackingBehavior& a) override { return a.CanAttack(); }
};
struct ShouldFlee final : PartCondition<Interfaces::IFleeBehavior> {
    bool Test(Interfaces::IFleeBehavior& f) override { return f.IsFleeing(); }
};

void RegisterAgentTaskTypes();

} // namespace Verrin::AI::Tasks
