#pragma once
// Forward declarations of the entity framework's main types, for headers that only name them
// (parameters, pointers, members by reference). Include the defining header to use one.

namespace Verrin::Entities {

struct Entity;
struct BasicEntityContext;
class BoxedValue;
class ObjectKey;

class EntityProxy;
class SerializedEntityProxy;
class EntityBehavior;
class EntityProxyReference;
class WorldEntityBehavior;
class UserEntities;

namespace Components {
template <class TComponent>
class EntityComponentsRegistry;
class EntityComponentsRegistryNonGeneric;
class EntityComponentIterator;

struct ChildEntityComponent;
struct ParentEntityComponent;
template <class TValue>
struct ValueComponent;
template <class TEnum>
struct FlagsComponent;
template <class T>
struct ListComponent;
template <class T>
struct HashSetComponent;
template <class TKey, class TComponent>
struct MultiComponent;
template <class TOwner, class TSubComponent>
struct Sub;

class KinematicHandler;
class MassHandler;
class ZeroGravityHandler;
} // namespace Components

namespace Events {
class EntityEvents;
class EntityEventsNonGeneric;
template <class TEvent>
class EntityEventInvokeBuilder;
template <class TEvent>
class IEntityEventHandler;
template <class TComponent>
struct EntityComponentChangedEvent;
struct EntityDestroyedEvent;
} // namespace Events

namespace Query {
class GetEntities;
} // namespace Query

} // namespace Verrin::Entities
