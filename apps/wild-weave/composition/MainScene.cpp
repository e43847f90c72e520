#include "apps/wild-weave/composition/MainScene.h"

#include <utility>
#include <vector>

#include "apps/wild-weave/composition/AudioStartup.h"
#include "apps/wild-weave/composition/EntityParentLink.h"
#include "apps/wild-weave/composition/VoiceRoad.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/HeadsetCameraRig.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/SceneObject.h"
#include "game/speech/MicInput.h"
#include "game/speech/MicrophoneActivityHandler.h"
#include "game/speech/MuteUserOnPauseHandler.h"
#include "game/speech/SpeakingWhileMutedHandler.h"
#include "game/speech/SpeechMicInput.h"
#include "game/speech/VoskSpeech.h"
#include "engine/scene/Transform.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/clamping/ConceptMultiplierClamping.h"
#include "game/concepts/glue/GlueImplementation.h"
#include "game/concepts/implementations/DefaultDamageResistanceConceptImplementation.h"
#include "game/concepts/implementations/DefaultFrictionConceptImplementation.h"
#include "game/concepts/implementations/DefaultGravityConceptImplementation.h"
#include "game/concepts/implementations/DefaultHealthConceptImplementation.h"
#include "game/concepts/implementations/DefaultTimeConceptImplementation.h"
#include "game/concepts/persistence/PersistentUserConceptMultipliers.h"
#include "game/concepts/floating/MakeFloatableEffectHandler.h"
#include "game/concepts/physics-effects/DefaultPhysicallyPinnedImplementation.h"
#include "game/concepts/physics-effects/DefaultPushedEventImplementation.h"
#include "game/concepts/physics-effects/DragEffectHandler.h"
#include "game/concepts/physics-effects/EntityRigidbodyInterpolation.h"
#include "game/concepts/physics-effects/IsBeingMagnetizedManager.h"
#include "game/damage/UserOnDeathEffect.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/damage/health/InvulnerableToDamageImplementation.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/HandEntity.h"
#include "game/flow/ApplicationQuit.h"
#include "game/flow/installers/injection/AutoAddChildInstallers.h"
#include "game/flow/installers/services/EntityInstaller.h"
#include "game/flow/installers/rig/LocomotionInstaller.h"
#include "game/flow/installers/rig/ReachAssistDesktopInstaller.h"
#include "game/flow/installers/rig/ReachAssistInstaller.h"
#include "game/flow/installers/rig/SmoothMovementInputHandler.h"
#include "game/flow/installers/rig/UserHandInstaller.h"
#include "game/flow/installers/rig/UserInstaller.h"
#include "game/flow/pausing/ApplicationFocusPauseHandler.h"
#include "game/flow/pausing/ApplicationOnPausePausingHandler.h"
#include "game/flow/pausing/HMDRemovedPauseHandler.h"
#include "game/flow/pausing/TimeScaleInstaller.h"
#include "game/hands/GrabHandlerEntityWrapper.h"
#include "game/hands/TouchHandlerEntityWrapper.h"
#include "game/scavenger/EquipWearableOnAwake.h"
#include "game/scavenger/EquippableSlotIDComponent.h"
#include "game/scavenger/IEquippableSlotComponent.h"
#include "game/scavenger/RingOfVoice.h"
#include "game/scavenger/RingOfVoiceForceEquip.h"
#include "game/scavenger/VoiceDisclaimer.h"
#include "game/scavenger/WearableObject.h"
#include "game/snippets/hands/LocomotionGestureDetection.h"
#include "game/user/ToggleUserInputEventHandler.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/gestures/UserFingerCurlsFrameRecorder.h"
#include "packages/gestures/UserHandTrackingFrameRecorder.h"
#include "packages/gestures/recording/RuntimeBehaviorRecorder.h"
#include "packages/interaction/grabbing/BasicGrabTrigger.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/handlers/TouchHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/locomotion-telepath/Telepath.h"
#include "packages/locomotion/LocomotionManager.h"
#include "packages/reach-assist/ReachAssistBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/events/SceneTransitionManager.h"
#include "game/flow/events/ThraneScene.h"
#include "game/save/SceneProgression.h"
#include "packages/scene/fade/ScreenFade.h"
#include "packages/scene/oculus/OculusCameraRig.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/scene/user/CameraRig.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/UserColliders.h"
#include "packages/scene/user/UserRigManager.h"
#include "packages/ui/DialogDisplay.h"
#include "packages/ui/SubtitlesDisplay.h"

