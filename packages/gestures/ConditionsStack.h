#pragma once
// The stack node of a gesture graph whose members are the graph's conditions, in order. Nothing of its
// own beyond the framework's stack: a position, a title, the accept flags and the members' GUIDs.
#include "engine/graphs/StackNode.h"

namespace Verrin::Gestures {

class ConditionsStack final : public Engine::Graphs::StackNode {
public:
    using StackNode::StackNode;
};

} // namespace Verrin::Gestures
