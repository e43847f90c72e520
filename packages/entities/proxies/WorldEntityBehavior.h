#pragma once
// The proxy of the world entity. It stands for Entity::World and never enters the proxy map; when it
// is created it gives the world every component of its list that the world does not have yet, and a
// NameComponent "World" unless the world has a name.
#include <vector>

#include "packages/entities/proxies/SerializedEntityProxy.h"

namespace Verrin::Entities {

class WorldEntityBehavior : public SerializedEntityProxy {
public:
    explicit WorldEntityBehavior(std::vector<BoxedValue> components = {});
    WorldEntityBehavior(const WorldEntityBehavior& other);

    ::Verrin::Entities::Entity Entity() override { return ::Verrin::Entities::Entity::World; }
    void SetEntity(::Verrin::Entities::Entity) override {}
    ::Verrin::Entities::Entity GetEntityWithoutCreating() const override { return ::Verrin::Entities::Entity::World; }

protected:
    // Replaces the proxy's creation hook.
    void OnComponentCreated() override;
};

} // namespace Verrin::Entities