namespace WildWeave {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Input::InputSource;

SceneObject* Child(const char* name, SceneObject& parent, Vector3 localPosition = Vector3::zero()) {
    SceneObject* child = SceneObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition(localPosition);
    return child;
}

// ---- Templates ----

// The ring finger of a hand, a slot wearables fit on (the voice ring), an entity child of the hand's.
void AddFingerSlot(SceneObject& hand, bool left) {
    SceneObject* finger = Child("Ring Finger", hand, {left ? 0.02f : -0.02f, 0.0f, 0.08f});
    finger->AddComponent<Verrin::Entities::EntityBehavior>(std::vector<Verrin::Entities::BoxedValue>{
        Verrin::Entities::BoxedValue::Of(Scavenger_Update::FingerEquippableSlotComponent{}),
        Verrin::Entities::BoxedValue::Of(Scavenger_Update::EquippableSlotIDComponent(left ? LeftRingFingerSlot : RightRingFingerSlot))});
    finger->AddComponent<EntityParentLink>();
}

// A hand: its entity (a hand by HandComponent), grab handler over a palm trigger, touch handler, hand
// colliders (the index tip), reference points, the entity wrappers and the hand's reach assist; on the
// headset also the locomotion gesture of the tracked hand.
Engine::ObjectTemplate* MakeHand(const char* name, InputSource source, bool headset,
                                 Verrin::Gestures::HandGestureSO* locomotionGesture) {
    using namespace Verrin::Interaction;
    const bool left = source == InputSource::LeftHand;
    Engine::ObjectTemplate* hand = Engine::ObjectTemplate::Create(name);
    SceneObject& root = hand->root();
    SceneObject* palm = Child("Palm", root, {0.0f, 0.0f, 0.05f});
    auto* palmSphere = palm->AddComponent<Engine::SphereCollider>();
    palmSphere->SetRadius(0.08f);
    palmSphere->SetIsTrigger(true);
    auto* palmBody = palm->AddComponent<Engine::RigidBody>();
    palmBody->SetIsKinematic(true);
    palmBody->SetUseGravity(false);
    auto* trigger = palm->AddComponent<Handlers::BasicGrabTrigger>();
    trigger->SetDistanceRange({0.0f, 0.1f});
    SceneObject* tip = Child("Index Tip", root, {0.0f, 0.0f, 0.12f});
    auto* tipSphere = tip->AddComponent<Engine::SphereCollider>();
    tipSphere->SetRadius(0.01f);
    SceneObject* pointer = Child("Pointer", root, {0.0f, 0.0f, 0.1f});
    AddFingerSlot(root, left);

    root.AddComponent<Verrin::Entities::EntityBehavior>(std::vector<Verrin::Entities::BoxedValue>{
        Verrin::Entities::BoxedValue::Of(::WildWeave::HandComponent(left ? Verrin::Common::Hand::Left
                                                                         : Verrin::Common::Hand::Right))});
    auto* references = root.AddComponent<Verrin::Scene::User::HandReferences>();
    references->SetReferences(&palm->transform(), &root.transform(), &tip->transform(), &pointer->transform());
    auto* grabHandler = root.AddComponent<Handlers::UserGrabHandler>();
    grabHandler->SetIsLeftHand(left);
    grabHandler->SetCenterPalmTransform(&palm->transform());
    grabHandler->SetGrabTriggers({trigger});
    auto* touchHandler = root.AddComponent<Handlers::TouchHandler>();
    touchHandler->SetCenterPalmTransform(&palm->transform());
    auto* colliders = root.AddComponent<Hand::HandColliders>();
    colliders->SetFingerColliders({tipSphere});
    // The hand is part of the player: its entity is a child of the player's.
    root.AddComponent<EntityParentLink>();
    root.AddComponent<GrabHandlerEntityWrapper>();
    root.AddComponent<TouchHandlerEntityWrapper>();
    auto* animator = root.AddComponent<Engine::Animator>();
    auto* renderer = root.AddComponent<Engine::SkinnedMeshRenderer>();

    auto* installer = root.AddComponent<Verrin::WildWeave::UserHandInstaller>();
    installer->SetReferences(grabHandler, touchHandler, colliders, references);
    installer->SetInputSource(source);
    installer->SetVisuals(animator, renderer);

    if (headset) {
        auto* reach = root.AddComponent<Verrin::WildWeave::ReachAssistInstaller>();
        reach->SetOrigin(&pointer->transform());
        reach->SetSettings({}, {});
        auto* gesture = root.AddComponent<Snippets::LocomotionGestureDetection>();
        gesture->SetLocomotionGesture(locomotionGesture);
        gesture->SetTeleportMaxTwistAngleToStart(45.0f);
        gesture->SetTeleportMinTwistAngleToCancel(70.0f);
    } else {
        root.AddComponent<Verrin::WildWeave::ReachAssistDesktopInstaller>()->SetSettings({}, {});
    }
    root.AddComponent<Verrin::ReachAssist::ReachAssistBehaviour>();
    return hand;
}

SceneObject* MakeCamera(SceneObject& parent, Vector3 localPosition) {
    SceneObject* camera = Child("Camera", parent, localPosition);
    camera->AddComponent<Engine::Camera>();
    camera->AddComponent<ScreenFade>();
    return camera;
}

// The flat screen's rig: a camera at eye height and two hand containers in front of it.
Engine::ObjectTemplate* MakeMonitorRig() {
    Engine::ObjectTemplate* rig = Engine::ObjectTemplate::Create("Monitor Rig");
    SceneObject& root = rig->root();
    SceneObject* camera = MakeCamera(root, {0.0f, 1.6f, 0.0f});
    SceneObject* left = Child("LeftHandContainer", root, {-0.2f, 1.2f, 0.3f});
    SceneObject* right = Child("RightHandContainer", root, {0.2f, 1.2f, 0.3f});
    auto* cameraRig = root.AddComponent<Verrin::Scene::User::CameraRig>();
    cameraRig->SetCamera(camera->GetComponent<Engine::Camera>());
    cameraRig->SetHandContainers(&left->transform(), &right->transform());
    return rig;
}

// The headset's rig: the runtime's tracking space with the camera on the centre eye and each hand's
// container on its anchor.
Engine::ObjectTemplate* MakeOculusRig() {
    Engine::ObjectTemplate* rig = Engine::ObjectTemplate::Create("Oculus Rig");
    SceneObject& root = rig->root();
    SceneObject* space = Child("TrackingSpace", root);
    SceneObject* eye = Child("CenterEyeAnchor", *space);
    SceneObject* leftAnchor = Child("LeftHandAnchor", *space);
    SceneObject* rightAnchor = Child("RightHandAnchor", *space);
    SceneObject* camera = MakeCamera(*eye, Vector3::zero());
    SceneObject* left = Child("LeftHandContainer", *leftAnchor);
    SceneObject* right = Child("RightHandContainer", *rightAnchor);
    auto* runtimeRig = root.AddComponent<Engine::HeadsetCameraRig>();
    runtimeRig->SetAnchors(&space->transform(), &eye->transform(), &leftAnchor->transform(), &rightAnchor->transform());
    auto* cameraRig = root.AddComponent<Verrin::Scene::Oculus::OculusCameraRig>();
    cameraRig->SetCamera(camera->GetComponent<Engine::Camera>());
    cameraRig->SetHandContainers(&left->transform(), &right->transform());
    cameraRig->SetOvrCameraRig(runtimeRig);
    return rig;
}

template <class TDisplay>
Engine::ObjectTemplate* MakeDisplay(const char* name) {
    Engine::ObjectTemplate* display = Engine::ObjectTemplate::Create(name);
    display->root().AddComponent<TDisplay>();
    return display;
}

// ---- Scene content ----

void AddLevel(Engine::Scene& scene) {
    SceneObject* level = scene.CreateSceneObject("Level");
    SceneObject* floor = Child("Floor", *level, {0.0f, -0.5f, 0.0f});
    floor->AddComponent<Engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
    level->AddComponent<RunnerNavMesh>();
}

Engine::LineRenderer* Line(const char* name, SceneObject& parent) {
    return Child(name, parent)->AddComponent<Engine::LineRenderer>();
}

void AddLocomotion(SceneObject& player) {
    using Verrin::Locomotion::LocomotionManager;
    using Verrin::Locomotion::LocomotionName;
    SceneObject* locomotion = Child("Locomotion", player);
    locomotion->SetActive(false);
    SceneObject* telepathObject = Child("Telepath", *locomotion);
    auto* telepath = telepathObject->AddComponent<Verrin::Locomotion::Telepath>();
    telepath->ArcRaycast = Line("Arc", *telepathObject);
    telepath->PathLine = Line("Path", *telepathObject);
    telepath->NextPathLine = Line("Next Path", *telepathObject);
    telepath->RaycastMarker = Child("Marker", *telepathObject);
    telepath->RaycastCross = Child("Cross", *telepathObject);
    telepath->BlockedCross = Child("Blocked", *telepathObject);
    SceneObject* smooth = Child("Smooth Movement", *locomotion);
    smooth->AddComponent<Verrin::WildWeave::SmoothMovementInputHandler>();

    auto* manager = locomotion->AddComponent<LocomotionManager>();
    // One object per mode: the manager switches off every entry but the current one's.
    manager->SetLocomotions({{LocomotionName::Telepath, telepathObject}, {LocomotionName::SmoothMovementHead, smooth}});
    auto* installer = locomotion->AddComponent<Verrin::WildWeave::LocomotionInstaller>();
    installer->SetLocomotionManager(manager);
    locomotion->SetActive(true);
}

// The implementations every scene places once: the multipliers with their size and mass clamping (no
// feedback template yet), the gravity, friction, time, health (no feedback yet) and resistance concepts,
// the user's multipliers kept across scenes, invulnerability, and the physical effects (push, pin, drag, interpolation,
// magnetized objects, glue, floating; no effect templates or sounds yet).
void AddConceptsAndDamage(SceneObject& game) {
    SceneObject* concepts = Child("Concepts", game);
    concepts->AddComponent<::WildWeave::DefaultMultiplierImplementation>();
    auto* clamping = concepts->AddComponent<::WildWeave::ConceptMultiplierClamping>();
    clamping->_conceptClampingBehaviors = {
        std::make_shared<::WildWeave::ConceptMultiplierClamping::SizeConceptClampingBehavior>(),
        std::make_shared<::WildWeave::ConceptMultiplierClamping::MassConceptClampingBehavior>()};
    concepts->AddComponent<::WildWeave::DefaultGravityConceptImplementation>();
    concepts->AddComponent<::WildWeave::DefaultFrictionConceptImplementation>();
    concepts->AddComponent<::WildWeave::DefaultTimeConceptImplementation>();
    concepts->AddComponent<::WildWeave::DefaultHealthConceptImplementation>();
    concepts->AddComponent<::WildWeave::DefaultDamageResistanceConceptImplementation>();
    concepts->AddComponent<::WildWeave::InvulnerableToDamageImplementation>();
    // The player keeps their size and speed for the run.
    auto* persistent = concepts->AddComponent<::WildWeave::PersistentUserConceptMultipliers>();
    persistent->_userConceptTypes = {
        ::WildWeave::AbstractEntityConceptResolver({Engine::TypeId::Of<::WildWeave::SizeConcept>()}),
        ::WildWeave::AbstractEntityConceptResolver({Engine::TypeId::Of<::WildWeave::SpeedConcept>()})};
    SceneObject* physics = Child("Physical Effects", game);
    physics->AddComponent<::WildWeave::DefaultPushedEventImplementation>();
    physics->AddComponent<::WildWeave::DefaultPhysicallyPinnedImplementation>();
    physics->AddComponent<::WildWeave::DragEffectHandler>();
    physics->AddComponent<::WildWeave::MakeFloatableEffectHandler>();
    physics->AddComponent<::WildWeave::EntityRigidbodyInterpolation>();
    physics->AddComponent<::WildWeave::IsBeingMagnetizedManager>();
    physics->AddComponent<::WildWeave::GlueImplementation>();
}

// The voice ring, a wearable for a ring finger, which the player starts wearing on the left hand (as the
// scavenger hunt's scenes start it); while worn it gives voice magic once the player consented.
void AddRingOfVoice(SceneObject& player) {
    SceneObject* ring = Child(RingOfVoiceName, player, {0.0f, 1.0f, 0.3f});
    ring->AddComponent<Verrin::Entities::EntityBehavior>();
    ring->AddComponent<Engine::SphereCollider>()->SetRadius(0.015f);
    ring->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    ring->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
    ring->AddComponent<Scavenger_Update::WearableObject>()->SetWearableTypes(
        {Engine::TypeId::Of<Scavenger_Update::FingerEquippableSlotComponent>()});
    ring->AddComponent<Scavenger_Update::RingOfVoice>();
    ring->AddComponent<Scavenger_Update::RingOfVoiceForceEquip>();
    Child("Ring Start", player)->AddComponent<Scavenger_Update::EquipWearableOnAwake>()->SetWearable(ring, LeftRingFingerSlot);
}

// Asks for the player's consent to voice interaction when the ring is put on; button 0 accepts.
void AddVoiceDisclaimer(SceneObject& player) {
    using Dialog = Scavenger_Update::VoiceDisclaimer::Dialog;
    Child("Voice Disclaimer", player)
        ->AddComponent<Scavenger_Update::VoiceDisclaimer>()
        ->SetDialogs(Dialog{"Voice interaction",
                            "The ring of voice listens to your microphone so that you can speak magic. What you "
                            "say is recognised on this machine and is not sent anywhere. Allow voice interaction?",
                            {"Allow", "Not now"}},
                     Dialog{"Voice magic needs the microphone",
                            "Without it the ring of voice stays silent and spoken magic does nothing.",
                            {"Keep it off", "Ask me again"}},
                     Dialog{"Voice interaction is off", "You can put the ring on again to be asked once more.", {"OK"}});
}

void AddPlayer(SceneObject& game, const RigContent& content) {
    using namespace Verrin::Scene::User;
    SceneObject* player = Child("Player", game);
    player->AddComponent<Verrin::Entities::EntityBehavior>(
        std::vector<Verrin::Entities::BoxedValue>{Verrin::Entities::BoxedValue::Of(::WildWeave::HealthComponent{1.0f}),
                                                  Verrin::Entities::BoxedValue::Of(::WildWeave::DamageResistanceComponent{}),
                                                  Verrin::Entities::BoxedValue::Of(Verrin::Entities::Components::UserComponent{})});
    player->AddComponent<::WildWeave::EntityHealthBehavior>();
    player->AddComponent<Verrin::WildWeave::EntityInstaller>();
    player->AddComponent<Verrin::WildWeave::Damage::UserOnDeathEffect>();
    player->AddComponent<Verrin::WildWeave::User::ToggleUserInputEventHandler>();

    SceneObject* height = Child("Height", *player);
    SceneObject* playSpace = Child("Play Space", *height);
    SceneObject* root = Child("User Root", *playSpace);

    SceneObject* collidersObject = Child("User Colliders", *playSpace);
    auto* body = collidersObject->AddComponent<Engine::BoxCollider>();
    body->SetSize({0.25f, 1.0f, 0.25f});
    SceneObject* head = Child("Head Collider", *collidersObject);
    auto* headSphere = head->AddComponent<Engine::SphereCollider>();
    headSphere->SetRadius(UserColliders::HEAD_SIZE * 0.5f);
    auto* colliders = collidersObject->AddComponent<UserColliders>();
    colliders->SetColliders(body, headSphere, nullptr);

    auto* userInstaller = player->AddComponent<Verrin::WildWeave::UserInstaller>();
    userInstaller->SetHandPrefabs(content.vrHands, content.desktopHands);
    userInstaller->SetParentRigTransform(&root->transform());
    userInstaller->SetUserColliders(colliders);

    // The manager makes the rig as it wakes, with the hands the installer made.
    root->SetActive(false);
    auto* manager = root->AddComponent<UserRigManager>();
    manager->SetRigContainer(&root->transform());
    UserRigManager::Rigs rigs;
    rigs.monitorRig = Verrin::Common::Prefab(content.monitorRig.Get());
    rigs.oculusRig = Verrin::Common::Prefab(content.oculusRig.Get());
    manager->SetRigs(rigs);
    root->SetActive(true);

    SceneObject* recorders = Child("Recorders", *player);
    recorders->AddComponent<Verrin::Gestures::UserFingerCurlsFrameRecorder>();
    recorders->AddComponent<Verrin::Gestures::UserHandTrackingFrameRecorder>();
    // Saves the body history when the menu button is held, in a run with "-gesture-record".
    recorders->AddComponent<Verrin::Gestures::RuntimeBehaviorRecorder>();

    AddLocomotion(*player);
    AddRingOfVoice(*player);
    AddVoiceDisclaimer(*player);
}

// The scene events the game's scenes answer: which scene each loads, what it opens and which it is.
void AddSceneTransitions(Engine::Scene& scene, const RigContent& content) {
    using Verrin::WildWeave::SceneTransitionManager;
    using Verrin::WildWeave::ThraneScene;
    using Verrin::WildWeave::Save::SceneProgression;
    auto* manager = scene.CreateSceneObject("Scene Transitions")->AddComponent<SceneTransitionManager>();
    std::vector<SceneTransitionManager::SceneEventPair> pairs(3);
    pairs[0].EventType = Engine::TypeId::Of<Verrin::WildWeave::LoadTowerSceneEvent>();
    pairs[0].SceneName = MainSceneName;
    pairs[0].ScenesToUnlock = SceneProgression::Tower;
    pairs[0].ThraneScene = ThraneScene::Tower;
    pairs[1].EventType = Engine::TypeId::Of<Verrin::WildWeave::LoadCourtyardSceneEvent>();
    pairs[1].SceneName = CourtyardSceneName;
    pairs[1].ScenesToUnlock = SceneProgression::Courtyard;
    pairs[1].ThraneScene = ThraneScene::Courtyard;
    // The mural's way back from a dungeon: the courtyard, arriving at the mural.
    pairs[2].EventType = Engine::TypeId::Of<Verrin::WildWeave::LoadCourtyardMuralSceneEvent>();
    pairs[2].SceneName = CourtyardSceneName;
    pairs[2].ScenesToUnlock = SceneProgression::Courtyard;
    pairs[2].ThraneScene = ThraneScene::Courtyard;
    manager->SetSceneEventPairs(std::move(pairs));
    manager->SetTeleportEffects(Verrin::Common::Prefab(content.teleportEffect.Get()),
                                Verrin::Common::Prefab(content.postTeleportEffect.Get()));
    manager->SetTeleportAudio(content.teleportOutAudio.Get(), content.teleportInAudio.Get());
}

} // namespace

