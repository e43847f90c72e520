/*
 * Hooks EntitySoundListening's start-up function into the engine, which calls it after a scene has
 * loaded, not at registration.
 */
#include "packages/ai/LoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "packages/ai/senses/EntitySoundListening.h"

namespace Verrin::AI {

void RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "EntitySoundListening.OnInitialize",
                                        &EntitySoundListening::OnInitialize);
}

} // namespace Verrin::AI
