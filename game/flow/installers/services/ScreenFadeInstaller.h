#pragma once
// Binds the scene's screen fade, set as editor data, as IScreenFade. The binding reads the component
// when resolved, so it gives null once the fade is destroyed. Without a fade set it logs an error and
// binds nothing. An installer component. Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/scene/fade/ScreenFade.h"

namespace Verrin::WildWeave {

class ScreenFadeInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    ScreenFadeInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetScreenFade(::ScreenFade* screenFade) { _screenFade = screenFade; }

    static void CopyFields(const ScreenFadeInstaller& from, ScreenFadeInstaller& to) { to._screenFade = from._screenFade; }

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    Engine::Handle<::ScreenFade> _screenFade;
};

} // namespace Verrin::WildWeave
