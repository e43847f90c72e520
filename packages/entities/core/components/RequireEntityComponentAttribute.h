#pragma once
// Declares that the entity of a scene component class is expected to carry a component type. It is
// documentation for readers and tools; nothing reads it at run time.
//
//   static constexpr RequireEntityComponentAttribute RequiredComponents[] = {
//       RequireEntityComponentAttribute(Engine::TypeId::Of<HealthComponent>())};
#include "engine/base/TypeId.h"

namespace Verrin::Entities::Components {

class RequireEntityComponentAttribute {
public:
    constexpr explicit RequireEntityComponentAttribute(Engine::TypeId componentType) noexcept : _componentType(componentType) {}
    constexpr Engine::TypeId ComponentType() const noexcept { return _componentType; }

private:
    Engine::TypeId _componentType;
};

} // namespace Verrin::Entities::Components
