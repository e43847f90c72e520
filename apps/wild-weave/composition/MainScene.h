#pragma once
// The game's scenes as the runner registers them: "Main" (the tower) and "Courtyard", read from the
// scene files assets/scenes/main.json and courtyard.json at each load (Engine::SceneReader), and the
// rig's templates they instantiate, read from assets/templates with the project context (RigContent).
// A scene file that is refused leaves the game in the scene it is in; every fault is logged, naming the
// file, the object and the field.
//
// Both scenes hold, by name:
//   Audio Entity Spawner, Voice (the capture, gate and speech front end)
//   Level (RunnerNavMesh)           Floor 40 x 40, top at y = 0
//   Scene Transitions (SceneTransitionManager with the game's table of scene events)
//   Rendering (BakedLightModifier: the tower's warm tint (1, 0.94, 0.86) and minimum brightness 0.3,
//              the courtyard's neutral; ShaderWarmup in the tower only)
//   Game, an instance of the template "game" (assets/templates/game.json), which both scenes share:
//        (AutoAddChildInstallers, TimeScaleInstaller, ApplicationQuit, the pause key sources)
//     Concepts, Physical Effects (the implementations every scene places once)
//     Ring Of Voice (WearableObject, RingOfVoice, RingOfVoiceForceEquip; on the tower's Ring Plinth, off
//                    the player: grabbed and brought to a ring finger it goes on, and on the flat screen
//                    a grab puts it on the grabbing hand, whose entity carries
//                    ForceEquipVoiceRingToHandOnGrab; VoiceTextOutput, whose container template shows
//                    the spoken sentences; Tutorial Text, the tutorial's label)
//     Player (user entity with its health: EntityBehavior, EntityInstaller; UserInstaller;
//             UserOnDeathEffect, ToggleUserInputEventHandler; each hand's entity is a child of it, with a
//             ring-finger slot entity below it, "Left Ring Finger" and "Right Ring Finger")
//       Height / Play Space / User Root (UserRigManager: the rig and the hands go here)
//       Play Space / User Colliders (UserColliders: body box, head sphere)
//       Recorders (finger curls, hand joints, the body-motion recorder)
//       Locomotion (LocomotionInstaller, LocomotionManager)
//         Telepath (the arc-and-dash mode and its lines and markers)
//         Smooth Movement (SmoothMovementInputHandler)
//       Voice Tutorial (VoiceTutorial: its lines; until it is finished it clears the run's record of
//                       worn items as it is made, so a scene starts with the ring off)
//       Voice Disclaimer (VoiceDisclaimer: the consent dialog when the ring is put on)
//     Voice Road, Voice Handlers (VoiceRoad.h)
//     Place Sound (AmbianceZoneManager over the fallback "Open Air Snapshot", ReverbZoneManager on the
//                  "Master Mixer Group", TriggerAudioManager; AudioStartup.h names the mixer's keys)
//     Scene Restart (SceneRestartManager: the menu's scene reset and the developer mode's restart)
//   each scene sets the voice road's word lists (IntentsWordInitializer) to the words of its things
// The tower ("Main") adds, on the floor ahead of the player's start (templates of assets/templates/props;
// each entity's LabelsComponent gives its words, labels / specifiers):
//   Red Ball, Blue Ball     prop-ball, mass 1, "ball" / "red", "blue"
//   Wooden Crate            prop-crate, mass 5, "crate", "box" / "wooden", "brown"
//   Small Green Crate       crate-small-green, mass 2, scale 0.6, "crate", "box" / "green", "small"
//   Blue Lantern            lantern-blue, mass 1.5, "lantern" / "blue"
//   Large Yellow Lantern    lantern-large-yellow, mass 2.5, scale 1.5, "lantern" / "yellow", "large", "big"
//   Healing Water (3, 0, 1) healing-water: the pool that heals the player
//   Painted Crate (4.3, 0.25, 1) painted-crate: a crate with a paint layer the pool wets and hard
//                           impacts mark
//   Ring Plinth (-0.7, 0.45, 0.7)  the plinth the voice ring lies on, top at 0.9 m
//   Green Ball              prop-ball with the Labels component (asset "Ball Labels", whose parent is
//                           "Toy Labels") and ColorSpecifierLabels (green)
//   Box Of Apples           prop-crate with Labels (asset "Box Labels" and its own "apple", "fruit")
//   (label assets: assets/data/labels)
//   Tower Hall Ambience (12 x 4 x 12 trigger box around the origin, "Tower Snapshot")
//   Tower Hall Reverb   (the engine's reverb zone at head height, 4 to 9 m, carrying the hall's settings)
//   Tower Hum           (the hall's ambience loop: AmbianceAudioSources, DisableAudioSourceByDistance)
//   Tower Creaks        (RandomSoundPlayer, "Tower Creaks" every 4 to 12 s)
//   Tower Stairwell     (AudioTriggers: the hum steps back while the player is on the stairs)
//   Timed Events        ("Distant Bell" on the hour at the Tower Window; the tower names no data asset,
//                        so that it loads over any data folder)
//   Voice Suggestion Trigger (VoiceSuggestionActivation: "what can I say" shows suggestions for 15 s
//                        of unscaled time; VoiceSuggestionTrigger, sounding "Voice Suggestion Added" and
//                        "Voice Suggestion Removed")
//   Lock Ward (1, 1.5, -0.5) / Ward Of The Hall (Ward of its record "Ward Of The Hall", an Unlockable
//                        of assets/data/lock-wards): seen open, it starts the skull's ward comments
//   Developer Tools     (DebugUnlockHandler, SendLogsHandler with its log endpoint, ResetProgressManager:
//                        what the settings' Debug and Misc tabs ask for)
// The courtyard adds its own props and places (CourtyardScene.h).
//
// Data assets in the files resolve through Verrin::Common::AssetRegistry: the game's data assets, and
// what has no asset type yet and is made with the project context (the teleport sounds, the screen
// fade's material; the courtyard's in CourtyardScene.h).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/IDisposable.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/Material.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/SceneReader.h"
#include "game/magic/shield/WildWeaveShieldSettings.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/gestures/HandGestureSO.h"

