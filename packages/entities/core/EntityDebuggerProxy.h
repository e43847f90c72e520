#pragma once
// What a debugger shows for an entity: its id and its text form. The component list is there for
// the view's layout; nothing fills it.
#include <cstdint>
#include <string>
#include <vector>

#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities {

class EntityDebuggerProxy {
public:
    explicit EntityDebuggerProxy(::Verrin::Entities::Entity entity) noexcept : _entity(entity) {}

    uint64_t ID() const noexcept { return _entity.ID; }
    const std::vector<BoxedValue>& Components() const noexcept { return _components; }
    std::string ToString() const { return _entity.ToString(); }

private:
    ::Verrin::Entities::Entity _entity;
    std::vector<BoxedValue> _components;
};

} // namespace Verrin::Entities
