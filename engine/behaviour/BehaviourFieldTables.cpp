/*
 * Turns the JSON of behaviour trees and blackboard variables into objects in two phases. Decoding
 * checks the JSON, reports problems to the DecodeContext and returns a plan, which is empty when
 * something was wrong. Calling the plan with a BuildContext then makes new objects, so one decoded
 * file can be built many times. A tree passes through PlannedNode records, which are checked for
 * shape before any real node exists. Variable types are looked up by name in a process-wide table
 * while decoding, so a type has to be registered before a file that names it is decoded.
 */
#include "engine/behaviour/BehaviourFieldTables.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour/GraphOwner.h"

namespace Engine {

namespace {

enum class NodeKind { Sequencer, Selector, Action, Condition };

// One node as decoded: plain data and task plans, no live objects. `children` holds indices into
// the same node list, because a child may be listed before or after its parent. `action` and
// `condition` stay empty for the other kinds and for a node written without a task.
struct PlannedNode {
    NodeKind kind = NodeKind::Sequencer;
    std::string name;
    bool dynamic = false;
    std::vector<std::size_t> children;
    Planned<std::shared_ptr<BT::ActionTask>> action;
    Planned<std::shared_ptr<BT::ConditionTask>> condition;
};

// Matches the exact, case-sensitive name and leaves `kind` untouched when it returns false.
bool ReadKind(const nlohmann::json& type, NodeKind& kind) {
    if (!type.is_string()) return false;
    const auto& text = type.get_ref<const std::string&>();
    if (text == "Sequencer") kind = NodeKind::Sequencer;
    else if (text == "Selector") kind = NodeKind::Selector;
    else if (text == "Action") kind = NodeKind::Action;
    else if (text == "Condition") kind = NodeKind::Condition;
    else return false;
    return true;
}

// Decides which kinds accept "dynamic" and "children", and also guards the static_cast to
// BT::Composite in the build step. A kind listed here therefore has to be built as a class derived
// from Composite.
bool IsComposite(NodeKind kind) { return kind == NodeKind::Sequencer || kind == NodeKind::Selector; }

// One node's entry; false after reporting what is wrong with it.
bool ReadNode(const nlohmann::json& json, std::size_t count, DecodeContext& ctx, PlannedNode& node) {
    if (!json.is_object()) {
        ctx.Error("a node is an object with a \"type\"");
        return false;
    }
    // The type is looked up ahead of the loop because it decides which other keys are allowed, and
    // it need not be the first member in the file.
    auto type = json.find("type");
    if (type == json.end() || !ReadKind(*type, node.kind)) {
        ctx.Error("a node's \"type\" is \"Sequencer\", \"Selector\", \"Action\" or \"Condition\"");
        return false;
    }
    // Comparing this count at the end lets the loop go on after a mistake, so one pass reports all
    // the problems of a node.
    const std::size_t errors = ctx.errorCount();
    for (const auto& [key, value] : json.items()) {
        if (key == "type") continue;
        DecodeContext::MemberScope scope(ctx, key);
        if (key == "name") {
            if (value.is_string()) node.name = value.get<std::string>();
            else ctx.Error("expected a string");
        } else if (key == "dynamic" && IsComposite(node.kind)) {
            if (value.is_boolean()) node.dynamic = value.get<bool>();
            else ctx.Error("expected true or false");
        } else if (key == "children" && IsComposite(node.kind)) {
            if (!value.is_array()) {
                ctx.Error("expected a list of node indices");
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                DecodeContext::ElementScope element(ctx, i);
                const nlohmann::json& child = value[i];
                // A negative or fractional number is not unsigned and is refused here. With a
                // count of 3, the indices 0 to 2 pass. CheckShape and the build step index their
                // vectors without a bounds check and depend on this test.
                if (!child.is_number_unsigned() || child.get<std::size_t>() >= count) {
                    ctx.Error("expected a node index below " + std::to_string(count));
                    continue;
                }
                node.children.push_back(child.get<std::size_t>());
            }
        } else if (key == "task" && node.kind == NodeKind::Action) {
            node.action = Codecs::Polymorphic<BT::ActionTask>().decode(value, ctx);
        } else if (key == "task" && node.kind == NodeKind::Condition) {
            node.condition = Codecs::Polymorphic<BT::ConditionTask>().decode(value, ctx);
        } else {
            // Also reached by a known key on the wrong kind, such as "children" on an Action or
            // "task" on a Selector. Reading the type as a string cannot fail here, since ReadKind
            // has accepted it.
            ctx.Error("not a field of a " + type->get<std::string>() + " node");
        }
    }
    return ctx.errorCount() == errors;
}

// Every node but the root has exactly one parent, the root none, and all are reached from the root.
bool CheckShape(const std::vector<PlannedNode>& nodes, std::size_t root, DecodeContext& ctx) {
    // Counts how often each index is listed as a child. With root 0, node 0 listing 1 and 2, and
    // node 1 listing 2, the counts are 0, 1 and 2, so node 2 is reported. A child listed twice by
    // one parent also counts 2, and a node nobody lists counts 0.
    std::vector<int> parents(nodes.size(), 0);
    for (const PlannedNode& n : nodes)
        for (std::size_t c : n.children) ++parents[c];
    bool ok = true;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int expected = i == root ? 0 : 1;
        if (parents[i] != expected) {
            ctx.Error("node " + std::to_string(i) + (i == root ? " is the root and has a parent"
                                                               : " is a child of " + std::to_string(parents[i]) + " nodes, not one"));
            ok = false;
        }
    }
    return ok;
}

// Type information: filled at start-up, never cleared.
std::map<std::string, BT::BlackboardTypes::Decode, std::less<>>& VariableTypes() {
    // Being local to the function, the map is constructed on first use, so registration works
    // whatever the order of static initialisation. The transparent comparator lets a string_view
    // be looked up without making a string.
    static std::map<std::string, BT::BlackboardTypes::Decode, std::less<>> types;
    return types;
}

// A variable's name with the call that stores its built value. `assign` hides the value's type, so
// one list can mix floats, strings and references.
struct Assignment {
    std::string name;
    BT::BlackboardTypes::Assign assign;
};
using Assignments = std::vector<Assignment>;

// Decodes the "variables" list. A bad entry is reported and skipped so that later entries are
// still checked, but a single error refuses the whole list. An empty list is valid and assigns
// nothing.
ValueCodec<Assignments> VariablesCodec() {
    return ValueCodec<Assignments>{[](const nlohmann::json& json, DecodeContext& ctx) -> Planned<Assignments> {
        if (!json.is_array()) {
            ctx.Error("expected a list of {\"name\", \"type\", \"value\"}");
            return {};
        }
        // The decoded form of an Assignment: the value is still a plan that needs a BuildContext.
        struct Entry {
            std::string name;
            Planned<BT::BlackboardTypes::Assign> assign;
        };
        std::vector<Entry> entries;
        std::vector<std::string> names;
        const std::size_t errors = ctx.errorCount();
        for (std::size_t i = 0; i < json.size(); ++i) {
            DecodeContext::ElementScope element(ctx, i);
            const nlohmann::json& v = json[i];
            // Exactly three members, together with the three `contains` tests, rules out extra
            // ones. The order matters: the type tests run before `get_ref`, which throws on a
            // value that is not a string.
            if (!v.is_object() || v.size() != 3 || !v.contains("name") || !v.contains("type") || !v.contains("value") ||
                !v.at("name").is_string() || !v.at("type").is_string() || v.at("name").get_ref<const std::string&>().empty()) {
                ctx.Error("expected {\"name\": <non-empty text>, \"type\": <variable type>, \"value\": ..}");
                continue;
            }
            const std::string name = v.at("name").get<std::string>();
            const std::string& type = v.at("type").get_ref<const std::string&>();
            // Without this check a second entry would overwrite the first in Blackboard::Set, or
            // make it throw at build time if the types differ.
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                ctx.Error("the variable '" + name + "' is given twice");
                continue;
            }
            // Recorded before the type lookup, so a repeated name is still reported when its first
            // entry had an unknown type.
            names.push_back(name);
            const BT::BlackboardTypes::Decode* decode = BT::BlackboardTypes::Find(type);
            if (decode == nullptr) {
                ctx.Error("no blackboard variable type is registered as '" + type + "'");
                continue;
            }
            DecodeContext::MemberScope member(ctx, "value");
            entries.push_back(Entry{name, (*decode)(v.at("value"), ctx)});
        }
        if (ctx.errorCount() != errors) return {};
        // The plan owns the entries and runs each value's plan again on every call, so values are
        // produced per build rather than once per file.
        return [entries = std::move(entries)](const BuildContext& build) {
            Assignments out;
            for (const Entry& e : entries) out.push_back(Assignment{e.name, e.assign(build)});
            return out;
        };
    }};
}

} // namespace

