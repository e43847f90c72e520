#pragma once
// The game's scenes, built in code until scenes load from assets: the first scene "Main" (the tower)
// and "Courtyard" (CourtyardScene.h adds its props), each a floor with its navigation mesh, the scene
// transitions (SceneTransitionManager with the game's table of scene events) and the player's rig as
// scene content. The rig's templates (the headset's and the flat screen's rig and hands, the subtitle
// and dialog displays) are made once with the project context and released with it; the scene
// installers the rig needs are listed with the composition.
//
//   Level (RunnerNavMesh)           Floor 40 x 40, top at y = 0
//   Scene Transitions (SceneTransitionManager)
//   Game (AutoAddChildInstallers, TimeScaleInstaller, ApplicationQuit, the pause key sources)
//     Player (user entity with its health: EntityBehavior, EntityInstaller; UserInstaller;
//             UserOnDeathEffect, ToggleUserInputEventHandler; each hand's entity is a child of it, with a
//             ring-finger slot entity below it)
//       Height / Play Space / User Root (UserRigManager: the rig and the hands go here)
//       Play Space / User Colliders (UserColliders: body box, head sphere)
//       Recorders (finger curls, hand joints)
//       Locomotion (LocomotionInstaller, LocomotionManager)
//         Telepath (the arc-and-dash mode and its lines and markers)
//         Smooth Movement (SmoothMovementInputHandler)
//       Ring Of Voice (WearableObject, RingOfVoice, RingOfVoiceForceEquip; worn on the left ring finger
//                      from the start: Ring Start, EquipWearableOnAwake)
//       Voice Disclaimer (VoiceDisclaimer: the consent dialog when the ring is put on)
//     Voice Road (IntentsWordInitializer, UserUtteranceToIntent, VoiceTargetObjectFinder,
//                 VoiceGenericEventInvoker; VoiceRoad.h)
#include <memory>
#include <string>

#include "apps/wild-weave/composition/VoiceRoad.h"
#include "engine/core/Handle.h"
#include "engine/di/IDisposable.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/render/Material.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/installers/rig/UserInstaller.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/gestures/HandGestureSO.h"

namespace WildWeave {

// The navigation mesh of the walkable geometry under its object, built as it wakes (and again on
// Rebuild) and removed when it goes.
class RunnerNavMesh : public Engine::SceneComponent {
public:
    // Builds the mesh over the colliders under this object now, replacing the one built before.
    void Rebuild();

protected:
    void Awake() override { Rebuild(); }
    void OnDestroy() override;

private:
    void Release();

    Engine::Handle<Engine::NavMeshData> _data;
    Engine::NavMeshDataInstance _instance;
};

// The rig's templates, made with the project context and destroyed with it.
class RigContent final : public Engine::DI::IDisposable {
public:
    RigContent();
    void Dispose() override;

    Verrin::WildWeave::HandPrefabs vrHands;
    Verrin::WildWeave::HandPrefabs desktopHands;
    Engine::Handle<Engine::ObjectTemplate> monitorRig;
    Engine::Handle<Engine::ObjectTemplate> oculusRig;
    Engine::Handle<Engine::ObjectTemplate> subtitlesDisplay;
    Engine::Handle<Engine::ObjectTemplate> dialogDisplay;
    // The tracked hand's shape that starts locomotion (the data asset LocomotionGestureName, owned by
    // the game's data assets); null when it is not loaded, which is logged as a warning.
    Engine::Handle<Verrin::Gestures::HandGestureSO> locomotionGesture;
    // What a scene change shows and plays: the effects left behind and met on arrival, and their sounds.
    Engine::Handle<Engine::ObjectTemplate> teleportEffect;
    Engine::Handle<Engine::ObjectTemplate> postTeleportEffect;
    Engine::Handle<Verrin::Audio::AudioClipAsset> teleportOutAudio;
    Engine::Handle<Verrin::Audio::AudioClipAsset> teleportInAudio;

private:
    Engine::Handle<Engine::Material> _screenFadeMaterial;
};

inline constexpr const char* MainSceneName = "Main";
inline constexpr const char* LocomotionGestureName = "Locomotion Gesture";
// The voice ring's object under the player, and the identifiers of the hands' ring-finger slots.
inline constexpr const char* RingOfVoiceName = "Ring Of Voice";
inline constexpr const char* LeftRingFingerSlot = "Left Ring Finger";
inline constexpr const char* RightRingFingerSlot = "Right Ring Finger";
inline constexpr const char* CourtyardSceneName = "Courtyard";

// The builder of the game's scenes; needs the project context (RigContent). `words` are what the
// player may call the scene's things.
void BuildMainScene(Engine::Scene& scene, SceneWords words = {});

} // namespace WildWeave
