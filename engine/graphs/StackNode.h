#pragma once
// A stack node: an ordered group of nodes (by GUID) with a position and a title. Subclasses add
// meaning; they are registered like nodes: StackNodeTypes::Register<T>("Game.MyStack").
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/graphs/ClassRegistry.h"
#include "engine/math/Vector2.h"

namespace Engine::Graphs {

class StackNode {
public:
    StackNode() = default;
    StackNode(Vector2 position, std::string title, bool acceptDrop = true, bool acceptNewNode = true)
        : position(position), title(std::move(title)), acceptDrop(acceptDrop), acceptNewNode(acceptNewNode) {}
    virtual ~StackNode() = default;

    Vector2 position;
    std::string title;
    bool acceptDrop = true;
    bool acceptNewNode = true;
    std::vector<std::string> nodeGUIDs;

    virtual void Read(const nlohmann::json& stack);
    virtual void Write(nlohmann::json& stack) const;
};

using StackNodeTypes = ClassRegistry<StackNode>;

} // namespace Engine::Graphs