namespace BT {

void BlackboardTypes::Add(std::string typeName, Decode decode) {
    if (typeName.empty()) throw ArgumentException("A blackboard variable type needs a name.", "typeName");
    // `emplace` never replaces an existing entry, so the first registration stays in force when a
    // second one throws.
    if (!VariableTypes().emplace(std::move(typeName), std::move(decode)).second)
        throw InvalidOperationException("The blackboard variable type name is registered already.");
}

bool BlackboardTypes::IsRegistered(std::string_view typeName) noexcept { return Find(typeName) != nullptr; }

// Entries are never erased and map elements do not move, so the returned pointer stays valid while
// more types are added.
const BlackboardTypes::Decode* BlackboardTypes::Find(std::string_view typeName) noexcept {
    auto it = VariableTypes().find(typeName);
    return it == VariableTypes().end() ? nullptr : &it->second;
}

} // namespace BT

namespace Codecs {

ValueCodec<std::shared_ptr<BT::BehaviourTree>> BehaviourTreeGraph() {
    return ValueCodec<std::shared_ptr<BT::BehaviourTree>>{
        [](const nlohmann::json& json, DecodeContext& ctx) -> Planned<std::shared_ptr<BT::BehaviourTree>> {
            // A JSON null is a valid value: it gives a plan that yields a null tree, unlike the
            // empty plan returned below, which means failure.
            if (json.is_null()) return Constant(std::shared_ptr<BT::BehaviourTree>());
            if (!json.is_object() || !json.contains("nodes") || !json.at("nodes").is_array() || json.at("nodes").empty()) {
                ctx.Error("expected {\"nodes\": [..at least one node], \"root\": <index>, \"repeat\": <bool>}");
                return {};
            }
            const nlohmann::json& list = json.at("nodes");
            const std::size_t errors = ctx.errorCount();
            // These defaults hold when the file leaves the keys out: the tree repeats and node 0
            // is the root.
            bool repeat = true;
            std::size_t root = 0;
            for (const auto& [key, value] : json.items()) {
                DecodeContext::MemberScope scope(ctx, key);
                if (key == "nodes") continue;
                // The first two branches take only well-formed values, so the later tests on the
                // same keys are reached just for bad ones and choose the message.
                if (key == "repeat" && value.is_boolean()) repeat = value.get<bool>();
                else if (key == "root" && value.is_number_unsigned() && value.get<std::size_t>() < list.size()) root = value.get<std::size_t>();
                else if (key == "repeat") ctx.Error("expected true or false");
                else if (key == "root") ctx.Error("expected a node index below " + std::to_string(list.size()));
                else ctx.Error("not a field of a behaviour tree");
            }
            // One slot per list entry, filled in place even when an entry is faulty, keeps
            // positions equal to the indices used in "children" and "root".
            std::vector<PlannedNode> nodes(list.size());
            {
                DecodeContext::MemberScope scope(ctx, "nodes");
                for (std::size_t i = 0; i < list.size(); ++i) {
                    DecodeContext::ElementScope element(ctx, i);
                    // The result can be ignored because the error count is compared after the
                    // loop.
                    ReadNode(list[i], list.size(), ctx, nodes[i]);
                }
            }
            // The shape is checked only after error-free reading. A node whose children were
            // rejected would otherwise cause misleading parent counts.
            if (ctx.errorCount() != errors || !CheckShape(nodes, root, ctx)) return {};
            return [nodes = std::move(nodes), root, repeat](const BuildContext& build) {
                auto tree = std::make_shared<BT::BehaviourTree>();
                tree->repeat = repeat;
                // Maps a file index to its built node. The tree owns the nodes through unique_ptr,
                // so these pointers stay valid while more nodes are added.
                std::vector<BT::BTNode*> made(nodes.size(), nullptr);
                for (std::size_t i = 0; i < nodes.size(); ++i) {
                    const PlannedNode& n = nodes[i];
                    BT::BTNode* node = nullptr;
                    switch (n.kind) {
                        case NodeKind::Sequencer: node = &tree->AddNode<BT::Sequencer>(); break;
                        case NodeKind::Selector: node = &tree->AddNode<BT::Selector>(); break;
                        case NodeKind::Action: {
                            auto& a = tree->AddNode<BT::ActionNode>();
                            // Without a task the pointer stays null, and the node fails when
                            // executed.
                            if (n.action) a.action = n.action(build);
                            node = &a;
                            break;
                        }
                        case NodeKind::Condition: {
                            auto& c = tree->AddNode<BT::ConditionNode>();
                            if (n.condition) c.condition = n.condition(build);
                            node = &c;
                            break;
                        }
                    }
                    node->name = n.name;
                    made[i] = node;
                }
                // Linking needs a second pass because a parent may name a child with a higher
                // index: node 0 listing 1 and 2 is created before either exists. Children are
                // added in file order, which is the order they run in.
                for (std::size_t i = 0; i < nodes.size(); ++i) {
                    if (!IsComposite(nodes[i].kind)) continue;
                    auto* composite = static_cast<BT::Composite*>(made[i]);
                    composite->dynamic = nodes[i].dynamic;
                    for (std::size_t c : nodes[i].children) composite->Add(*made[c]);
                }
                tree->primeNode = made[root];
                return tree;
            };
        }};
}

} // namespace Codecs

