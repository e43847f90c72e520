#pragma once
// A gesture detector drawn as a node graph: a data asset holding one BehaviorGraphAsset, and itself a
// condition of the rule language. Its first evaluation compiles the graph into one condition (the
// conditions of the graph's conditions stack joined by AND, BehaviorGraphAsset.h); every evaluation
// after that only evaluates that condition on the given frame.
//
// Shared use evaluates the data asset itself, and all its users share one compiled condition and its
// state. CreateInstance clones the graph so that the same detector runs, for example, once per hand,
// each clone with its own exposed-parameter values (BehaviorGraphInstance.h).
//
// Owners that must silence the detector for a while put a key into its want-to-disable set; while the
// set is not empty, or the asset is force-disabled in its data, the graph and every instance made from
// it evaluate to false without evaluating their compiled conditions (which are still compiled on
// first use), so WasLastDetected and the stateful rules keep their state. Adding a key that is there
// changes nothing, so one removal undoes any number of additions of the same key; keys compare as
// Entities::ObjectKey does.
//
// Stored as the data asset {"type": "BehaviorGraph", "name": "...", "forceDisable": false, "graph":
// {the graph, GraphAsset.h, of class BehaviorGraphAsset when "type" is left out}}. A graph that cannot
// be used fails the asset with GraphLoadException naming the node at fault.
//
// The asset owns its graph (destroyed with it, or when another replaces it) and the compiled
// condition. A compile that fails passes its exception to the evaluation that started it and the next
// evaluation compiles again. Without a graph it evaluates to false. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/ICondition.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/detail/GraphProperties.h"
#include "packages/gestures/detail/TypeNames.h"

namespace Verrin::Gestures {

class BehaviorGraph : public Engine::Object, public ICondition {
public:
    static constexpr const char* AssetTypeName = "BehaviorGraph";

    BehaviorGraph() = default;
    explicit BehaviorGraph(std::string name) : Engine::Object(std::move(name)) {}
    ~BehaviorGraph() override;

    // Editor data. The graph becomes the asset's own.
    BehaviorGraphAsset* GraphAsset() const noexcept { return _graphAsset.Get(); }
    void SetGraphAsset(BehaviorGraphAsset* graphAsset);
    // "Forces evaluation to always return false."
    bool forceDisable() const noexcept { return _forceDisable; }
    void SetForceDisable(bool value) noexcept { _forceDisable = value; }

    bool IsForcedDisabled() const noexcept { return _forceDisable || !_forceDisablers.empty(); }
    void AddWantToDisable(const Entities::ObjectKey& key) { _forceDisablers.insert(key); }
    void RemoveWantToDisable(const Entities::ObjectKey& key) { _forceDisablers.erase(key); }

    // An instance over a new clone of the graph. InvalidOperationException without a graph.
    BehaviorGraphInstance CreateInstance() const;

    bool Evaluate(const UserFrame& frame) override;

    // The shared graph's first exposed parameter of that name as a variable of T, converted to world
    // space for a world-space parameter; null without one; InvalidCastException when its value is not
    // a variable of T (or there is no graph: null).
    template <class T>
    VariablePtr<T> GetProperty(std::string_view propertyName) const {
        const BehaviorGraphAsset* graph = _graphAsset.Get();
        return graph == nullptr ? nullptr : Detail::NamedProperty<T>(*graph, propertyName);
    }
    // That variable evaluated on the frame. InvalidOperationException "Property \"<name>\" is not of
    // type IVariable<T>" when there is none.
    template <class T>
    T GetProperty(std::string_view propertyName, const UserFrame& frame) const {
        VariablePtr<T> variable = GetProperty<T>(propertyName);
        if (!variable)
            throw Engine::InvalidOperationException("Property \"" + std::string(propertyName) + "\" is not of type IVariable<" +
                                                    Detail::SimpleTypeName<T>() + ">");
        return variable->GetValue(frame);
    }

protected:
    void OnObjectDestroy() override;

private:
    Engine::Handle<BehaviorGraphAsset> _graphAsset;
    std::unordered_set<Entities::ObjectKey> _forceDisablers;
    bool _forceDisable = false;
    ConditionPtr _condition;
};

// The data asset's reader (DataAssetLoader).
void from_json(const nlohmann::json& json, BehaviorGraph& graph);

} // namespace Verrin::Gestures
