#pragma once
// The processing pass over one enabled graph: every node once, by ascending compute order (ties in the
// graph's node order); for each node its inputs are filled from the connected outputs (through the
// registered conversion where the port types differ), then its process step runs, and what it wrote
// into its outputs is what the nodes after it read. Built once; a pass allocates nothing.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/graphs/TypeAdaptors.h"
#include "engine/graphs/ValueOps.h"

namespace Engine::Graphs {

class GraphAsset;
class Node;

class GraphProcessor {
public:
    // InvalidOperationException when the graph is not enabled.
    explicit GraphProcessor(GraphAsset& graph);
    GraphProcessor(const GraphProcessor&) = delete;
    GraphProcessor& operator=(const GraphProcessor&) = delete;

    // Recomputes the node order and connections (after the graph was changed and enabled again).
    void UpdateComputeOrder();
    // One pass. An exception from a process step ends the pass and reaches the caller.
    void Run();

    GraphAsset& graph() const noexcept { return *_graph; }
    // The nodes in processing order.
    const std::vector<Node*>& order() const noexcept { return _order; }

private:
    struct Transfer {
        const void* source;
        void* destination;
        void (*copy)(void*, const void*);
        const TypeAdaptors::Convert* convert;
    };
    struct Gather {
        std::string_view fieldName;
        std::string_view identifier;
        const void* source;
        TypeId type;
        bool begins; // first edge of its field on this node
    };
    struct Step {
        Node* node;
        uint32_t firstTransfer, transferCount;
        uint32_t firstGather, gatherCount;
        std::vector<std::string_view> emptyGatherFields; // dynamic fields without edges
    };

    GraphAsset* _graph;
    uint64_t _builtVersion = 0;
    std::vector<Node*> _order;
    std::vector<Step> _steps;
    std::vector<Transfer> _transfers;
    std::vector<Gather> _gathers;
    std::vector<ValueBox> _scratch;
};

} // namespace Engine::Graphs
