/*
 * Publishes a summoning handler that already sits on the same scene object under its interface, so
 * users of the binding share that one component.
 */
#include "game/voice/summoning/VoiceSummoningInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/voice/summoning/VoiceSummoningHandler.h"
#include "packages/voice/IVoiceSummoningHandler.h"

namespace Verrin::WildWeave::Voice {

VoiceSummoningInstaller::VoiceSummoningInstaller() {
    // A function-local static is initialised once, so constructing further installers doesn't
    // register the type again; the comma expression supplies its bool.
    static const bool registered = (Engine::ComponentTypes::Register<VoiceSummoningInstaller>(), true);
    (void)registered;
}

void VoiceSummoningInstaller::InstallBindings() {
    auto* handler = sceneObject().GetComponent<VoiceSummoningHandler>();
    if (handler == nullptr) {
        Engine::Log::Error("The summoning installer on '" + sceneObject().name() + "' has no summoning handler beside it.", this);
        return;
    }
    // The handler has several bases; the cast selects its interface subobject before the pointer
    // is handed over.
    Container().Bind<::Verrin::Voice::IVoiceSummoningHandler>().FromInstance(static_cast<::Verrin::Voice::IVoiceSummoningHandler*>(handler));
}

} // namespace Verrin::WildWeave::Voice
