/*
 * Keeps one program-wide table of component types, searched front to back by exact name;
 * registering a name again returns the stored entry and drops the new one, and no entry is ever
 * taken out.
 */
#include "packages/intents/IntentComponentTypes.h"

#include <deque>

namespace Verrin::Intents {

namespace {
// A deque keeps the addresses that remove words hold.
std::deque<IntentComponentType>& Types() {
    static std::deque<IntentComponentType> types;
    return types;
}
} // namespace

const IntentComponentType* IntentComponentTypes::Find(std::string_view fullTypeName) {
    for (const IntentComponentType& type : Types())
        if (type.fullTypeName == fullTypeName) return &type;
    return nullptr;
}

const IntentComponentType& IntentComponentTypes::Register(IntentComponentType type) {
    if (const IntentComponentType* found = Find(type.fullTypeName)) return *found;
    return Types().emplace_back(std::move(type));
}

} // namespace Verrin::Intents
