#pragma once
// The game's way out: while enabled, a QuitGameEvent raised on any entity quits the application
// (Engine::Application::Quit), and so does the Escape key going down in a frame while the scene's rig
// manager reports headset play. On the flat screen Escape is the cursor's (it frees it), and without a
// rig manager or a keyboard the key does nothing. Main thread only.
#include "engine/scene/SceneComponent.h"
#include "game/menu/QuitGameEvent.h"

namespace Verrin::WildWeave {

class ApplicationQuit : public Engine::SceneComponent {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnQuitGame(Menu::QuitGameEvent& entityEvent);
};

} // namespace Verrin::WildWeave
