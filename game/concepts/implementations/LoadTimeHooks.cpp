/*
 * Hands three static initialisers to the engine's load-time registry, to be run after scene load
 * and not here.
 */
#include "game/concepts/implementations/LoadTimeHooks.h"

#include "engine/scene/RuntimeInitialize.h"
#include "game/concepts/implementations/DefaultGravityConceptImplementation.h"
#include "game/concepts/implementations/MassMultiplierHandler.h"
#include "game/concepts/implementations/PitchMultiplierHandler.h"

namespace WildWeave {

void RegisterConceptImplementationLoadTimeHooks() {
    using Engine::LoadType;
    using Engine::RuntimeInitialize;
    // The function is static and needs no instance, so the extra gravity step is joined even when
    // the scene holds no DefaultGravityConceptImplementation.
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "GravityMultiplierHandler.OnInitialize",
                                &DefaultGravityConceptImplementation::GravityMultiplierHandler::OnInitialize);
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "MassMultiplierHandler.OnInitialize",
                                &MassMultiplierHandler::OnInitialize);
    RuntimeInitialize::Register(LoadType::AfterSceneLoad, "PitchMultiplierHandler.OnInitialize",
                                &PitchMultiplierHandler::OnInitialize);
}

} // namespace WildWeave
