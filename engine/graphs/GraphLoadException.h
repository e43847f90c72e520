#pragma once
// A stored graph that cannot be used: unknown node type, dangling edge, ports that cannot be joined,
// a cycle. The message names the graph and the node at fault.
#include "engine/base/Exceptions.h"

namespace Engine::Graphs {

class GraphLoadException : public InvalidOperationException {
public:
    using InvalidOperationException::InvalidOperationException;
};

} // namespace Engine::Graphs
