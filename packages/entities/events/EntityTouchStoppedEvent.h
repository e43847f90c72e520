#pragma once
// Raised on the entity a hand stops touching; the source is the hand's entity.
namespace Verrin::Entities::Events::Interaction {

struct EntityTouchStoppedEvent {};

} // namespace Verrin::Entities::Events::Interaction
