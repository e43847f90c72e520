/*
 * Finds converters by their pair of kinds and groups by id, over one table held in the engine
 * state; registering searches that table first, which keeps each id unique.
 */
#include "engine/uitk/ConverterGroups.h"

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"

namespace Engine::UIElements {

namespace {
struct ConverterGroupTable {
    std::vector<std::shared_ptr<ConverterGroup>> groups;
};
ConverterGroupTable& Groups() { return EngineState::Get<ConverterGroupTable>(TeardownRank::Services); }
} // namespace

bool ConverterGroup::TryConvert(const UIValue& from, UIValueKind kind, UIValue& out) const {
    const auto it = _converters.find({UIValues::KindOf(from), kind});
    // A converter found for the pair decides alone: a result of another kind returns false without
    // trying the built-in rules, and `out` has been overwritten by then.
    if (it != _converters.end()) {
        out = it->second(from);
        return UIValues::KindOf(out) == kind;
    }
    return UIValues::Convert(from, kind, out);
}

bool ConverterGroup::HasConverter(UIValueKind from, UIValueKind to) const noexcept {
    return _converters.find({from, to}) != _converters.end();
}

void ConverterGroups::RegisterGlobalConverterGroup(std::shared_ptr<ConverterGroup> group) {
    if (!group) throw ArgumentNullException("group");
    if (TryGetConverterGroup(group->id()))
        throw ArgumentException("A converter group named '" + group->id() + "' is already registered.");
    Groups().groups.push_back(std::move(group));
}

std::shared_ptr<const ConverterGroup> ConverterGroups::TryGetConverterGroup(std::string_view id) {
    // Scans in order of registration; ids match exactly, case included.
    for (const auto& g : Groups().groups)
        if (g->id() == id) return g;
    return nullptr;
}

} // namespace Engine::UIElements
