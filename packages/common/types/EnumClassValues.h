#pragma once
// The values of every enumeration class, per enumeration type and id, in the order they were added.
// The first value added for an id is kept. The registry does not own the values: a value leaves it
// when it is destroyed. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/base/TypeId.h"
#include "packages/common/types/IEnumClass.h"

namespace Verrin::Common {

class EnumClassValues {
public:
    // False (and the first value kept) when the type already has a value with this id.
    static bool AddValue(Engine::TypeId type, const IEnumClass& value);
    template <class TEnum>
    static bool AddValue(const TEnum& value) {
        return AddValue(Engine::TypeId::Of<TEnum>(), value);
    }

    // False (and value null) when the type or the id is unknown.
    static bool TryGetValue(Engine::TypeId type, int32_t id, const IEnumClass*& value) noexcept;
    template <class TEnum>
    static bool TryGetValue(int32_t id, const TEnum*& value) noexcept {
        const IEnumClass* found = nullptr;
        TryGetValue(Engine::TypeId::Of<TEnum>(), id, found);
        value = dynamic_cast<const TEnum*>(found);
        return value != nullptr;
    }

    // Empty for a type without values.
    static std::vector<const IEnumClass*> GetValues(Engine::TypeId type);
    template <class TEnum>
    static std::vector<const TEnum*> GetValues() {
        std::vector<const TEnum*> values;
        for (const IEnumClass* value : GetValues(Engine::TypeId::Of<TEnum>())) {
            if (const auto* typed = dynamic_cast<const TEnum*>(value)) values.push_back(typed);
        }
        return values;
    }

    // Takes the value out when it is the one registered for its id (its destructor calls this).
    static void RemoveValue(Engine::TypeId type, const IEnumClass& value) noexcept;
};

} // namespace Verrin::Common
