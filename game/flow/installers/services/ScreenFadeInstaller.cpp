/*
 * Hands out the scene's screen fade through its interface, checking that there is one at install
 * and reading it again at each resolution.
 */
#include "game/flow/installers/services/ScreenFadeInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/scene/fade/IScreenFade.h"

namespace Verrin::WildWeave {

ScreenFadeInstaller::ScreenFadeInstaller() {
    static const bool registered = (Engine::ComponentTypes::Register<ScreenFadeInstaller>(&ScreenFadeInstaller::CopyFields), true);
    (void)registered;
}

// CopyFields copies the handle as it stands, so a clone would go on pointing at the source's fade
// without this remap.
void ScreenFadeInstaller::OnAfterClone(const Engine::ComponentRemap& remap) { _screenFade = remap.Map(_screenFade.Get()); }

void ScreenFadeInstaller::InstallBindings() {
    if (_screenFade.Get() == nullptr) {
        Engine::Log::Error("The screen-fade installer on '" + sceneObject().name() + "' has no screen fade; none is bound.",
                           &sceneObject());
        return;
    }
    // The lambda captures a copy of the handle and not this installer, so the binding does not
    // need the installer to stay alive.
    const Engine::Handle<::ScreenFade> fade = _screenFade;
    Container().Bind<Scene::IScreenFade>().FromMethod([fade] { return fade.Get(); });
}

} // namespace Verrin::WildWeave
