#pragma once
// A proxy with a list of component values set in its data. Elements may be empty (an entry left
// blank in the data); what the list is used for is the derived proxy's business.
#include <utility>
#include <vector>

#include "engine/base/TypeId.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace Verrin::Entities {

class SerializedEntityProxy : public EntityProxy {
public:
    using EntityProxy::TryGetSerializedComponent;
    // The first element holding exactly that type; an empty box and false when none.
    bool TryGetSerializedComponent(Engine::TypeId componentType, BoxedValue& component) const override;

    const std::vector<BoxedValue>& SerializedComponents() const noexcept { return _components; }
    void SetSerializedComponents(std::vector<BoxedValue> components) { _components = std::move(components); }

protected:
    SerializedEntityProxy() = default;
    explicit SerializedEntityProxy(std::vector<BoxedValue> components) : _components(std::move(components)) {}
    // A copy shares the boxed values: they are only ever read.
    SerializedEntityProxy(const SerializedEntityProxy& other) : EntityProxy(other), _components(other._components) {}

    std::vector<BoxedValue> _components;
};

} // namespace Verrin::Entities
