#pragma once
// Starts the current scene again on RestartLevelEvent and on MenuOptionEvent with ResetScene (Open and
// Close are not its business), both heard in the After band while enabled. Which event it raises
// (globally, without a teleport effect) follows the active scene's name: the dungeon's two scenes
// restart their level, the courtyard's two load the courtyard, the passthrough scene loads itself, and
// every other scene, the tower's "Main" among them, loads the tower. The scene change itself is the
// scene transitions' work. Main thread only.
#include <string_view>

#include "engine/scene/SceneComponent.h"
#include "game/menu/MenuOptionEvent.h"
#include "game/tower-services/restart/RestartLevelEvent.h"

namespace WildWeave::TowerServices {

class SceneRestartManager : public Engine::SceneComponent {
public:
    static constexpr const char* DungeonScene = "Divizida Dadizuvu";
    static constexpr const char* RandomDungeonScene = "Divizida Dadizuvu - Random Level";
    static constexpr const char* CourtyardScene = "Courtyard";
    static constexpr const char* RuzuDivavuzScene = "Ruzu Divavuz - WildWeave";
    static constexpr const char* PassthroughScene = "Passthrough";

    // Raises the restart event that fits the active scene (the tower's with no active scene).
    static void Restart();
    // The same for a scene of that name.
    static void RestartScene(std::string_view activeSceneName);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRestartLevel(RestartLevelEvent& entityEvent);
    void OnMenuVoiceEvent(Verrin::Menu::MenuOptionEvent& entityEvent);
};

} // namespace WildWeave::TowerServices