// ---- RunnerNavMesh ----

void RunnerNavMesh::Rebuild() {
    Release();
    std::vector<Engine::NavMeshBuildSource> sources;
    Engine::NavMeshBuilder::CollectSources(&sceneObject(), Engine::NavMesh::AllAreas,
                                           Engine::NavMeshCollectGeometry::PhysicsColliders,
                                           Engine::NavMeshAreas::Walkable, sources);
    Engine::NavMeshData* data = Engine::NavMeshBuilder::BuildNavMeshData({}, sources);
    _data = data;
    if (data != nullptr) _instance = Engine::NavMesh::AddNavMeshData(data);
}

void RunnerNavMesh::OnDestroy() { Release(); }

void RunnerNavMesh::Release() {
    if (_instance.valid()) _instance.Remove();
    _instance = {};
    if (Engine::NavMeshData* data = _data.Get()) Engine::Object::DestroyImmediate(data);
}

// ---- RigContent ----

RigContent::RigContent() {
    // The hands' and the user's entities carry their HandComponent, HealthComponent,
    // DamageResistanceComponent and UserComponent as boxed values.
    Verrin::Entities::Components::EntityComponentsRegistry<::WildWeave::HandComponent>::RegisterType();
    Verrin::Entities::Components::EntityComponentsRegistry<::WildWeave::HealthComponent>::RegisterType();
    Verrin::Entities::Components::EntityComponentsRegistry<::WildWeave::DamageResistanceComponent>::RegisterType();
    Verrin::Entities::Components::EntityComponentsRegistry<Verrin::Entities::Components::UserComponent>::RegisterType();
    Verrin::Entities::Components::EntityComponentsRegistry<Scavenger_Update::FingerEquippableSlotComponent>::RegisterType();
    Verrin::Entities::Components::EntityComponentsRegistry<Scavenger_Update::EquippableSlotIDComponent>::RegisterType();
    // A data asset: the project context has loaded it before it makes this content.
    auto* gesture = Verrin::Common::AssetRegistry::Find<Verrin::Gestures::HandGestureSO>(LocomotionGestureName);
    if (gesture == nullptr)
        Engine::Log::Warning(std::string("The hand shape '") + LocomotionGestureName +
                             "' is not loaded: tracked hands cannot start locomotion by gesture.");
    locomotionGesture = gesture;
    vrHands = {MakeHand("Left Hand", InputSource::LeftHand, true, gesture),
               MakeHand("Right Hand", InputSource::RightHand, true, gesture)};
    desktopHands = {MakeHand("Desktop Left Hand", InputSource::LeftHand, false, nullptr),
                    MakeHand("Desktop Right Hand", InputSource::RightHand, false, nullptr)};
    monitorRig = MakeMonitorRig();
    oculusRig = MakeOculusRig();
    subtitlesDisplay = MakeDisplay<Verrin::UI::SubtitlesDisplay>("Subtitles Display");
    dialogDisplay = MakeDisplay<Verrin::UI::DialogDisplay>("Dialog Display");
    // The fade's look; nothing is drawn headless, but the fade finds what it draws with.
    for (auto* effect : {&teleportEffect, &postTeleportEffect}) {
        Engine::ObjectTemplate* made = Engine::ObjectTemplate::Create(effect == &teleportEffect ? "Teleport Effect"
                                                                                               : "Post Teleport Effect");
        made->root().AddComponent<Verrin::Entities::EntityBehavior>(std::vector<Verrin::Entities::BoxedValue>{});
        *effect = made;
    }
    teleportOutAudio = Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create("Teleport Out", 4410, 1, 44100));
    teleportInAudio = Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create("Teleport In", 4410, 1, 44100));
    auto* material = new Engine::Material("Screen Fade");
    _screenFadeMaterial = material;
    Verrin::Common::AssetRegistry::Register(ScreenFade::FadeMaterialName, *material);
}

