#pragma once
// An edge from an output port of one node to an input port of another, by node GUID, field name and
// port identifier (empty for plain field ports).
#include <string>

namespace Engine::Graphs {

struct Edge {
    std::string guid;
    std::string outputNodeGUID;
    std::string outputFieldName;
    std::string outputIdentifier;
    std::string inputNodeGUID;
    std::string inputFieldName;
    std::string inputIdentifier;
};

} // namespace Engine::Graphs
