/*
 * Hands the address of TelekinesisGrabHandler::OnInitialize to the engine's start-up registry,
 * with a name beside it and after-scene-load as its moment.
 */
#include "game/magic/telekinesis/LoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "game/magic/telekinesis/TelekinesisGrabHandler.h"

namespace WildWeave {

void RegisterTelekinesisLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "TelekinesisGrabHandler.OnInitialize",
                                        &TelekinesisGrabHandler::OnInitialize);
}

} // namespace WildWeave
