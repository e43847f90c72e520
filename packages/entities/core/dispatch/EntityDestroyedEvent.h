#pragma once
// Raising this event on an entity destroys it; its source is the entity held responsible. Every part
// that owns something for an entity listens to it.
namespace Verrin::Entities::Events {

struct EntityDestroyedEvent {};

} // namespace Verrin::Entities::Events
