/*
 * Turns a gesture graph into one condition and evaluates it. Enabling settles which stack holds
 * the conditions, BuildCondition runs the nodes and gathers what they built from that stack, and
 * the condition it returns calls back into EvaluateConditions on every frame. The gathered lists
 * and the last result live in the graph, not in the returned condition, so all conditions compiled
 * from one graph share them and a new compile changes what the earlier ones evaluate.
 */
#include "packages/gestures/BehaviorGraphAsset.h"

#include <algorithm>
#include <string>

#include "engine/base/Exceptions.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/DynamicCondition.h"
#include "packages/gestures/GestureGraphTypes.h"

namespace Verrin::Gestures {

BehaviorGraphAsset::BehaviorGraphAsset() { RegisterGestureGraphTypes(); }
BehaviorGraphAsset::~BehaviorGraphAsset() = default;

BehaviorGraph* BehaviorGraphAsset::ParentAsset() const noexcept { return _parentAsset.Get(); }
void BehaviorGraphAsset::SetParentAsset(BehaviorGraph* parent) noexcept { _parentAsset = parent; }

// The index is checked on each call, so -1 before enabling gives null, as does a stack of another
// class at that index.
ConditionsStack* BehaviorGraphAsset::conditionsStack() const noexcept {
    const auto& stacks = stackNodes();
    if (_conditionsStackIndex < 0 || static_cast<std::size_t>(_conditionsStackIndex) >= stacks.size()) return nullptr;
    return dynamic_cast<ConditionsStack*>(stacks[static_cast<std::size_t>(_conditionsStackIndex)].get());
}

// A graph that already has its stack keeps it, so enabling again adds no second one.
void BehaviorGraphAsset::OnEnabled() {
    if (conditionsStack() != nullptr) return;
    const auto& stacks = stackNodes();
    for (std::size_t i = 0; i < stacks.size(); ++i)
        if (dynamic_cast<ConditionsStack*>(stacks[i].get()) != nullptr) {
            _conditionsStackIndex = static_cast<int>(i);
            return;
        }
    AddStackNode(std::make_unique<ConditionsStack>(Engine::Vector2(0.0f, 0.0f), "Conditions", true, true));
    // Read after the append: with two stacks of other classes already there, the new one gets
    // index 2.
    _conditionsStackIndex = static_cast<int>(stackNodes().size()) - 1;
}

ConditionPtr BehaviorGraphAsset::BuildCondition() {
    if (_processor)
        _processor->UpdateComputeOrder();
    else
        _processor = std::make_unique<Engine::Graphs::GraphProcessor>(*this);
    _processor->Run();

    // Cleared only after the pass has run, so a pass that throws leaves the previously gathered
    // conditions in place.
    _nodeConditions.clear();
    if (const ConditionsStack* stack = conditionsStack())
        for (const std::string& guid : stack->nodeGUIDs) {
            Engine::Graphs::Node* node = FindNode(guid);
            // The cast of a null node is null too, so a GUID without a node is skipped like a
            // member that is no condition.
            auto* conditionNode = dynamic_cast<IConditionNode*>(node);
            if (conditionNode == nullptr) continue;
            ConditionPtr condition = conditionNode->Condition();
            if (!condition)
                throw Engine::NullReferenceException("Graph '" + name() + "': condition node '" + guid +
                                                     "' built no condition.");
            _nodeConditions.push_back(std::move(condition));
        }

    // The predicate holds a handle, not ownership: it does not keep the graph alive, and
    // evaluating after the graph's destruction throws.
    Engine::Handle<BehaviorGraphAsset> self(this);
    return std::make_shared<DynamicCondition>([self](const UserFrame& frame) {
        BehaviorGraphAsset* graph = self.Get();
        if (graph == nullptr) throw Engine::ObjectDisposedException("The compiled gesture graph has been destroyed.");
        return graph->EvaluateConditions(frame);
    });
}

bool BehaviorGraphAsset::EvaluateConditions(const UserFrame& frame) {
    // By index: a condition may add or remove additional conditions while it is evaluated.
    for (std::size_t i = 0; i < _additionalConditions.size(); ++i)
        if (!_additionalConditions[i]->Evaluate(frame)) {
            _wasLastDetected = false;
            return false;
        }
    for (std::size_t i = 0; i < _nodeConditions.size(); ++i)
        if (!_nodeConditions[i]->Evaluate(frame)) {
            _wasLastDetected = false;
            return false;
        }
    // Reached only when nothing was false; a condition that throws leaves the flag from the
    // evaluation before.
    _wasLastDetected = true;
    return true;
}

void BehaviorGraphAsset::AddAdditionalCondition(ConditionPtr condition) {
    // Refused here because EvaluateConditions dereferences the entries unchecked.
    if (!condition) throw Engine::ArgumentNullException("condition");
    _additionalConditions.push_back(std::move(condition));
}

bool BehaviorGraphAsset::RemoveAdditionalCondition(const ConditionPtr& condition) {
    // Compares pointers, not contents; a condition added twice must be removed twice.
    auto it = std::find(_additionalConditions.begin(), _additionalConditions.end(), condition);
    if (it == _additionalConditions.end()) return false;
    _additionalConditions.erase(it);
    return true;
}

BehaviorGraphAsset* BehaviorGraphAsset::CloneGraph() const {
    Engine::Graphs::GraphAsset* clone = Clone();
    auto* graph = dynamic_cast<BehaviorGraphAsset*>(clone);
    if (graph == nullptr) {
        // The clone has no other owner yet, so it is destroyed before the throw.
        Engine::Object::DestroyImmediate(clone);
        throw Engine::InvalidOperationException("Graph '" + name() + "' was not cloned as a gesture graph.");
    }
    graph->_parentAsset = _parentAsset;
    return graph;
}

} // namespace Verrin::Gestures
