/*
 * Searches the component list from the front, testing for a value before comparing types; of two
 * elements with the same type, the later is never returned.
 */
#include "packages/entities/proxies/SerializedEntityProxy.h"

namespace Verrin::Entities {

bool SerializedEntityProxy::TryGetSerializedComponent(Engine::TypeId componentType, BoxedValue& component) const {
    for (const BoxedValue& element : _components) {
        if (element.HasValue() && element.Type() == componentType) {
            component = element;
            return true;
        }
    }
    component = BoxedValue();
    return false;
}

} // namespace Verrin::Entities