void RigContent::Dispose() {
    const Engine::Handle<Engine::ObjectTemplate> templates[] = {vrHands.LeftHand, vrHands.RightHand,
                                                                 desktopHands.LeftHand, desktopHands.RightHand,
                                                                 monitorRig, oculusRig, subtitlesDisplay, dialogDisplay,
                                                                 teleportEffect, postTeleportEffect};
    for (const auto& handle : templates)
        if (Engine::ObjectTemplate* t = handle.Get()) Engine::Object::DestroyImmediate(t);
    Verrin::Common::AssetRegistry::Unregister(ScreenFade::FadeMaterialName);
    if (Engine::Material* material = _screenFadeMaterial.Get()) Engine::Object::DestroyImmediate(material);
    for (const auto& audio : {teleportOutAudio, teleportInAudio})
        if (Verrin::Audio::AudioClipAsset* asset = audio.Get()) {
            if (Engine::AudioClip* clip = asset->AudioClip()) Engine::Object::DestroyImmediate(clip);
            Engine::Object::DestroyImmediate(asset);
        }
}

// The voice road: the capture with its playback, the gate, the speech front end and its handlers.
void AddVoiceRoad(Engine::Scene& scene) {
    SceneObject* voice = scene.CreateSceneObject("Voice");
    voice->AddComponent<Engine::AudioSource>();
    voice->AddComponent<Verrin::WildWeave::Speech::MicInput>();
    voice->AddComponent<Verrin::WildWeave::Speech::SpeechMicInput>();
    voice->AddComponent<Verrin::WildWeave::Speech::VoskSpeech>();
    voice->AddComponent<Verrin::WildWeave::Speech::MicrophoneActivityHandler>();
    voice->AddComponent<Verrin::WildWeave::Speech::SpeakingWhileMutedHandler>();
    voice->AddComponent<Verrin::WildWeave::Speech::MuteUserOnPauseHandler>();
}

