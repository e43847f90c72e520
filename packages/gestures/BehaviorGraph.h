#pragma once
// A gesture detector drawn as a node graph. On its first evaluation the graph's pass runs once, so that
// every node builds its condition; the conditions of the nodes placed in the graph's conditions stack
// are then joined by AND (no conditions: true). Each later evaluation only evaluates them.
//
// Shared use evaluates the BehaviorGraph itself; CreateInstance clones the graph asset so that the same
// detector runs once per hand, each clone with its own exposed-parameter values. While any owner wants
// the graph disabled (or it is force-disabled in its data), the graph and all its instances evaluate
// to false without evaluating their conditions.
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/graphs/GraphAsset.h"
#include "engine/graphs/GraphInstance.h"
#include "engine/graphs/GraphProcessor.h"
#include "engine/graphs/StackNode.h"
#include "packages/gestures/ICondition.h"

namespace Verrin::Gestures {

// The stack whose members are the graph's conditions.
class ConditionsStack : public Engine::Graphs::StackNode {
public:
    using StackNode::StackNode;
};

class BehaviorGraphInstance;

namespace Detail {
// The compiled form of one graph asset: its pass and the conditions of its stack.
class CompiledGraph {
public:
    void Compile(Engine::Graphs::GraphAsset& graph);
    bool IsCompiled() const noexcept { return _compiled; }
    bool Evaluate(const UserFrame& frame);
    bool WasLastDetected() const noexcept { return _wasLastDetected; }

private:
    std::unique_ptr<Engine::Graphs::GraphProcessor> _processor;
    std::vector<ICondition*> _conditions;
    bool _compiled = false;
    bool _wasLastDetected = false;
};
} // namespace Detail

class BehaviorGraph : public ICondition {
public:
    BehaviorGraph() = default;
    explicit BehaviorGraph(Engine::Graphs::GraphAsset* graphAsset) : _graphAsset(graphAsset) {}
    BehaviorGraph(const BehaviorGraph&) = delete;
    BehaviorGraph& operator=(const BehaviorGraph&) = delete;

    // Editor data.
    Engine::Graphs::GraphAsset* GraphAsset() const noexcept { return _graphAsset.Get(); }
    void SetGraphAsset(Engine::Graphs::GraphAsset* graphAsset);
    void SetForceDisable(bool value) noexcept { _forceDisable = value; }

    bool IsForcedDisabled() const noexcept { return _forceDisable || !_forceDisablers.empty(); }
    // Adding a key already there changes nothing, so one removal undoes any number of additions.
    void AddWantToDisable(const void* key) { _forceDisablers.insert(key); }
    void RemoveWantToDisable(const void* key) { _forceDisablers.erase(key); }

    // An instance over a clone of the graph asset. InvalidOperationException without a graph asset.
    BehaviorGraphInstance CreateInstance() const;

    bool Evaluate(const UserFrame& frame) override;
    bool WasLastDetected() const noexcept { return _condition.WasLastDetected(); }

private:
    Engine::Handle<Engine::Graphs::GraphAsset> _graphAsset;
    std::set<const void*> _forceDisablers;
    bool _forceDisable = false;
    Detail::CompiledGraph _condition;
};

class BehaviorGraphInstance : public ICondition {
public:
    BehaviorGraphInstance() = default;
    BehaviorGraphInstance(const BehaviorGraph& parentGraph, Engine::Graphs::GraphInstance graph);
    BehaviorGraphInstance(BehaviorGraphInstance&&) noexcept = default;
    BehaviorGraphInstance& operator=(BehaviorGraphInstance&&) noexcept = default;

    bool IsValid() const noexcept { return _graph.IsValid(); }
    // The clone; null once destroyed.
    Engine::Graphs::GraphAsset* GraphAsset() const noexcept { return _graph.graph(); }
    bool IsForcedDisabled() const noexcept { return _parentGraph != nullptr && _parentGraph->IsForcedDisabled(); }

    // The clone's first exposed parameter holding exactly a T gets the value; nothing without one.
    template <class T>
    BehaviorGraphInstance& SetProperty(const T& value) {
        _graph.SetProperty(value);
        return *this;
    }
    template <class T>
    BehaviorGraphInstance& SetProperty(std::string_view name, const T& value) {
        _graph.SetProperty(name, value);
        return *this;
    }
    // The value of the clone's first exposed parameter of that name (InvalidOperationException when
    // there is none, InvalidCastException when it holds another type).
    template <class T>
    const T& GetProperty(std::string_view name) const {
        return _graph.GetProperty<T>(name);
    }

    // Compiles the clone on first use; false while the parent graph is disabled.
    bool Evaluate(const UserFrame& frame) override;
    bool WasLastDetected() const noexcept { return _condition.WasLastDetected(); }

    // The clone goes through the engine at the end of the frame, or at once.
    void Destroy();
    void DestroyImmediate();

private:
    const BehaviorGraph* _parentGraph = nullptr;
    Engine::Graphs::GraphInstance _graph;
    Detail::CompiledGraph _condition;
};

// Registers ConditionsStack for loading; safe to call again.
void RegisterGestureGraphTypes();

} // namespace Verrin::Gestures
