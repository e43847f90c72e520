#pragma once
// Behaviour trees in scene and template files.
//
// RegisterBehaviourFieldTables registers the task bases ("Engine.BT.ActionTask"; "Engine.BT.ConditionTask"
// with "invert") and the tree owner "Engine.BT.BehaviourTreeOwner" with "startOnStart" and "tree", a
// tree written in place:
//
//   "tree": { "repeat": true, "root": 0, "nodes": [
//       { "type": "Selector", "children": [1, 2] },
//       { "type": "Condition", "task": { "type": "Verrin.AI.HasThreat", "perception": { "variable": "perception" } } },
//       { "type": "Action", "name": "idle", "task": { "type": "Verrin.AI.IdleNC", "_actionSettings": "idle" } } ] }
//
// Nodes are "Sequencer", "Selector", "Action" (an ActionTask) and "Condition" (a ConditionTask), by index;
// tasks are values of task types registered with TaskTypes, {"type", ..their fields}. Every node but the
// root is the child of exactly one node, so the nodes form one tree; anything else is refused. Each owner
// built from the file gets a tree and tasks of its own. A task parameter (BBParameter) is written as its
// own value or as {"variable": <blackboard name>}; a comparison (CompareMethod) by its enumerator's name.
// Guarded: every caller may call it; the first registers.
#include "engine/behaviour/BBParameter.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/Comparison.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

void RegisterBehaviourFieldTables();

template <class T>
struct CodecOf<BT::BBParameter<T>> {
    static ValueCodec<BT::BBParameter<T>> Make() {
        return ValueCodec<BT::BBParameter<T>>{
            [](const nlohmann::json& json, DecodeContext& ctx) -> Planned<BT::BBParameter<T>> {
                if (json.is_object() && json.contains("variable")) {
                    const nlohmann::json& name = json.at("variable");
                    if (json.size() != 1 || !name.is_string() || name.template get_ref<const std::string&>().empty()) {
                        ctx.Error("expected {\"variable\": <blackboard variable name>}");
                        return {};
                    }
                    return Codecs::Constant(BT::BBParameter<T>::FromBlackboard(name.template get<std::string>()));
                }
                Planned<T> value = CodecOf<T>::Make().decode(json, ctx);
                if (!value) return {};
                return [value = std::move(value)](const BuildContext& build) { return BT::BBParameter<T>(value(build)); };
            }};
    }
};

template <>
struct CodecOf<BT::CompareMethod> {
    static ValueCodec<BT::CompareMethod> Make() {
        using M = BT::CompareMethod;
        return Codecs::Enum<M>({{"EqualTo", M::EqualTo},
                                {"GreaterThan", M::GreaterThan},
                                {"LessThan", M::LessThan},
                                {"GreaterOrEqualTo", M::GreaterOrEqualTo},
                                {"LessOrEqualTo", M::LessOrEqualTo}});
    }
};

namespace Codecs {
// The in-place tree of the owner's "tree" field (above); each build makes a new tree.
ValueCodec<std::shared_ptr<BT::BehaviourTree>> BehaviourTreeGraph();
} // namespace Codecs

} // namespace Engine
