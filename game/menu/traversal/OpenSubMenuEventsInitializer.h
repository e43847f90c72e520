#pragma once
// Enters the open-sub-menu events into the dispatch by run-time type, so that the flow can raise a
// return target by its type alone before anything used the type. The game runs OnInitialize once the
// first scene has loaded (RegisterLoadTimeHooks); running it again changes nothing. Main thread only.
namespace Verrin::Menu {

class OpenSubMenuEventsInitializer {
public:
    OpenSubMenuEventsInitializer() = delete;

    static void OnInitialize();
    static void RegisterLoadTimeHooks();
};

} // namespace Verrin::Menu
