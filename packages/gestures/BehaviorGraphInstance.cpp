/*
 * Runs one clone of a gesture graph, compiling it on first use and asking the parent graph only
 * whether it is disabled. Both graphs are held through handles, so either may be destroyed first,
 * but the clone belongs to the instance and is passed on when the instance is moved.
 */
#include "packages/gestures/BehaviorGraphInstance.h"

#include "packages/gestures/BehaviorGraph.h"

namespace Verrin::Gestures {

BehaviorGraphInstance::BehaviorGraphInstance(const BehaviorGraph& parentGraph, BehaviorGraphAsset& clone)
    : _parentGraph(const_cast<BehaviorGraph*>(&parentGraph)), _graphAsset(&clone) {}

BehaviorGraphInstance::BehaviorGraphInstance(BehaviorGraphInstance&& other) noexcept
    : _parentGraph(other._parentGraph), _graphAsset(other._graphAsset), _condition(std::move(other._condition)) {
    // The source's destructor calls DestroyImmediate; with its handle still set it would destroy
    // the clone that now belongs here.
    other._parentGraph = nullptr;
    other._graphAsset = nullptr;
}

BehaviorGraphInstance& BehaviorGraphInstance::operator=(BehaviorGraphInstance&& other) noexcept {
    if (this != &other) {
        // The clone held so far goes first, as no one else would destroy it. The self-assignment
        // test above keeps an instance from destroying its own clone.
        DestroyImmediate();
        _parentGraph = other._parentGraph;
        _graphAsset = other._graphAsset;
        _condition = std::move(other._condition);
        other._parentGraph = nullptr;
        other._graphAsset = nullptr;
    }
    return *this;
}

// The clone belongs to the instance: one not destroyed yet goes with it.
BehaviorGraphInstance::~BehaviorGraphInstance() { DestroyImmediate(); }

BehaviorGraph* BehaviorGraphInstance::ParentGraph() const noexcept { return _parentGraph.Get(); }

bool BehaviorGraphInstance::IsForcedDisabled() const noexcept {
    const BehaviorGraph* parent = _parentGraph.Get();
    return parent != nullptr && parent->IsForcedDisabled();
}

BehaviorGraphAsset& BehaviorGraphInstance::Graph() const {
    BehaviorGraphAsset* graph = _graphAsset.Get();
    if (graph == nullptr) throw Engine::ObjectDisposedException("The gesture graph instance's graph has been destroyed.");
    return *graph;
}

bool BehaviorGraphInstance::Evaluate(const UserFrame& frame) {
    BehaviorGraphAsset* graph = _graphAsset.Get();
    if (graph == nullptr) {
        // The compiled condition throws once its graph is gone, so it is dropped and the answer is
        // false.
        _condition = nullptr;
        return false;
    }
    // Assigned only when the compile returns, so after an exception it stays empty and the next
    // call tries again.
    if (!_condition) _condition = graph->BuildCondition();
    if (IsForcedDisabled()) return false;
    return _condition->Evaluate(frame);
}

void BehaviorGraphInstance::Destroy() {
    // The compiled condition is kept, as the clone can still be evaluated until the engine removes
    // it.
    if (BehaviorGraphAsset* graph = _graphAsset.Get()) Engine::Object::Destroy(graph);
}

void BehaviorGraphInstance::DestroyImmediate() {
    _condition = nullptr;
    if (BehaviorGraphAsset* graph = _graphAsset.Get()) Engine::Object::DestroyImmediate(graph);
}

} // namespace Verrin::Gestures
