/*
 * Ties a scene object to an entity: it adopts or makes the entity on first need, fills it from the
 * object, and passes destruction from either side to the other. Entity() leads to SetEntity and on
 * to TryAddDefaultComponents, which stores plain values and registers overrides for those that
 * follow the object. The overrides build on each other: scale reads bounds, bounds read renderers,
 * and the renderer list is cached until the hierarchy changes. _receivedDestroyedEvent is shared
 * by the event, proxy destruction and despawning, so that one does not set off another.
 */
#include "packages/entities/proxies/EntityBehavior.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/IComponentOverride.h"
#include "packages/entities/core/components/OriginalComponent.h"
#include "packages/entities/core/components/StandardComponentRegistries.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/components/ValueComponentExtensions.h"

namespace Verrin::Entities {

using Components::AnchorComponent;
using Components::BoundsComponent;
using Components::CenterOfMassComponent;
using Components::EntityComponentsRegistryNonGeneric;
using Components::GameObjectBeingDestroyedComponent;
using Components::MassComponent;
using Components::NameComponent;
using Components::RenderersComponent;
using Components::ScaleComponent;
using Components::VelocityComponent;
using Components::Overrides::IComponentOverride;
using Events::EntityDestroyedEvent;
using Events::EntityEvents;
using Events::EntityTransformHierarchyChangedEvent;

// What the registries and listener stores hold for a behaviour. Forwards while the behaviour exists;
// once it is released, overrides leave the component as it is and events go unheard.
class EntityBehavior::Link final : public Events::IEntityEventHandler<EntityDestroyedEvent>,
                                   public Events::IEntityEventHandler<EntityTransformHierarchyChangedEvent>,
                                   public IComponentOverride<NameComponent>,
                                   public IComponentOverride<CenterOfMassComponent>,
                                   public IComponentOverride<VelocityComponent>,
                                   public IComponentOverride<RenderersComponent>,
                                   public IComponentOverride<BoundsComponent>,
                                   public IComponentOverride<ScaleComponent> {
public:
    explicit Link(EntityBehavior* owner) noexcept : Owner(owner) {}

    void OnEntityEvent(EntityDestroyedEvent& entityEvent, ::Verrin::Entities::Entity targetEntity,
                       ::Verrin::Entities::Entity sourceEntity) override {
        if (Owner != nullptr) Owner->OnEntityEvent(entityEvent, targetEntity, sourceEntity);
    }
    void OnEntityEvent(EntityTransformHierarchyChangedEvent& entityEvent, ::Verrin::Entities::Entity targetEntity,
                       ::Verrin::Entities::Entity sourceEntity) override {
        if (Owner != nullptr) Owner->OnEntityEvent(entityEvent, targetEntity, sourceEntity);
    }
    void Override(NameComponent& component) override {
        if (Owner != nullptr) Owner->Override(component);
    }
    void Override(CenterOfMassComponent& component) override {
        if (Owner != nullptr) Owner->Override(component);
    }
    void Override(VelocityComponent& component) override {
        if (Owner != nullptr) Owner->Override(component);
    }
    void Override(RenderersComponent& component) override {
        if (Owner != nullptr) Owner->Override(component);
    }
    void Override(BoundsComponent& component) override {
        if (Owner != nullptr) Owner->Override(component);
    }
    void Override(ScaleComponent& component) override {
        if (Owner != nullptr) Owner->Override(component);
    }

    // Not owned. The behaviour's destructor sets it to null, and from then on the forwarders do
    // nothing.
    EntityBehavior* Owner;
};

namespace {

// The registration sits in the initialiser of a function-local static, so it runs on the first
// call only, however many behaviours are made.
void RegisterCopy() {
    static const bool registered = [] {
        Engine::ComponentTypes::Register<EntityBehavior>();
        return true;
    }();
    (void)registered;
}

// Turns the shared Link into one of its override interfaces. The result shares ownership with
// _link, so a registry that keeps it also keeps the Link alive after the behaviour is gone.
template <class TComponent, class TLink>
std::shared_ptr<IComponentOverride<TComponent>> As(const std::shared_ptr<TLink>& link) {
    return link;
}

} // namespace

EntityBehavior::EntityBehavior(std::vector<BoxedValue> components)
    : SerializedEntityProxy(std::move(components)), _link(std::make_shared<Link>(this)) {
    RegisterCopy();
}

// A copy needs a Link of its own: with a shared one, the overrides on the copy's entity would read
// from the original's scene object.
EntityBehavior::EntityBehavior(const EntityBehavior& other)
    : SerializedEntityProxy(other), IDespawnable(other), _link(std::make_shared<Link>(this)) {}

// The Link may live on in registries and listener stores, so its way back to this object is cut
// here.
EntityBehavior::~EntityBehavior() { _link->Owner = nullptr; }

// Makes the entity on first use. Once one has been assigned, a later null is returned as it is and
// no replacement is made; only Despawn resets this.
Entity EntityBehavior::Entity() {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::Entity");
    if (!_hasHadEntityAssigned && _entity.IsNull()) {
        // The type is written out in full because inside this class plain Entity names the method.
        const ::Verrin::Entities::Entity prepared = NextInitializeEntity();
        // Cleared before SetEntity runs, so that the prepared entity goes to one proxy only, even
        // if adding components makes another proxy ask for its own.
        InitializeNextProxyAs(::Verrin::Entities::Entity::Null);
        SetEntity(prepared.IsNull() ? ::Verrin::Entities::Entity::CreateEmpty() : prepared);
        RegisterProxy();
    }
    return _entity;
}

void EntityBehavior::SetEntity(::Verrin::Entities::Entity value) {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::SetEntity");
    // Also ends the call when both are null, and keeps the default components from being added
    // twice to the same entity.
    if (value == _entity) return;
    _entity = value;
    // The listeners go with the entity while this behaviour is enabled.
    if (isActiveAndEnabled()) Listen(value);
    // Setting null only detaches: an enabled behaviour has stopped listening by now, and
    // _hasHadEntityAssigned keeps its value, so Entity() does not make a new one.
    if (value.IsNull()) return;
    // A new entity has not been destroyed yet, whatever happened to the one before.
    _receivedDestroyedEvent = false;
    _hasHadEntityAssigned = true;
    RegisterProxy();
    TryAddDefaultComponents();
}

namespace {
// The object that an event raised on an entity keeps busy: the entity's scene object.
Engine::Object* BehaviourSceneObjectOfEntity(uint64_t entityId) {
    // Gives null both for an entity without a scene object value and for one whose object has
    // since been destroyed.
    Engine::Handle<Engine::SceneObject> gameObject;
    return ::Verrin::Entities::Entity(entityId).TryGetValue(gameObject) ? gameObject.Get() : nullptr;
}
} // namespace

// The order decides which value wins. Name, centre of mass and the body's values come first, then
// the serialized list, which may replace them, and last the renderers, bounds and scale, which are
// overridden only where nothing has supplied them yet.
void EntityBehavior::TryAddDefaultComponents() {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::TryAddDefaultComponents");
    const ::Verrin::Entities::Entity entity = _entity;
    entity.AddOverride<NameComponent>(As<NameComponent>(_link), 0);
    entity.AddOverride<CenterOfMassComponent>(As<CenterOfMassComponent>(_link), 0);
    entity.AddOrReplaceValue(Engine::Handle<Engine::SceneObject>(&sceneObject()));
    EntityEvents::SetBusyObjectOf(&BehaviourSceneObjectOfEntity);

    _physicsBody = Common::GetPhysicsBody(static_cast<const Engine::Component&>(*this));
    if (!_physicsBody.IsNull()) {
        entity.AddOrReplaceValue(_physicsBody);
        entity.AddOverride<VelocityComponent>(As<VelocityComponent>(_link), 0);
        // A mass already on the entity is kept; otherwise the body's own is taken. This comes
        // before the list, so with a body of mass 2 and a listed mass of 7.5 the original is
        // recorded as 2 while the component ends up at 7.5.
        const MassComponent mass = entity.GetOrAdd(MassComponent(_physicsBody.mass()));
        entity.TryAdd(Components::Overrides::OriginalComponent<MassComponent>{mass});
    }

    AddListComponents(entity);

    // A component that came with the entity or from the list is left as a fixed value, without an
    // override to recompute it.
    if (!entity.Has<RenderersComponent>()) entity.AddOverride<RenderersComponent>(As<RenderersComponent>(_link), 0);
    if (!entity.Has<BoundsComponent>()) entity.AddOverride<BoundsComponent>(As<BoundsComponent>(_link), 0);
    if (!entity.Has<ScaleComponent>()) entity.AddOverride<ScaleComponent>(As<ScaleComponent>(_link), 0);
}

// Before there is an entity the list is only stored, and TryAddDefaultComponents applies it later.
// With an entity it is applied at once, by adding and replacing: this step removes nothing that an
// earlier list had added.
void EntityBehavior::SetComponents(std::vector<BoxedValue> components) {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::SetComponents");
    SetSerializedComponents(std::move(components));
    if (!_entity.IsNull()) AddListComponents(_entity);
}

void EntityBehavior::AddListComponents(::Verrin::Entities::Entity entity) {
    // Goes in list order, so when two entries have the same type the later one replaces the
    // earlier.
    for (const BoxedValue& component : _components) {
        if (!component.HasValue()) {
            Engine::Log::Error(
                "EntityBehavior on '" + sceneObject().name() + "' has null component! It must be removed or replaced.",
                this);
            continue;
        }
        // Each entry has its own try block, so one that throws is logged and the rest are still
        // added.
        try {
            EntityComponentsRegistryNonGeneric::AddOrReplace(entity, component);
        } catch (...) {
            Engine::Log::Exception(std::current_exception(), this);
        }
    }
}

// ---- Events ---------------------------------------------------------------------------------------

void EntityBehavior::OnEntityEvent(EntityDestroyedEvent&, ::Verrin::Entities::Entity, ::Verrin::Entities::Entity) {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::OnEntityEvent");
    // The flag is already set when the destruction began with the proxy or with Despawn. The scene
    // object is then either going anyway or meant to stay, and must not be destroyed from here.
    if (_receivedDestroyedEvent) return;
    _receivedDestroyedEvent = true;
    Engine::Object::Destroy(&sceneObject());
}

void EntityBehavior::OnEntityEvent(EntityTransformHierarchyChangedEvent&, ::Verrin::Entities::Entity,
                                   ::Verrin::Entities::Entity) {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::OnEntityEvent");
    // Only marks the cache. Several changes in a row cost a single new search, made when the
    // renderers are next asked for.
    _hierarchyDirty = true;
}

// ---- Overrides ------------------------------------------------------------------------------------

void EntityBehavior::Override(NameComponent& component) {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::Override");
    const std::string& name = sceneObject().name();
    // Unchanged names are left alone, so that steady reads do not copy the text.
    if (component.Name() != name) component = NameComponent(name);
}

void EntityBehavior::Override(CenterOfMassComponent& component) {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::Override");
    // Without a body the object's position stands in for the centre of mass.
    component =
        CenterOfMassComponent(_physicsBody.IsNull() ? transform().position() : _physicsBody.worldCenterOfMass());
}

void EntityBehavior::Override(VelocityComponent& component) {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::Override");
    // A body removed since leaves the last value.
    if (!_physicsBody.IsNull()) component.SetVelocity(_physicsBody.velocity());
}

void EntityBehavior::Override(RenderersComponent& component) {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::Override");
    component = RenderersComponent(Renderers());
}

void EntityBehavior::Override(BoundsComponent& component) {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::Override");
    // Reset first, so that an entity without living renderers reports default bounds and not those
    // of an earlier read.
    component.Bounds = Engine::Bounds();
    bool hasRenderers = false;
    // Read through the entity and not from Renderers(), so that a RenderersComponent supplied by
    // the list is used as well.
    const RenderersComponent& renderers = _entity.TryGetByRef<RenderersComponent>(hasRenderers);
    if (!hasRenderers) return;
    bool first = true;
    for (const Engine::Handle<Engine::Renderer>& handle : renderers.Renderers()) {
        // Renderers destroyed since the cache was built are passed over.
        const Engine::Renderer* renderer = handle.Get();
        if (renderer == nullptr) continue;
        // The first renderer sets the box, and only later ones extend it. Extending the default
        // box would pull that box in too: if it lies at the origin, a renderer from x = 4 to 6
        // would give 0 to 6.
        if (first) {
            component.Bounds = renderer->bounds();
            first = false;
        } else {
            component.Bounds.Encapsulate(renderer->bounds());
        }
    }
}

void EntityBehavior::Override(ScaleComponent& component) {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::Override");
    component.Scale = 0.0f;
    bool hasBounds = false;
    // Reading the bounds through the entity brings them up to date first where they are
    // overridden, and these in turn read the renderers.
    const BoundsComponent& bounds = _entity.TryGetByRef<BoundsComponent>(hasBounds);
    if (!hasBounds) return;
    const Engine::Vector3 size = bounds.Bounds.extents() * 2.0f;
    // Extents are half sizes. With extents of 0.5, 1 and 1.5 the size is 1, 2 and 3, and the scale
    // is their mean, 2.
    component.Scale = (size.x + size.y + size.z) / 3.0f;
}

// Returns the cached list, searching again only after a hierarchy change or on first use. An empty
// result is cached too, since only a null pointer counts as missing.
const std::shared_ptr<const EntityBehavior::RendererList>& EntityBehavior::Renderers() {
    if (_hierarchyDirty || _renderers == nullptr) {
        _hierarchyDirty = false;
        std::vector<Engine::Renderer*>* found = nullptr;
        std::vector<Engine::Renderer*>* scratch = nullptr;
        // These guards return the two working lists to the pool at the end of the block, so the
        // result has to be copied out of them.
        const auto borrowedFound = Common::ListPool<Engine::Renderer*>::Get(found);
        const auto borrowedScratch = Common::ListPool<Engine::Renderer*>::Get(scratch);
        SearchRenderers(transform(), *found, *scratch);
        // A new list is made and the old one is not edited, so components that still hold the
        // earlier list do not see it change.
        _renderers = std::make_shared<const RendererList>(found->begin(), found->end());
    }
    return _renderers;
}

void EntityBehavior::SearchRenderers(const Engine::Transform& transform, std::vector<Engine::Renderer*>& found,
                                     std::vector<Engine::Renderer*>& scratch) {
    const Engine::SceneObject& object = transform.sceneObject();
    // A nested entity owns the renderers below its own proxy.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const auto* proxy = dynamic_cast<const EntityProxy*>(&object.GetComponentAtIndex(i));
        // The comparison with this lets the search through its own starting object; any other
        // proxy ends the branch, children included.
        if (proxy != nullptr && proxy != this) return;
    }
    // One scratch list serves the whole recursion. That works because each level has finished with
    // it before going down to the children.
    object.GetComponents(scratch);
    for (Engine::Renderer* renderer : scratch) {
        // The enabled flag is read only while the list is being built, so switching a renderer on
        // or off does not by itself refresh the cache.
        if (!renderer->enabled()) continue;
        if (dynamic_cast<Engine::MeshRenderer*>(renderer) != nullptr ||
            dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer) != nullptr)
            found.push_back(renderer);
    }
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        const Engine::Transform& child = transform.GetChild(i);
        // Checking activeSelf is enough, as each parent on the way down was checked before. The
        // starting object is not checked, so the search also works while it is inactive.
        if (child.sceneObject().activeSelf()) SearchRenderers(child, found, scratch);
    }
}

