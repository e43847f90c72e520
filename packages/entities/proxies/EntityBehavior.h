#pragma once
// The standard proxy. It makes its entity on demand (taking the entity prepared with
// InitializeNextProxyAs when there is one), fills it with default components and read overrides,
// keeps the entity's enabled state with its own, and ties the destruction of entity and scene object
// together:
//
//   - destroying the entity destroys the scene object (at the end of the frame), once;
//   - destroying the scene object marks the entity with GameObjectBeingDestroyedComponent and
//     destroys it, once (queued when a dispatch is running);
//   - a pooled object given back to its pool destroys the entity of a child proxy, and the next use
//     makes a new entity. The root entity of a pooled object is destroyed by the spawner instead.
//
// Default components, each time a non-Null entity is assigned: read overrides of the name and centre
// of mass; the scene object (ValueComponent<Handle<SceneObject>>); when the object has a physics body,
// the body (ValueComponent<PhysicsBody>), a velocity override, MassComponent from the body's mass and
// its OriginalComponent; then every element of the data's component list (replacing what is there, so
// a NameComponent in the list beats the name override); last, overrides of renderers, bounds and scale
// where the entity does not have those enabled.
//
// The overrides and listeners are held by a small link object that outlives nothing: once this
// component is released they leave the components unchanged and hear nothing.
//
// Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/scene-objects/IDespawnable.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/entities/events/EntityTransformHierarchyChangedEvent.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/proxies/SerializedEntityProxy.h"

namespace Verrin::Entities {

class EntityBehavior : public SerializedEntityProxy, public Common::IDespawnable {
public:
    static constexpr int ExecutionOrder = -100000;
    static constexpr const char* AddComponentMenu = "Verrin/Entity Behavior";

    using RendererList = Components::RenderersComponent::RendererList;

    explicit EntityBehavior(std::vector<BoxedValue> components = {});
    // For instantiation: the component list is copied; entity and caches start anew.
    EntityBehavior(const EntityBehavior& other);
    ~EntityBehavior() override;

    // Makes the entity when none has been assigned since the last despawn.
    ::Verrin::Entities::Entity Entity() override;
    // A new non-Null entity gets the default components.
    void SetEntity(::Verrin::Entities::Entity value) override;
    ::Verrin::Entities::Entity GetEntityWithoutCreating() const override { return _entity; }

    void TryAddDefaultComponents();

    // Editor data: replaces the component list. An entity made already (a component created beside
    // this one asked for it before the list was set) gets the list's components at once, as a new
    // entity would; empty elements are logged and skipped.
    void SetComponents(std::vector<BoxedValue> components);

    // Listener of the entity's destruction (During, order 200): destroys the scene object once.
    void OnEntityEvent(Events::EntityDestroyedEvent& entityEvent, ::Verrin::Entities::Entity targetEntity,
                       ::Verrin::Entities::Entity sourceEntity);
    // Listener of hierarchy changes (After, order 0): the renderer cache is rebuilt on the next read.
    void OnEntityEvent(Events::EntityTransformHierarchyChangedEvent& entityEvent,
                       ::Verrin::Entities::Entity targetEntity, ::Verrin::Entities::Entity sourceEntity);

    // The read overrides (order 0).
    void Override(Components::NameComponent& component);
    void Override(Components::CenterOfMassComponent& component);
    void Override(Components::VelocityComponent& component);
    void Override(Components::RenderersComponent& component);
    void Override(Components::BoundsComponent& component);
    void Override(Components::ScaleComponent& component);

    // The pool took the object back.
    void OnDespawned() override;
    // Destroys the entity of a child proxy (once per assigned entity) and forgets it.
    void Despawn();

    // The physics body found when the default components were last added; may be empty.
    const Common::PhysicsBody& physicsBody() const noexcept { return _physicsBody; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnProxyDestroyed() override;

private:
    class Link;

    // Adds (or replaces) every element of the component list on the entity.
    void AddListComponents(::Verrin::Entities::Entity entity);
    void Listen(::Verrin::Entities::Entity entity);
    void StopListening();
    const std::shared_ptr<const RendererList>& Renderers();
    // Appends the enabled mesh renderers of `transform`'s active subtree to `found`; `scratch` holds one
    // object's renderers while the search looks at it.
    void SearchRenderers(const Engine::Transform& transform, std::vector<Engine::Renderer*>& found,
                         std::vector<Engine::Renderer*>& scratch);

    std::shared_ptr<Link> _link;
    ::Verrin::Entities::Entity _entity;
    bool _receivedDestroyedEvent = false;
    bool _hasHadEntityAssigned = false;
    Common::PhysicsBody _physicsBody;
    std::shared_ptr<const RendererList> _renderers;
    bool _hierarchyDirty = true;
    // The entity whose target listeners are registered; Null while not listening.
    ::Verrin::Entities::Entity _listeningEntity;
};

} // namespace Verrin::Entities
