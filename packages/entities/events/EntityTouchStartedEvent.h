#pragma once
// Raised on the entity a hand (or a screen poke, a spell, an emote) begins to touch; the source is the
// touching hand's entity, so the hand hears it through its source listeners.
namespace Verrin::Entities::Events::Interaction {

struct EntityTouchStartedEvent {};

} // namespace Verrin::Entities::Events::Interaction
