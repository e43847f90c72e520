#pragma once
// A proxy that stands for another proxy's entity: everything forwards to the referenced proxy. Being a
// proxy, it enters the map under its own scene object, so that object and anything below it without a
// proxy of its own resolve to the referenced proxy's entity. Forwarding without a live reference fails
// with NullReferenceException.
#include "engine/core/Handle.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace Verrin::Entities {

class EntityProxyReference : public EntityProxy {
public:
    static constexpr const char* AddComponentMenu = "Verrin/Entity Reference";

    EntityProxyReference();
    // A copy refers to the same proxy, or to its copy when both are cloned together.
    EntityProxyReference(const EntityProxyReference& other);

    // Adds a reference to sceneObject pointing at proxy.
    static EntityProxyReference* Create(Engine::SceneObject& sceneObject, EntityProxy* proxy);

    const Engine::Handle<EntityProxy>& Reference() const noexcept { return _entity; }
    void SetReference(EntityProxy* proxy) noexcept { _entity = proxy; }

    ::Verrin::Entities::Entity Entity() override { return _entity->Entity(); }
    void SetEntity(::Verrin::Entities::Entity value) override { _entity->SetEntity(value); }
    ::Verrin::Entities::Entity GetEntityWithoutCreating() const override { return _entity->GetEntityWithoutCreating(); }
    using EntityProxy::TryGetSerializedComponent;
    bool TryGetSerializedComponent(Engine::TypeId componentType, BoxedValue& component) const override {
        return _entity->TryGetSerializedComponent(componentType, component);
    }

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    Engine::Handle<EntityProxy> _entity;
};

} // namespace Verrin::Entities
