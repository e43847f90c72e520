/*
 * Moves a stack node's position, title, drop settings and ordered node GUIDs to and from a JSON
 * object, with Read and Write sharing the same keys.
 */
#include "engine/graphs/StackNode.h"

#include "engine/graphs/ValueOps.h"

namespace Engine::Graphs {

void StackNode::Read(const nlohmann::json& stack) {
    // A missing position leaves the current one, whereas the other members fall back to defaults.
    if (auto it = stack.find("position"); it != stack.end()) ValueCodec<Vector2>::Read(*it, position);
    title = stack.value("title", std::string{});
    acceptDrop = stack.value("acceptDrop", true);
    acceptNewNode = stack.value("acceptNewNode", true);
    nodeGUIDs = stack.value("nodes", std::vector<std::string>{});
}

void StackNode::Write(nlohmann::json& stack) const {
    ValueCodec<Vector2>::Write(stack["position"], position);
    stack["title"] = title;
    stack["acceptDrop"] = acceptDrop;
    stack["acceptNewNode"] = acceptNewNode;
    stack["nodes"] = nodeGUIDs;
}

} // namespace Engine::Graphs
