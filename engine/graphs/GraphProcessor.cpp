/*
 * Flattens an enabled graph into arrays of steps, transfers and gathers, then replays them on
 * every pass. UpdateComputeOrder resolves links, conversions and value addresses once, and Run
 * only walks the result, rebuilding it when the graph's structure version has moved on. Steps
 * refer to their transfers and gathers by index ranges, while those hold raw pointers and string
 * views into the nodes' ports, so the arrays are only good for the structure they were built from.
 */
#include "engine/graphs/GraphProcessor.h"

#include <algorithm>

#include "engine/graphs/GraphAsset.h"

namespace Engine::Graphs {

GraphProcessor::GraphProcessor(GraphAsset& graph) : _graph(&graph) { UpdateComputeOrder(); }

void GraphProcessor::UpdateComputeOrder() {
    // Checked before anything is cleared, so a refused rebuild leaves the previous steps as they
    // were.
    if (!_graph->isEnabled())
        throw InvalidOperationException("Graph '" + _graph->name() + "' must be enabled before it is processed.");
    _order.clear();
    for (const auto& n : _graph->nodes()) _order.push_back(n.get());
    // Stability keeps ties in the graph's node order: nodes A, B, C with compute orders 1, 0, 1
    // run as B, A, C.
    std::stable_sort(_order.begin(), _order.end(), [](const Node* a, const Node* b) { return a->computeOrder() < b->computeOrder(); });

    _steps.clear();
    _transfers.clear();
    _gathers.clear();
    _scratch.clear();
    const auto& links = _graph->links();
    for (Node* node : _order) {
        Step step{node, static_cast<uint32_t>(_transfers.size()), 0, static_cast<uint32_t>(_gathers.size()), 0, {}};
        for (const PortInfo& port : node->ports()) {
            if (port.direction != PortDirection::Input) continue;
            bool any = false;
            for (const auto& l : links) {
                if (l.inputPort != &port) continue;
                const void* source = l.outputPort->address;
                const TypeAdaptors::Convert* convert =
                    l.outputPort->type() == port.type() ? nullptr : TypeAdaptors::Find(l.outputPort->type(), port.type());
                // An input with an address needs no gathering: the value is written straight into
                // the node. If several links reach it, each writes in link order and the last one
                // stays.
                if (port.address != nullptr) {
                    _transfers.push_back(Transfer{source, port.address, port.ops->copy, convert});
                    continue;
                }
                if (convert != nullptr) {
                    // The converted value lives in a scratch box that the gathering node reads.
                    _scratch.emplace_back(*port.ops);
                    _transfers.push_back(Transfer{source, _scratch.back().get(), port.ops->copy, convert});
                    source = _scratch.back().get();
                }
                _gathers.push_back(Gather{port.fieldName, l.edge->inputIdentifier, source, port.type(), !any});
                any = true;
            }
            // Tested per port, so a field lands here when one of its ports is unconnected even if
            // another has edges; the second loop sorts that out.
            if (!any && port.address == nullptr) {
                auto& empty = step.emptyGatherFields;
                if (std::find(empty.begin(), empty.end(), port.fieldName) == empty.end()) empty.push_back(port.fieldName);
            }
        }
        // Whatever was appended since the step was opened is its range: 5 transfers before and 7
        // after give firstTransfer 5 and transferCount 2.
        step.transferCount = static_cast<uint32_t>(_transfers.size()) - step.firstTransfer;
        step.gatherCount = static_cast<uint32_t>(_gathers.size()) - step.firstGather;
        _steps.push_back(std::move(step));
    }
    // A gathered field begins once per pass, however many of its ports are connected.
    for (Step& step : _steps) {
        std::vector<std::string_view> begun;
        for (uint32_t i = 0; i < step.gatherCount; ++i) {
            Gather& g = _gathers[step.firstGather + i];
            // Replaces the per-port flag set above. If ports "a" and "b" of one field have an edge
            // each, both gathers were marked as beginning; here only the first keeps the mark.
            g.begins = std::find(begun.begin(), begun.end(), g.fieldName) == begun.end();
            if (g.begins) begun.push_back(g.fieldName);
        }
        auto& empty = step.emptyGatherFields;
        // Fields that did receive an edge are dropped, otherwise Run would begin them twice.
        empty.erase(std::remove_if(empty.begin(), empty.end(),
                                   [&](std::string_view f) { return std::find(begun.begin(), begun.end(), f) != begun.end(); }),
                    empty.end());
    }
    // Recorded last, so a rebuild that throws midway is tried again on the next Run.
    _builtVersion = _graph->structureVersion();
}

void GraphProcessor::Run() {
    if (_builtVersion != _graph->structureVersion()) UpdateComputeOrder();
    for (const Step& step : _steps) {
        // Transfers come before gathers because a gather's source may be a scratch box that one of
        // these transfers fills.
        for (uint32_t i = 0; i < step.transferCount; ++i) {
            const Transfer& t = _transfers[step.firstTransfer + i];
            if (t.convert != nullptr)
                (*t.convert)(t.source, t.destination);
            else
                t.copy(t.destination, t.source);
        }
        Node& node = *step.node;
        for (std::string_view field : step.emptyGatherFields) node.BeginDynamicInput(field);
        for (uint32_t i = 0; i < step.gatherCount; ++i) {
            const Gather& g = _gathers[step.firstGather + i];
            if (g.begins) node.BeginDynamicInput(g.fieldName);
            node.ReceiveDynamicInput(g.fieldName, g.identifier, g.source, g.type);
        }
        node.Process();
    }
}

} // namespace Engine::Graphs
