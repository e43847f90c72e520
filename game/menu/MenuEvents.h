#pragma once
// The menu's entity events, raised globally (no target, no source).
namespace Verrin::Menu {

// Opens the menu when it is closed; the menu's handler consumes it.
struct OpenMenuEvent {};
// Closes the menu when it is open; the terms sub-menu swallows it while shown.
struct CloseMenuEvent {};
// "Back": the shown sub-menu's return target, or closing the menu when it has none.
struct ReturnMenuEvent {};
struct NextTabMenuEvent {};
struct PrevTabMenuEvent {};

// The events that show one sub-menu; the flow raises them by type alone as return targets.
struct IOpenSubMenuEvent {};
struct OpenLandingMenuEvent : IOpenSubMenuEvent {};
struct OpenSettingsMenuEvent : IOpenSubMenuEvent {};
struct OpenCodexMenuEvent : IOpenSubMenuEvent {};
struct OpenTasksMenuEvent : IOpenSubMenuEvent {};

} // namespace Verrin::Menu
