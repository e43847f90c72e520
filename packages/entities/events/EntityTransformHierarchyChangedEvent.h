#pragma once
// Raised on an entity after scene objects under it were re-parented or detached (a piece breaking
// off, a pin pulled, a wearable put on), so that what caches the entity's object tree reads it again.
namespace Verrin::Entities::Events {

struct EntityTransformHierarchyChangedEvent {};

} // namespace Verrin::Entities::Events
