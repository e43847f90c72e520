#pragma once
// The node graph of a gesture graph (BehaviorGraph.h), compiled into one condition over UserFrame.
//
// Enabling (after loading and after cloning) takes the graph's first ConditionsStack as its conditions
// stack, or adds an empty one at (0, 0) titled "Conditions" when the graph has none.
//
// BuildCondition compiles: one processing pass runs every node once, each node building, once, the
// variable or condition it stands for; then the conditions of the condition nodes (IConditionNode)
// placed in the stack are gathered in stack order (other members, and condition nodes outside the
// stack, contribute nothing). The result evaluates, on a frame, the additional conditions in list
// order and then the node conditions in stack order, stopping at the first that is false; it sets
// WasLastDetected to its result (true when there are no conditions at all). A process step that fails
// ends the compile with its exception; compiling again runs a new pass (the pass itself is kept and
// its order recomputed). A condition node that built no condition fails the compile with
// NullReferenceException naming it.
//
// Additional conditions are added by code, are not stored (a clone starts without them), and the
// compiled condition sees changes to them at its next evaluation.
//
// The asset owns its nodes and what they build; the compiled condition and the variables in it keep
// what they use alive. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/graphs/GraphAsset.h"
#include "engine/graphs/GraphProcessor.h"
#include "packages/gestures/ConditionsStack.h"
#include "packages/gestures/ICondition.h"

namespace Verrin::Gestures {

class BehaviorGraph;

class BehaviorGraphAsset : public Engine::Graphs::GraphAsset {
public:
    static constexpr const char* StoredTypeName = "Verrin.Gestures.BehaviorGraphAsset";

    BehaviorGraphAsset();
    ~BehaviorGraphAsset() override;

    // The data asset that owns the graph; set when the graph is given to it (and to a clone made for
    // one of its instances). Nothing reads it at run time.
    BehaviorGraph* ParentAsset() const noexcept;
    void SetParentAsset(BehaviorGraph* parent) noexcept;

    // Null until the graph was enabled.
    ConditionsStack* conditionsStack() const noexcept;

    ConditionPtr BuildCondition();

    void AddAdditionalCondition(ConditionPtr condition);
    // Removes the first entry that is this condition; false when there is none.
    bool RemoveAdditionalCondition(const ConditionPtr& condition);

    bool WasLastDetected() const noexcept { return _wasLastDetected; }
    void SetWasLastDetected(bool value) noexcept { _wasLastDetected = value; }

    // An enabled copy of what is stored with the graph, with the same parent asset.
    BehaviorGraphAsset* CloneGraph() const;

protected:
    void OnEnabled() override;

private:
    bool EvaluateConditions(const UserFrame& frame);

    Engine::Handle<BehaviorGraph> _parentAsset;
    // Which of this graph's own stack nodes (never removed) is the conditions stack; -1 until enabled.
    int _conditionsStackIndex = -1;
    std::unique_ptr<Engine::Graphs::GraphProcessor> _processor;
    std::vector<ConditionPtr> _nodeConditions;
    std::vector<ConditionPtr> _additionalConditions;
    bool _wasLastDetected = false;
};

} // namespace Verrin::Gestures
