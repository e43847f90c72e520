/*
 * Formats an id for messages; an enum shows its number since the enumerator's name is not kept.
 */
#include "engine/di/BindingId.h"

#include "engine/di/TypeName.h"

namespace Engine::DI {

std::string BindingId::ToString() const {
    if (IsString()) return "\"" + String() + "\"";
    if (IsEnum()) {
        const auto& e = EnumValue();
        return TypeName(e.type) + "(" + std::to_string(e.value) + ")";
    }
    return "(no id)";
}

} // namespace Engine::DI
