#pragma once
// Registers the scene-event types for dispatch by run-time type (SceneEventTypes), so that scene
// events kept as data (a portal's way back, a destination chosen in a table) can be raised without
// knowing their type. The game runs OnInitialize once the first scene has loaded
// (RegisterLoadTimeHooks); running it again changes nothing. Main thread only.
namespace Verrin::WildWeave {

class LoadSceneEventsInitializer {
public:
    LoadSceneEventsInitializer() = delete;

    static void OnInitialize();
    // Registers OnInitialize to run after the first scene has loaded.
    static void RegisterLoadTimeHooks();
};

} // namespace Verrin::WildWeave
