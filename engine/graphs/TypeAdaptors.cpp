/*
 * Holds one process-wide table of conversions, keyed by source and target type, that registration
 * fills and graph code queries.
 */
#include "engine/graphs/TypeAdaptors.h"

#include <map>
#include <memory>

#include "engine/base/Exceptions.h"

namespace Engine::Graphs {

namespace {
std::map<std::pair<TypeId, TypeId>, std::unique_ptr<TypeAdaptors::Convert>>& Table() {
    static std::map<std::pair<TypeId, TypeId>, std::unique_ptr<TypeAdaptors::Convert>> table;
    return table;
}
} // namespace

void TypeAdaptors::RegisterErased(TypeId from, TypeId to, Convert convert) {
    if (from.IsNull() || to.IsNull() || !convert) throw ArgumentNullException("convert");
    auto& table = Table();
    auto key = std::make_pair(from, to);
    // A duplicate is refused rather than replaced, so pointers already given out by Find keep
    // their meaning.
    if (table.count(key) != 0)
        throw InvalidOperationException("A conversion from '" + std::string(from.CompilerName()) + "' to '" +
                                        std::string(to.CompilerName()) + "' is registered already.");
    table.emplace(key, std::make_unique<Convert>(std::move(convert)));
}

// Direction matters and nothing is chained: a conversion from A to B serves neither B to A nor A
// to C by way of B.
const TypeAdaptors::Convert* TypeAdaptors::Find(TypeId from, TypeId to) noexcept {
    auto& table = Table();
    auto it = table.find(std::make_pair(from, to));
    return it == table.end() ? nullptr : it->second.get();
}

// Frees the conversions that built processors point to, so they must be rebuilt before their next
// pass.
void TypeAdaptors::Reset() { Table().clear(); }

} // namespace Engine::Graphs