void RegisterBehaviourFieldTables() {
    FieldTables::RegisterOnce("Engine.Behaviour", [] {
        FieldTableBuilder<BT::TaskBase>("Engine.BT.TaskBase").Register();
        FieldTableBuilder<BT::ActionTask>("Engine.BT.ActionTask").Base<BT::TaskBase>().Register();
        FieldTableBuilder<BT::ConditionTask>("Engine.BT.ConditionTask")
            .Base<BT::TaskBase>()
            .Field("invert", &BT::ConditionTask::invert)
            .Register();
        // These names are what the "type" of a "variables" entry is matched against, so changing
        // one makes files that use it fail to decode.
        BT::BlackboardTypes::Register<float>("float");
        BT::BlackboardTypes::Register<int32_t>("int");
        BT::BlackboardTypes::Register<bool>("bool");
        BT::BlackboardTypes::Register<std::string>("string");
        BT::BlackboardTypes::Register<Vector3>("Vector3");
        FieldTableBuilder<BT::BehaviourTreeOwner>("Engine.BT.BehaviourTreeOwner")
            .Field("startOnStart", &BT::BehaviourTreeOwner::startOnStart)
            .SetOnly<Assignments>(
                "variables",
                [](BT::BehaviourTreeOwner& owner, Assignments variables) {
                    // Goes through Blackboard::Set, so an existing variable of the same type is
                    // overwritten and one of another type makes it throw.
                    for (const Assignment& a : variables) a.assign(owner.blackboard(), a.name);
                },
                VariablesCodec())
            .SetOnly<std::shared_ptr<BT::BehaviourTree>>(
                "tree", [](BT::BehaviourTreeOwner& owner, std::shared_ptr<BT::BehaviourTree> tree) { owner.SetGraph(std::move(tree)); },
                Codecs::BehaviourTreeGraph())
            .Register();
    });
}

} // namespace Engine