namespace WildWeave {

// The navigation surface of the walkable geometry under its object, built as it starts (once every
// object of its scene has woken, so its colliders are in the physics world whatever order the scene
// file gives them; again on Rebuild) and removed when it goes.
class RunnerNavMesh : public Engine::NavMeshSurface {
public:
    // Builds the mesh over the colliders under this object now, replacing the one built before.
    void Rebuild() { BuildNavMesh(); }

protected:
    void Start() override { BuildNavMesh(); }
};

// The templates read from the template files of a folder and its sub-folders (all at once, through
// the template library, which orders them, after the game's data assets), the teleport sounds made in
// code and registered by name, the screen fade's material, and the shield
// template given to the shield settings (a data asset read before any template) when they name none;
// made with the project context and released with it. A refused template file is logged and left out:
// a scene that instantiates it is then refused in turn. The skull's speech feature (entered in the
// feature types' resources folder before boot, RegisterSkullSpeechFeature) is registered under its
// name while the content lives, so that the skull's template names it.
class RigContent final : public Engine::DI::IDisposable {
public:
    explicit RigContent(const std::filesystem::path& templates = DefaultTemplateFolder());
    void Dispose() override;

    // The template files of the source tree (assets/templates: the rig's, the magic's, the props').
    static std::filesystem::path DefaultTemplateFolder();

    // The ids of the templates read, in load order.
    const std::vector<std::string>& templateIds() const noexcept { return _templateIds; }
    // The subtitle and dialog displays the UI installer instantiates; null when not loaded.
    Engine::ObjectTemplate* subtitlesDisplay() const noexcept;
    Engine::ObjectTemplate* dialogDisplay() const noexcept;
    // The tracked hand's shape that starts locomotion (the data asset LocomotionGestureName, owned by
    // the game's data assets, which the headset's hand templates name); null when it is not loaded,
    // which is logged as a warning.
    Engine::Handle<Verrin::Gestures::HandGestureSO> locomotionGesture;

private:
    std::vector<std::string> _templateIds;
    std::vector<std::string> _assetKeys;
    std::vector<Engine::Handle<Verrin::Audio::AudioClipAsset>> _sounds;
    Engine::Handle<Engine::Material> _screenFadeMaterial;
    // The settings this content gave the shield template to; null when it gave none.
    Engine::Handle<WildWeaveShieldSettings> _shieldSettings;
};

inline constexpr const char* MainSceneName = "Main";
inline constexpr const char* LocomotionGestureName = "Locomotion Gesture";
// The voice ring's object, and the identifiers (also the object names) of the hands' ring-finger slots.
inline constexpr const char* RingOfVoiceName = "Ring Of Voice";
inline constexpr const char* LeftRingFingerSlot = "Left Ring Finger";
inline constexpr const char* RightRingFingerSlot = "Right Ring Finger";
inline constexpr const char* CourtyardSceneName = "Courtyard";
// The dungeon's two scenes: a mural's levels (dungeon.json) and the endless mode (random-dungeon.json).
inline constexpr const char* DungeonSceneName = "Divizida Dadizuvu";
inline constexpr const char* RandomDungeonSceneName = "Divizida Dadizuvu - Random Level";
// The mixed-reality room (passthrough.json), on the headsets that show the real room.
inline constexpr const char* PassthroughSceneName = "Passthrough";
// The ids of the templates the scenes and the scene installers name.
inline constexpr const char* SubtitlesDisplayTemplate = "subtitles-display";
inline constexpr const char* DialogDisplayTemplate = "dialog-display";
// The shield the shield spell raises, and the data asset of its settings, which name it.
inline constexpr const char* ShieldTemplate = "magic-shield";
inline constexpr const char* ShieldSettingsName = "Shield Settings";
// The teleport sounds made with the project context, by their asset keys.
inline constexpr const char* TeleportOutSound = "Teleport Out";
inline constexpr const char* TeleportInSound = "Teleport In";

// The scene files of the source tree (assets/scenes), and the file of one of the game's scenes there
// ("Main" is main.json, "Courtyard" courtyard.json, the dungeon's as above).
std::filesystem::path DefaultSceneFolder();
std::filesystem::path SceneFile(std::string_view sceneName);
// How the runner reads its scene and template files: data assets by key through AssetRegistry.
Engine::SceneReadOptions SceneFileOptions();

// Every field table the runner's scene and template files use (the engine's modules, the packages',
// the game's, RunnerNavMesh's and EntityParentLink's). Guarded: every test and the runner may call it.
void RegisterRunnerFieldTables();
// Registers "Main" and "Courtyard" with the scene manager, read from their files at each load.
void RegisterRunnerScenes();
// Before boot: the feature the skull's lines reserve ("Bonewick Speech"), once.
inline constexpr const char* SkullSpeechFeatureName = "Bonewick Speech";
void RegisterSkullSpeechFeature();

} // namespace WildWeave
