#pragma once
// Behaviour trees in scene and template files.
//
// RegisterBehaviourFieldTables registers the task bases ("Engine.BT.ActionTask"; "Engine.BT.ConditionTask"
// with "invert") and the tree owner "Engine.BT.BehaviourTreeOwner" with "startOnStart", "variables" and
// "tree". "variables" fill the owner's blackboard before anything wakes, each of a type registered with
// BlackboardTypes (built in: "float", "int", "bool", "string", "Vector3"):
//
//   "variables": [ { "name": "speed", "type": "float", "value": 2 },
//                  { "name": "motion", "type": "Verrin.AI.IMotion", "value": "golem" } ]
//
// and "tree" is a tree written in place:
//
//   "tree": { "repeat": true, "root": 0, "nodes": [
//       { "type": "Selector", "children": [1, 2] },
//       { "type": "Condition", "task": { "type": "Verrin.AI.HasThreat", "perception": { "variable": "perception" } } },
//       { "type": "Action", "name": "idle", "task": { "type": "Verrin.AI.IdleNC", "_actionSettings": "idle" } } ] }
//
// Nodes are "Sequencer", "Selector", "Action" (an ActionTask) and "Condition" (a ConditionTask), by index;
// a composite with "dynamic": true re-checks its earlier children every tick (BehaviourTree.h);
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

namespace BT {
struct BlackboardTypes {
    // A variable type that "variables" may name, its values read with `codec`; typically the checked
    // reference Ref<I> to an agent's part, under the interface's name. InvalidOperationException for a
    // name taken, ArgumentException for an empty one. Main thread, at start-up.
    template <class T>
    static void Register(std::string typeName, ValueCodec<T> codec = CodecOf<T>::Make()) {
        Add(std::move(typeName), [codec = std::move(codec)](const nlohmann::json& json, DecodeContext& ctx) -> Planned<Assign> {
            Planned<T> value = codec.decode(json, ctx);
            if (!value) return {};
            return [value = std::move(value)](const BuildContext& build) -> Assign {
                return [v = value(build)](Blackboard& blackboard, const std::string& name) { blackboard.Set<T>(name, v); };
            };
        });
    }
    static bool IsRegistered(std::string_view typeName) noexcept;

    using Assign = std::function<void(Blackboard&, const std::string&)>;
    using Decode = std::function<Planned<Assign>(const nlohmann::json&, DecodeContext&)>;
    static const Decode* Find(std::string_view typeName) noexcept;

private:
    static void Add(std::string typeName, Decode decode);
};
} // namespace BT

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
