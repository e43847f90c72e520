#include "engine/di/BindStatement.h"

#include "engine/di/DiException.h"
#include "engine/di/TypeName.h"

namespace Engine::DI::detail {

std::string BindStatement::Describe() const {
    std::string text;
    // Appended piece by piece: g++ 12 misreads "'" + std::string&& as an overlapping copy (-Wrestrict).
    if (concreteKnown) text.append("'").append(TypeName(concreteType)).append("' as ");
    for (std::size_t i = 0; i < contracts.size(); ++i) {
        if (i > 0) text += ", ";
        text.append("'").append(TypeName(contracts[i].type)).append("'");
    }
    if (!id.IsNone()) text += " with id " + id.ToString();
    return text;
}

void BindStatement::CheckOpen() const {
    if (finalized)
        throw DiException("The binding of " + Describe() + " is already in use and can no longer change; finish a binding in one statement.");
}

void BindStatement::CheckTypeChangeAllowed() const {
    if (hasArguments || onCreated)
        throw DiException("The binding of " + Describe() + " changes its type or source after WithArguments or OnInstantiated; give To/From first.");
}

} // namespace Engine::DI::detail
