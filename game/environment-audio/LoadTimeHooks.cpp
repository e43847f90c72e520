/*
 * Hands DisableAudioSourceByDistance::OnInitialize to the engine as a hook for the time after a
 * scene load; the hook is registered here, not run.
 */
#include "game/environment-audio/LoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "game/environment-audio/DisableAudioSourceByDistance.h"

namespace WildWeave {

void RegisterEnvironmentAudioLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "DisableAudioSourceByDistance.OnInitialize",
                                        &DisableAudioSourceByDistance::OnInitialize);
}

} // namespace WildWeave
