/*
 * Holds the one root that searches treat as switched on, and the activity test that consults it.
 * Each scope puts back the root it replaced, so nested scopes must end in reverse order.
 */
#include "packages/common/wiring/DefaultGetComponentResolver.h"

namespace Verrin::Common {

const Engine::SceneObject* DefaultGetComponentResolver::s_pendingRoot = nullptr;

DefaultGetComponentResolver::PendingActivation::PendingActivation(const Engine::SceneObject& root) noexcept
    : _saved(s_pendingRoot) {
    s_pendingRoot = &root;
}

DefaultGetComponentResolver::PendingActivation::~PendingActivation() { s_pendingRoot = _saved; }

// Only the pending root's own flag is excused; any other inactive object on the way up still gives
// false.
bool DefaultGetComponentResolver::IsActive(const Engine::SceneObject& object) noexcept {
    for (const Engine::SceneObject* o = &object; o != nullptr; o = o->parent())
        if (!o->activeSelf() && o != s_pendingRoot) return false;
    return true;
}

void DefaultGetComponentResolver::ThrowOutOfRange(GetComponentType getComponentType) {
    throw Engine::ArgumentOutOfRangeException(
        "getComponentType", "Specified argument was out of the range of valid values. Actual value was " +
                                std::to_string(static_cast<int32_t>(getComponentType)) + ".");
}

} // namespace Verrin::Common
