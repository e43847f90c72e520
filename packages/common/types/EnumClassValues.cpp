/*
 * Keeps one process-wide table from enumeration type to its values, filled and emptied by the
 * constructors and destructors of the values themselves.
 */
#include "packages/common/types/EnumClassValues.h"

#include "engine/core/MainThread.h"

#include <algorithm>
#include <unordered_map>

namespace Verrin::Common {

namespace {

// Both members hold the same pointers, one in insertion order and one for lookup by id, so an
// addition or removal must change both.
struct TypeValues {
    std::vector<const IEnumClass*> ordered;
    std::unordered_map<int32_t, const IEnumClass*> byId;
};

// Built on first use, so static values in other source files can register during start-up in
// whatever order they are constructed. It is complete before such a value's constructor ends, and
// is therefore destroyed after that value.
std::unordered_map<Engine::TypeId, TypeValues>& EnumValues() {
    static std::unordered_map<Engine::TypeId, TypeValues> enumValues;
    return enumValues;
}

} // namespace

bool EnumClassValues::AddValue(Engine::TypeId type, const IEnumClass& value) {
    WW_ASSERT_MAIN_THREAD("EnumClassValues::AddValue");
    TypeValues& values = EnumValues()[type];
    // Returning here keeps a rejected duplicate out of the ordered list as well.
    if (!values.byId.try_emplace(value.Id(), &value).second) return false;
    values.ordered.push_back(&value);
    return true;
}

bool EnumClassValues::TryGetValue(Engine::TypeId type, int32_t id, const IEnumClass*& value) noexcept {
    value = nullptr;
    auto& all = EnumValues();
    auto values = all.find(type);
    if (values == all.end()) return false;
    auto found = values->second.byId.find(id);
    if (found == values->second.byId.end()) return false;
    value = found->second;
    return true;
}

std::vector<const IEnumClass*> EnumClassValues::GetValues(Engine::TypeId type) {
    WW_ASSERT_MAIN_THREAD("EnumClassValues::GetValues");
    auto& all = EnumValues();
    auto values = all.find(type);
    if (values == all.end()) return {};
    return values->second.ordered;
}

void EnumClassValues::RemoveValue(Engine::TypeId type, const IEnumClass& value) noexcept {
    auto& all = EnumValues();
    auto values = all.find(type);
    if (values == all.end()) return;
    auto found = values->second.byId.find(value.Id());
    // Compares addresses, not just ids: destroying a duplicate that was never registered must not
    // remove the first value.
    if (found == values->second.byId.end() || found->second != &value) return;
    values->second.byId.erase(found);
    std::erase(values->second.ordered, &value);
}

} // namespace Verrin::Common
