#pragma once
// The game as the runner composes it. The project context lists the root installer with the platform
// installers (headset, PC headset, console headset, flat screen; editor data set here: the flat screen's
// action asset "Flat Screen Input", which is also the input system's project-wide actions, and its
// glyphs "Flat Screen Glyphs", both data assets; the flat screen's scripted keyboard, mouse and gamepad
// are added unless the feed added its own), the interaction
// package's input aliases, the haptic actions (none listed yet), the platform provider's installer, the
// spawn queue and the rig's templates; the context of the first scene lists the pause manager, the
// floor adjustment, the subtitle and dialog displays and the voice commands, and its content (the
// player's rig and the voice road, read from the scene files, MainScene.h) carries the rig's installer
// components.
//
// No headset is attached: the runner lists one headset runtime, "Oculus Loader", over the scripted
// runtime without devices, and starts it once the command line has been read. The game plays on the
// flat screen unless its switches ask for the headset: the runner adds "-monitormode" to them unless
// they hold "-vrmode" (or "-monitormode" already).
#include <filesystem>
#include <string>
#include <vector>

namespace WildWeave {

inline constexpr const char* FlatScreenInputAsset = "Flat Screen Input";
inline constexpr const char* FlatScreenGlyphsAsset = "Flat Screen Glyphs";

// The game's command line: the program's name, the switches given after "--", and "-monitormode"
// unless they hold "-vrmode" or "-monitormode".
std::vector<std::string> GameCommandLine(const std::string& program, const std::vector<std::string>& switches);

// Before boot: the load-time hooks of the composition (the root installer's first), the headset
// runtime, and the installers.
void RegisterLoadTimeHooks();
// `dataAssets`: the folder of the game's data-asset files (GameDataAssets.h). Registers the scene
// installers of `sceneName` (RegisterSceneInstallers).
void RegisterComposition(const std::string& sceneName, const std::filesystem::path& dataAssets);
// The installers each of the game's scene contexts lists: the pause manager, the floor adjustment,
// the subtitle and dialog displays, and the voice commands (the intent classifier over the game's
// stored phrase graph, read once for the process).
void RegisterSceneInstallers(const std::string& sceneName);
// The services of a scene that generates the dungeon, on top of RegisterSceneInstallers: the renderer
// culling system (one CullingSystemsInstaller, kept on the project's object) and, after it, the scene
// volume system, which lights the tiles' renderers from their probe grids and answers creatures'
// wall and floor distances.
void RegisterDungeonSceneInstallers(const std::string& sceneName);

// Before boot, everything the game needs, as the runner starts it: the field tables, the first scene
// "Main" and the courtyard read from their files, the load-time hooks, the installers (the data assets
// read from `dataAssets`), the sound and the saves. Throws (with a clear message) when the save settings cannot be read. The command line and
// the data folder are set before.
void RegisterGame(const std::filesystem::path& dataAssets);

// After boot: false (with the reason) when the input actions, the services or the user cannot be
// resolved.
bool CheckComposition(std::string& error);

// The rig the scene's rig manager made: "monitor", "headset" (and the other runtimes' names), or
// "none" while it has made none.
std::string RigName();

} // namespace WildWeave
