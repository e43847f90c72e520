/*
 * Both ways of asking for a restart, the level event and the menu's reset option, end in Restart,
 * which hands the active scene's name to RestartScene. That one picks a single event from the name
 * and raises it. No state is kept between requests, and the static methods work without a placed
 * component.
 */
#include "game/tower-services/restart/SceneRestartManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/dungeon/RestartDungeonLevelEvent.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave::TowerServices {

using Verrin::Entities::Events::EntityEvents;

void SceneRestartManager::Restart() {
    const Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    // With no active scene the empty name matches none of the constants and falls through to the
    // tower.
    RestartScene(active != nullptr ? std::string_view(active->name()) : std::string_view());
}

void SceneRestartManager::RestartScene(std::string_view activeSceneName) {
    // string_view compares the characters, exactly and with case: "Courtyard" loads the courtyard,
    // while "courtyard" ends in the last branch.
    if (activeSceneName == DungeonScene || activeSceneName == RandomDungeonScene) {
        EntityEvents::Invoke(RestartDungeonLevelEvent{});
    } else if (activeSceneName == CourtyardScene || activeSceneName == RuzuDivavuzScene) {
        EntityEvents::Invoke(Verrin::WildWeave::LoadCourtyardSceneEvent(Verrin::WildWeave::TeleportEffectType::None));
    } else if (activeSceneName == PassthroughScene) {
        EntityEvents::Invoke(Verrin::WildWeave::LoadPassthroughSceneEvent{});
    } else {
        EntityEvents::Invoke(Verrin::WildWeave::LoadTowerSceneEvent{});
    }
}

void SceneRestartManager::OnEnable() {
    EntityEvents::SubscribeTo<&SceneRestartManager::OnRestartLevel>(this);
    EntityEvents::SubscribeTo<&SceneRestartManager::OnMenuVoiceEvent>(this);
}

void SceneRestartManager::OnDisable() {
    EntityEvents::UnsubscribeFrom<&SceneRestartManager::OnRestartLevel>(this);
    EntityEvents::UnsubscribeFrom<&SceneRestartManager::OnMenuVoiceEvent>(this);
}

void SceneRestartManager::OnRestartLevel(RestartLevelEvent&) { Restart(); }

void SceneRestartManager::OnMenuVoiceEvent(Verrin::Menu::MenuOptionEvent& entityEvent) {
    if (entityEvent.Option == Verrin::Menu::MenuOptionEvent::MenuOption::ResetScene) Restart();
}

} // namespace WildWeave::TowerServices