// ---- Enabled state, destruction, pooling ----------------------------------------------------------

void EntityBehavior::OnEnable() {
    // Makes the entity if there is none yet. SetEntity may already have started the listening on
    // the way, in which case the Listen call below finds the same entity and returns.
    const ::Verrin::Entities::Entity entity = Entity();
    entity.SetEnabled(true);
    Listen(entity);
}

void EntityBehavior::OnDisable() {
    // No entity is made just to be marked, and a destroyed one is left as its destruction left it.
    if (!_entity.IsNull() && !_receivedDestroyedEvent) _entity.SetEnabled(false);
    StopListening();
}

// Keeps the behaviour registered with at most one entity: moving to another drops the old
// registrations first, and null just stops.
void EntityBehavior::Listen(::Verrin::Entities::Entity entity) {
    if (entity == _listeningEntity) return;
    StopListening();
    if (entity.IsNull()) return;
    EntityEvents::RegisterTargetEntityEventHandlerDuring<EntityDestroyedEvent>(
        entity, _link, Events::EntityDestroyedListenerOrder::SceneObjectDestruction);
    EntityEvents::RegisterTargetEntityEventHandlerAfter<EntityTransformHierarchyChangedEvent>(entity, _link, 0);
    _listeningEntity = entity;
}

void EntityBehavior::StopListening() {
    if (_listeningEntity.IsNull()) return;
    const ::Verrin::Entities::Entity entity = _listeningEntity;
    // Cleared before unregistering, so a nested call returns at once and does not unregister
    // twice.
    _listeningEntity = ::Verrin::Entities::Entity::Null;
    EntityEvents::UnregisterTargetEntityEventHandlerDuring<EntityDestroyedEvent>(entity, *_link);
    EntityEvents::UnregisterTargetEntityEventHandlerAfter<EntityTransformHierarchyChangedEvent>(entity, *_link);
}

