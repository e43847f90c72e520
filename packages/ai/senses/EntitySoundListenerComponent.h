#pragma once
// Marks an entity that sounds reach (EntitySoundListening); enabled entities with it enabled only.
namespace Verrin::AI {

struct EntitySoundListenerComponent {};

} // namespace Verrin::AI