void BuildMainScene(Engine::Scene& scene, SceneWords words) {
    AddAudioEntitySpawner(scene);
    AddVoiceRoad(scene);
    AddLevel(scene);
    Engine::DI::DiContainer* project = Engine::GameRuntime::ProjectContainer();
    const std::shared_ptr<RigContent> content = project != nullptr ? project->TryResolve<RigContent>() : nullptr;
    if (!content) {
        Engine::Log::Error("The scene '" + scene.name() + "' has no rig content: the project context is missing.");
        return;
    }
    AddSceneTransitions(scene, *content);
    SceneObject* game = scene.CreateSceneObject("Game");
    game->AddComponent<Verrin::WildWeave::AutoAddChildInstallers>();
    game->AddComponent<Verrin::WildWeave::TimeScaleInstaller>();
    game->AddComponent<Verrin::WildWeave::ApplicationQuit>();
    using Verrin::WildWeave::Platform;
    using Verrin::WildWeave::PlatformMask;
    // Every platform, the unknown one of the flat screen included.
    const PlatformMask everywhere{PlatformMask::IncludeExclude::Include, ~static_cast<Platform>(0)};
    game->AddComponent<Verrin::WildWeave::ApplicationFocusPauseHandler>()->SetPlatformMask(everywhere);
    game->AddComponent<Verrin::WildWeave::ApplicationOnPausePausingHandler>()->SetPlatformMask(everywhere);
    game->AddComponent<Verrin::WildWeave::HMDRemovedPauseHandler>();
    AddConceptsAndDamage(*game);
    AddPlayer(*game, *content);
    AddVoiceRoad(*game, std::move(words));
}

} // namespace WildWeave