void EntityBehavior::OnProxyDestroyed() {
    // When the entity was destroyed first, or the behaviour was despawned, the entity side is
    // already dealt with.
    if (_receivedDestroyedEvent) return;
    SerializedEntityProxy::OnProxyDestroyed();
    _receivedDestroyedEvent = true;
    // A behaviour that never made an entity has none to destroy.
    if (_entity.IsNull()) return;
    // Added before Destroy, so that whoever handles the entity's destruction can tell that its
    // scene object is going as well.
    _entity.TryAdd<GameObjectBeingDestroyedComponent>();
    _entity.Destroy(_entity);
}

void EntityBehavior::OnDespawned() {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::OnDespawned");
    Despawn();
}

void EntityBehavior::Despawn() {
    WW_ASSERT_MAIN_THREAD("EntityBehavior::Despawn");
    // Only a child entity is ended here; one that is not a child keeps its entity through the
    // despawn.
    if (_receivedDestroyedEvent || !_entity.IsChild()) return;
    // Set before the entity is destroyed, so that the resulting event does not destroy the scene
    // object, which has to outlive its entity here.
    _receivedDestroyedEvent = true;
    const ::Verrin::Entities::Entity entity = _entity;
    entity.Destroy(entity);
    // Lets Entity() make or adopt a fresh entity when the object is used again; SetEntity then
    // clears _receivedDestroyedEvent.
    _hasHadEntityAssigned = false;
    _entity = ::Verrin::Entities::Entity::Null;
}

} // namespace Verrin::Entities
