#include "apps/wild-weave/composition/MainScene.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

#include "apps/wild-weave/composition/DungeonNavMesh.h"
#include "apps/wild-weave/composition/EntityParentLink.h"
#include "apps/wild-weave/composition/GameDataAssets.h"
#include "engine/animation/AnimationFieldTables.h"
#include "engine/behaviour/BehaviourFieldTables.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFieldTables.h"
#include "engine/camera/CameraFieldTables.h"
#include "engine/core/Log.h"
#include "engine/dungeon/DungeonFieldTables.h"
#include "game/dungeon/DungeonCullingFieldTables.h"
#include "game/dungeon/DungeonRunFieldTables.h"
#include "game/dungeon/intercom/IntercomFieldTables.h"
#include "game/dungeon/vocryst/VocrystFieldTables.h"
#include "game/dungeon/run/DungeonRunManagersFieldTables.h"
#include "game/agents/golem/GolemFieldTables.h"
#include "game/agents/golem/adapters/GolemAdaptersFieldTables.h"
#include "game/agents/golem/demolisher/DemolisherTickingFieldTables.h"
#include "game/dungeon/start-room/StartRoomFieldTables.h"
#include "game/agents/golem/attack/GolemAttackFieldTables.h"
#include "game/agents/golem/dodge/GolemDodgeFieldTables.h"
#include "game/agents/golem/reactions/GolemReactionsFieldTables.h"
#include "game/agents/gnome/GardenGnomeFieldTables.h"
#include "game/agents/larvops/LarvopsFieldTables.h"
#include "game/dungeon/traps/TrapsFieldTables.h"
#include "game/agents/ragdoll/RagdollFieldTables.h"
#include "game/agents/silverfish/SilverfishFieldTables.h"
#include "game/agents/silverfish/SilverfishTasks.h"
#include "game/agents/vessel/VesselFieldTables.h"
#include "game/agents/sever/SeverFieldTables.h"
#include "game/agents/body/BodyFieldTables.h"
#include "game/agents/attacks/AttackFieldTables.h"
#include "game/dungeon/volumes/VolumeFieldTables.h"
#include "game/dungeon/spawning/DungeonSpawningRegistration.h"
#include "game/dungeon/dressing/DressingRegistration.h"
#include "game/dungeon/debug/DebugTileFieldTables.h"
#include "game/dungeon/barrel/FieldTables.h"
#include "game/dungeon/crystals/FieldTables.h"
#include "game/dungeon/hazards/FieldTables.h"
#include "game/dungeon/mechanisms/FieldTables.h"
#include "engine/navigation/NavigationFieldTables.h"
#include "engine/input/InputFieldTables.h"
#include "engine/particles/ParticlesFieldTables.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/render/RenderFieldTables.h"
#include "engine/ui/UIFieldTables.h"
#include "engine/uitk/UIToolkitFieldTables.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "engine/runtime/RuntimeFieldTables.h"
#include "game/agents/FieldTables.h"
#include "game/ambience/FieldTables.h"
#include "game/concepts/FieldTables.h"
#include "game/concepts/clamping/FieldTables.h"
#include "game/concepts/floating/FieldTables.h"
#include "game/concepts/glue/FieldTables.h"
#include "game/concepts/implementations/FieldTables.h"
#include "game/concepts/persistence/FieldTables.h"
#include "game/concepts/physics-effects/FieldTables.h"
#include "game/courtyard/FieldTables.h"
#include "game/courtyard/forces/FieldTables.h"
#include "game/courtyard/hoops/FieldTables.h"
#include "game/courtyard/articulated/FieldTables.h"
#include "game/courtyard/animation/FieldTables.h"
#include "game/courtyard/structure/FieldTables.h"
#include "game/trail-decals/FieldTables.h"
#include "packages/disintegration/FieldTables.h"
#include "packages/texture-decals/FieldTables.h"
#include "game/damage/FieldTables.h"
#include "game/damage/health/FieldTables.h"
#include "game/damage/types/FieldTables.h"
#include "game/entities/FieldTables.h"
#include "game/environment-audio/FieldTables.h"
#include "game/flow/FieldTables.h"
#include "game/flow/events/FieldTables.h"
#include "game/flow/installers/FieldTables.h"
#include "game/flow/pausing/FieldTables.h"
#include "game/flow/places/FieldTables.h"
#include "game/hands/FieldTables.h"
#include "game/menu/focus/InitialFocusHandlerInstaller.h"
#include "game/menu/traversal/FieldTables.h"
#include "game/menu/classes/FieldTables.h"
#include "game/tower-services/restart/FieldTables.h"
#include "game/menu/audio/FieldTables.h"
#include "game/menu/input/FieldTables.h"
#include "game/menu/rig/FieldTables.h"
#include "game/menu/compendium/AreaCompendium.h"
#include "game/menu/compendium/CompendiumUIGenerator.h"
#include "game/menu/compendium/recording/RecordingCompendium.h"
#include "game/menu/compendium/unlockables/UnlockablesCompendiums.h"
#include "game/tower-services/debug/FieldTables.h"
#include "game/menu/settings/FieldTables.h"
#include "game/menu/settings/tabs/SettingsTabs.h"
#include "game/menu/sub-menus/SubMenuNames.h"
#include "game/mural/FieldTables.h"
#include "game/mural/types/FieldTables.h"
#include "game/magic/shield/WildWeaveShieldSettings.h"
#include "game/scavenger/FieldTables.h"
#include "game/scavenger/lock-wards/FieldTables.h"
#include "game/skull/MindFieldTables.h"
#include "game/skull/reactions/FieldTables.h"
#include "game/skull/gaze/FieldTables.h"
#include "game/skull/responses/IntentReactions.h"
#include "game/skull/idle/FieldTables.h"
#include "game/snippets/bonewick/FieldTables.h"
#include "game/skull/idle/question/FieldTables.h"
#include "game/skull/tutorial/FieldTables.h"
#include "game/skull/answers/AnswerFieldTables.h"
#include "game/skull/welcome/FieldTables.h"
#include "game/skull/riddles/RiddleFieldTables.h"
#include "game/skull/courtyard/FieldTables.h"
#include "game/skull/courtyard-reactions/FieldTables.h"
#include "game/skull/location-reactions/FieldTables.h"
#include "game/skull/thrown-reactions/FieldTables.h"
#include "game/skull/hand-signs/FieldTables.h"
#include "game/skull/shake/FieldTables.h"
#include "game/skull/touch-reactions/FieldTables.h"
#include "game/spell-trails/FieldTables.h"
#include "game/courtyard/trash-frog/FieldTables.h"
#include "game/courtyard/sticker-board/FieldTables.h"
#include "game/courtyard/armor-catcher/FieldTables.h"
#include "game/courtyard/darts/FieldTables.h"
#include "game/courtyard/targets/FieldTables.h"
#include "game/courtyard/wall-eye/FieldTables.h"
#include "game/courtyard/impact-areas/FieldTables.h"
#include "game/courtyard/fuse-box/FieldTables.h"
#include "game/ruins/FieldTables.h"
#include "game/scene-lighting/FieldTables.h"
#include "game/collision-effects/FieldTables.h"
#include "game/tower/FieldTables.h"
#include "game/snippets/hands/FieldTables.h"
#include "game/snippets/locomotion/FieldTables.h"
#include "game/templates/TemplateFieldTables.h"
#include "game/speech/FieldTables.h"
#include "game/timed-events/FieldTables.h"
#include "game/speech/text/FieldTables.h"
#include "game/user/FieldTables.h"
#include "game/voice/conversation/FieldTables.h"
#include "game/voice/dispatch/FieldTables.h"
#include "game/voice/give-me-this/FieldTables.h"
#include "game/voice/grimoire/FieldTables.h"
#include "game/voice/handlers/FieldTables.h"
#include "game/voice/live-words/FieldTables.h"
#include "game/voice/objects/FieldTables.h"
#include "game/voice/recorded/FieldTables.h"
#include "game/voice/feedback/FieldTables.h"
#include "game/voice/suggestions/FieldTables.h"
#include "game/voice/suggestions/trigger/FieldTables.h"
#include "game/voice/suggestions/text/FieldTables.h"
#include "game/voice/summoning/FieldTables.h"
#include "game/voice/teleport/FieldTables.h"
#include "game/voice/tower-spells/FieldTables.h"
#include "game/voice/tutorial/FieldTables.h"
#include "game/voice/when-scenario/FieldTables.h"
#include "packages/common/assets/AssetRegistry.h"
#include "engine/core/Resources.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/concepts/features/FeatureType.h"
#include "packages/entities/hierarchy/FieldTables.h"
#include "packages/entities/proxies/FieldTables.h"
#include "packages/gestures/FieldTables.h"
#include "packages/gestures/recording/FieldTables.h"
#include "packages/interaction/grabbing/FieldTables.h"
#include "packages/interaction/hand/FieldTables.h"
#include "packages/interaction/handlers/FieldTables.h"
#include "packages/interaction/interactables/FieldTables.h"
#include "packages/locomotion-telepath/FieldTables.h"
#include "packages/locomotion/FieldTables.h"
#include "packages/reach-assist/FieldTables.h"
#include "packages/rendering/FieldTables.h"
#include "packages/modulators/FieldTables.h"
#include "game/quality/QualityFieldTables.h"
#include "packages/rendering/EyeVignetteFieldTables.h"
#include "packages/effects/FieldTables.h"
#include "game/eye-overlays/FieldTables.h"
#include "packages/ai/steering/FieldTables.h"
#include "packages/scene/fade/FieldTables.h"
#include "packages/scene/fade/ScreenFade.h"
#include "packages/scene/oculus/FieldTables.h"
#include "packages/scene/user/FieldTables.h"
#include "packages/ui/dialog/FieldTables.h"
#include "packages/ui/widgets/FieldTables.h"
#include "packages/ui/subtitles/FieldTables.h"
#include "packages/voice/FieldTables.h"
#include "packages/ai/FieldTables.h"
#include "game/agents/perception/FieldTables.h"
#include "packages/highlighting/FieldTables.h"
#include "game/reach-assist/FieldTables.h"
#include "game/lit-decals/FieldTables.h"
#include "game/passthrough/FieldTables.h"
#include "game/skull/hide-and-seek/FieldTables.h"
#include "game/skull/silence/FieldTables.h"
#include "game/bloom/FieldTables.h"
#include "game/courtyard/golf/FieldTables.h"
#include "packages/effects/looks/FieldTables.h"

namespace WildWeave {

// ---- RigContent ----

std::filesystem::path RigContent::DefaultTemplateFolder() { return std::filesystem::path(WW_TEMPLATE_ASSETS_DIR); }

RigContent::RigContent(const std::filesystem::path& templates) {
    // What the templates and scenes name that has no asset type yet: a scene change's sounds (silent,
    // 0.1 s of mono 44.1 kHz) and the fade's look (nothing is drawn headless, but the fade finds what
    // it draws with).
    for (const char* key : {TeleportOutSound, TeleportInSound}) {
        Verrin::Audio::AudioClipAsset* sound =
            Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(key, 4410, 1, 44100));
        _sounds.emplace_back(sound);
        Verrin::Common::AssetRegistry::Register(key, *sound);
        _assetKeys.emplace_back(key);
    }
    auto* material = new Engine::Material("Screen Fade");
    _screenFadeMaterial = material;
    Verrin::Common::AssetRegistry::Register(ScreenFade::FadeMaterialName, *material);
    _assetKeys.emplace_back(ScreenFade::FadeMaterialName);

    for (const Engine::Handle<FeatureType>& type : Engine::Resources::LoadAll<FeatureType>(FeatureReservations::FolderName))
        if (FeatureType* speech = type.Get(); speech != nullptr && speech->name() == SkullSpeechFeatureName) {
            Verrin::Common::AssetRegistry::Register(SkullSpeechFeatureName, *speech);
            _assetKeys.emplace_back(SkullSpeechFeatureName);
            break;
        }

    // A data asset: the project context has loaded it before it makes this content.
    locomotionGesture = Verrin::Common::AssetRegistry::Find<Verrin::Gestures::HandGestureSO>(LocomotionGestureName);
    if (!locomotionGesture.Get())
        Engine::Log::Warning(std::string("The hand shape '") + LocomotionGestureName +
                             "' is not loaded: tracked hands cannot start locomotion by gesture.");

    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The sub-folders too (the magic, the props): one batch, which the library orders by what each
    // file names.
    // The templates the data assets name are the game data's own, read before them (GameDataAssets).
    const std::filesystem::path dataTemplates = GameDataAssets::DefaultTemplateFolder();
    for (auto it = std::filesystem::recursive_directory_iterator(templates, error); it != std::filesystem::recursive_directory_iterator();
         it.increment(error)) {
        if (it->is_directory() && std::filesystem::equivalent(it->path(), dataTemplates, error)) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) Engine::Log::Error("The template folder '" + templates.string() + "' cannot be read: " + error.message());
    std::sort(files.begin(), files.end());
    _templateIds = Engine::TemplateLibrary::LoadFiles(files, SceneFileOptions()).loaded;

    // The shield settings are a data asset, read before any template exists: the shield they raise is
    // given here, once its template has loaded.
    WildWeaveShieldSettings* settings = Verrin::Common::AssetRegistry::Find<WildWeaveShieldSettings>(ShieldSettingsName);
    const Engine::ObjectTemplate* shield = Engine::TemplateLibrary::Find(ShieldTemplate);
    if (settings != nullptr && !settings->ShieldPrefab() && shield != nullptr) {
        settings->SetShieldPrefab(Verrin::Common::Prefab(shield));
        _shieldSettings = settings;
    }
}

void RigContent::Dispose() {
    if (WildWeaveShieldSettings* settings = _shieldSettings.Get()) settings->SetShieldPrefab(Verrin::Common::Prefab::Null);
    _shieldSettings = {};
    for (const std::string& id : _templateIds) Engine::TemplateLibrary::Remove(id);
    _templateIds.clear();
    for (const std::string& key : _assetKeys) Verrin::Common::AssetRegistry::Unregister(key);
    _assetKeys.clear();
    if (Engine::Material* material = _screenFadeMaterial.Get()) Engine::Object::DestroyImmediate(material);
    for (const auto& sound : _sounds)
        if (Verrin::Audio::AudioClipAsset* asset = sound.Get()) {
            if (Engine::AudioClip* clip = asset->AudioClip()) Engine::Object::DestroyImmediate(clip);
            Engine::Object::DestroyImmediate(asset);
        }
    _sounds.clear();
}

Engine::ObjectTemplate* RigContent::subtitlesDisplay() const noexcept {
    return Engine::TemplateLibrary::Find(SubtitlesDisplayTemplate);
}

Engine::ObjectTemplate* RigContent::dialogDisplay() const noexcept {
    return Engine::TemplateLibrary::Find(DialogDisplayTemplate);
}

// ---- Scene files ----

std::filesystem::path DefaultSceneFolder() { return std::filesystem::path(WW_SCENE_ASSETS_DIR); }

std::filesystem::path SceneFile(std::string_view sceneName) {
    if (sceneName == DungeonSceneName) return DefaultSceneFolder() / "dungeon.json";
    if (sceneName == RandomDungeonSceneName) return DefaultSceneFolder() / "random-dungeon.json";
    std::string file(sceneName);
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return DefaultSceneFolder() / (file + ".json");
}

void RegisterSkullSpeechFeature() {
    for (const Engine::Handle<FeatureType>& type : Engine::Resources::LoadAll<FeatureType>(FeatureReservations::FolderName))
        if (type.Get() != nullptr && type.Get()->name() == SkullSpeechFeatureName) return;
    Engine::Resources::Add(FeatureReservations::FolderName, new FeatureType(SkullSpeechFeatureName));
}

Engine::SceneReadOptions SceneFileOptions() {
    Engine::SceneReadOptions options;
    options.findAsset = [](std::string_view key) { return Verrin::Common::AssetRegistry::Find(key); };
    return options;
}

void RegisterRunnerFieldTables() {
    Verrin::Disintegration::RegisterDisintegrationFieldTables();
    Engine::RegisterRuntimeFieldTables();
    Engine::RegisterPhysicsFieldTables();
    Engine::RegisterDungeonFieldTables();
    // The spawn volumes and markers of the crypt's tiles, and the spawners.
    WildWeave::Spawners::RegisterDungeonSpawningFieldTables();
    Verrin::WildWeave::TESSERA::RegisterMechanismsFieldTables();
    Engine::RegisterNavigationFieldTables();
    Engine::RegisterCameraFieldTables();
    Engine::RegisterAudioFieldTables();
    Engine::RegisterRenderFieldTables();
    Engine::RegisterAnimationFieldTables();
    Engine::RegisterBehaviourFieldTables();
    Engine::RegisterInputFieldTables();
    Engine::RegisterParticlesFieldTables();
    Engine::RegisterUIFieldTables(); Engine::RegisterUIToolkitFieldTables();

    Verrin::Scene::User::RegisterSceneUserFieldTables();
    Verrin::Scene::Oculus::RegisterSceneOculusFieldTables();
    RegisterSceneFadeFieldTables();
    RegisterHighlightingFieldTables();
    RegisterReachAssistHighlightingFieldTables();
    Verrin::UI::RegisterDialogFieldTables(); Verrin::UI::RegisterWidgetFieldTables();
    Verrin::UI::RegisterSubtitlesFieldTables();
    Verrin::Interaction::Handlers::RegisterInteractionGrabbingFieldTables();
    Verrin::Interaction::Handlers::RegisterInteractionHandlersFieldTables();
    Verrin::Interaction::Hand::RegisterInteractionHandFieldTables();
    Verrin::Interaction::Interactables::RegisterInteractablesFieldTables();
    Verrin::Locomotion::RegisterLocomotionFieldTables();
    Verrin::Locomotion::RegisterLocomotionTelepathFieldTables();
    Verrin::Entities::RegisterEntitiesProxiesFieldTables();
    Verrin::Entities::Components::RegisterEntitiesHierarchyFieldTables();
    Verrin::Gestures::RegisterGesturesFieldTables();
    Verrin::Gestures::RegisterGesturesRecordingFieldTables();
    Verrin::ReachAssist::RegisterReachAssistFieldTables();
    Verrin::AI::SensorySystem::Steering::RegisterSteeringFieldTables();
    Verrin::Voice::RegisterVoiceFieldTables();

    RegisterHandsFieldTables();
    RegisterConceptsFieldTables();
    RegisterConceptsClampingFieldTables();
    RegisterConceptsFloatingFieldTables();
    RegisterConceptsGlueFieldTables();
    RegisterConceptsImplementationsFieldTables();
    RegisterConceptsPersistenceFieldTables();
    RegisterConceptsPhysicsEffectsFieldTables();
    RegisterCourtyardFieldTables();
    // The courtyard's looks (scrolling, pulsing, random materials) and its props' structure.
    RegisterCourtyardAnimationFieldTables();
    RegisterCourtyardStructureFieldTables();
    RegisterDamageHealthFieldTables();
    RegisterDamageTypesFieldTables();
    RegisterEntitiesFieldTables();
    RegisterAmbienceFieldTables();
    RegisterEnvironmentAudioFieldTables();
    Verrin::AI::RegisterAIFieldTables();
    Verrin::WildWeave::Agents::RegisterAgentPerceptionFieldTables();
    RegisterTimedEventsFieldTables();
    Verrin::WildWeave::Damage::RegisterDamageFieldTables();
    Verrin::WildWeave::Agents::RegisterAgentFieldTables();
    Verrin::WildWeave::RegisterFlowFieldTables();
    Verrin::WildWeave::RegisterFlowEventsFieldTables();
    Verrin::WildWeave::RegisterFlowInstallersFieldTables();
    Verrin::WildWeave::RegisterFlowPausingFieldTables(); Verrin::Menu::RegisterMenuTraversalFieldTables();
    Verrin::Menu::SubMenus::RegisterSubMenuTypes();
    Verrin::Menu::RegisterMenuFocusFieldTables();
    Verrin::Menu::RegisterMenuClassesFieldTables();
    ::WildWeave::TowerServices::RegisterSceneRestartFieldTables();
    Verrin::Menu::RegisterMenuAudioFieldTables();
    Verrin::Menu::RegisterMenuInputFieldTables();
    Verrin::Menu::RegisterMenuRigFieldTables();
    Verrin::Menu::Settings::RegisterSettingsFieldTables();
    Verrin::Menu::Settings::RegisterSettingsTabs();
    Verrin::Menu::Compendium::RegisterCompendiumFieldTables();
    Verrin::Menu::Compendium::RegisterAreaCompendium();
    Verrin::Menu::Compendium::RegisterRecordingCompendium();
    Verrin::Menu::Compendium::RegisterUnlockablesCompendiumTabs();
    ::WildWeave::TowerServices::RegisterDebugFieldTables();
    Verrin::WildWeave::RegisterFlowPlacesFieldTables();
    Verrin::WildWeave::RegisterMuralTypesFieldTables();
    Verrin::WildWeave::RegisterMuralFieldTables();
    Verrin::WildWeave::User::RegisterUserFieldTables();
    Verrin::WildWeave::Speech::RegisterSpeechFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceConversationFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceDispatchFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceHandlersFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceObjectsFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceTowerSpellsFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceTeleportFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceGiveMeThisFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceWhenScenarioFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceGrimoireFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceTutorialFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceRecordedFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceSummoningFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceSuggestionsFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceSuggestionTriggerFieldTables();
    Verrin::WildWeave::Voice::RegisterVoiceFeedbackFieldTables();
    Verrin::WildWeave::Voice::RegisterSuggestionTextFieldTables();
    ::WildWeave::RegisterSkullMindFieldTables();
    // The skull's one-off reactions (poke, tickle, about to throw).
    ::WildWeave::RegisterSkullReactionFieldTables();
    // Where the skull looks: the player by interest, glances at grabs and listed events.
    ::WildWeave::RegisterSkullGazeFieldTables();
    ::WildWeave::RegisterSkullResponseFieldTables();
    // The skull's voice tutorial.
    ::WildWeave::RegisterBonewickVoiceTutorialFieldTables();
    ::WildWeave::RegisterSkullAnswerFieldTables();
    ::WildWeave::RegisterSkullWelcomeFieldTables();
    ::WildWeave::RegisterSkullRiddleFieldTables();
    // The skull's idle behaviours.
    ::WildWeave::RegisterSkullIdleFieldTables();
    ::WildWeave::RegisterSkullIdleQuestionFieldTables();
    ::WildWeave::RegisterBonewickSnippetFieldTables();
    Verrin::WildWeave::Speech::RegisterSpeechTextFieldTables();
    Verrin::WildWeave::Voice::Intents::RegisterVoiceLiveWordsFieldTables();
    Snippets::RegisterSnippetsHandsFieldTables();
    // The teleport button, the swipe snap and the locomotion switches of the player's rig.
    Snippets::RegisterSnippetsLocomotionFieldTables();
    Scavenger_Update::RegisterScavengerFieldTables();
    RegisterTowerFieldTables();
    // The magic's and the props' (assets/templates/magic and props).
    RegisterTemplateFieldTables();
    // The small rendering services: baked-light tint, shader clocks, warm-up, GPU grids.
    Verrin::Rendering::RegisterRenderingFieldTables();
    // Effects that follow another component's value (the tower's cauldron embers).
    Verrin::Modulators::RegisterModulatorsFieldTables();
    // The quality-driven components and the camera's post-processing switches.
    Verrin::WildWeave::Quality::RegisterQualityFieldTables();
    // The texture-decal layer and its droplet, particle and blade drawers.
    Verrin::TextureDecals::RegisterTextureDecalFieldTables();
    Verrin::WildWeave::RegisterTrailDecalFieldTables();
    // The eye camera's overlays, the mesh eyes and the animated looks.
    Verrin::Rendering::RegisterEyeVignetteFieldTables();
    Verrin::WildWeave::Rendering::RegisterEyeOverlaysFieldTables();
    Verrin::Effects::RegisterEffectsFieldTables();

    Engine::FieldTables::RegisterOnce("WildWeave.Runner", [] {
        Engine::FieldTableBuilder<RunnerNavMesh>("WildWeave.RunnerNavMesh", "WildWeave").Register();
        Engine::FieldTableBuilder<DungeonNavMesh>("WildWeave.DungeonNavMesh", "WildWeave").Base<Engine::NavMeshSurface>().Register();
        Engine::FieldTableBuilder<EntityParentLink>("WildWeave.EntityParentLink", "WildWeave").Register();
    });
    // The lock wards' wards.
    Scavenger_Update::RegisterLockWardFieldTables();
    // The dungeon run's (the assigner beside the runtime dungeon).
    ::WildWeave::RegisterDungeonRunFieldTables();
    ::WildWeave::RegisterDungeonRunManagersFieldTables();
    // The prison tiles' intercoms and voice crystals.
    Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code::RegisterIntercomFieldTables();
    Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code::RegisterVocrystFieldTables();
    // The creatures' severable limbs and the cut's effects.
    Verrin::WildWeave::Agents::Sever::RegisterSeverFieldTables();
    // The creatures' and props' body movers and noise.
    Verrin::WildWeave::Agents::RegisterBodyFieldTables();
    // The creatures' ranged attacks and animation events.
    Verrin::WildWeave::Agents::RegisterAttackFieldTables();
    // The golem's behaviour, rolling mover and gaze.
    Verrin::WildWeave::Agents::Golem::RegisterGolemFieldTables();
    Verrin::WildWeave::Agents::Golem::RegisterGolemAdaptersFieldTables();
    // The demolisher's countdown dress.
    Verrin::WildWeave::Variations::Demolisher::Code::RegisterDemolisherTickingFieldTables();
    Verrin::WildWeave::Agents::Golem::RegisterGolemReactionsFieldTables();
    Verrin::WildWeave::Agents::Golem::RegisterGolemDodgeFieldTables();
    Verrin::WildWeave::Agents::Golem::RegisterGolemAttackFieldTables();
    // The other creatures, and the ragdolls and death hooks of all of them.
    Verrin::WildWeave::Agents::Vessel::RegisterVesselFieldTables();
    Verrin::WildWeave::Agents::Larvops::RegisterLarvopsFieldTables();
    Verrin::WildWeave::Agents::SecondaryAgents::Silverfish::RegisterSilverfishFieldTables();
    Verrin::WildWeave::Agents::SecondaryAgents::Silverfish::RegisterSilverfishTaskTypes();
    Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome::RegisterGardenGnomeFieldTables();
    Verrin::WildWeave::Agents::RegisterRagdollFieldTables();
    // The dungeon's ice spike traps and their pooled spikes.
    ::WildWeave::Prototypes::RegisterIceSpikeTrapFieldTables();
    // The dungeon's culling (the culling installer, the cameras' and tiles' culling, the occlusion zones).
    ::WildWeave::RegisterDungeonCullingFieldTables();
    // The start room's silencer of the player's sounds and its tutorial poster.
    Verrin::WildWeave::TESSERA::RegisterStartRoomFieldTables();
    // The tiles' baked scene volumes and the renderers they light.
    ::WildWeave::RegisterSceneVolumeFieldTables();
    // The start room's traps, explosive barrels and crystals.
    TESSERA::Code::Snippets::RegisterHazardFieldTables();
    Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel::RegisterExplosiveBarrelFieldTables();
    Verrin::WildWeave::TESSERA::Prototypes::RegisterCrystalFieldTables();
    // The paint layers of surfaces and the impact marks of thrown props.
    Verrin::WildWeave::Rendering::LitDecal::RegisterLitDecalFieldTables();
    // The mixed-reality room and its contact shadows.
    Verrin::WildWeave::Passthrough::RegisterPassthroughFieldTables();
    // The tiles' debris and variant groups, and the developer's tile tool beside the runtime dungeon.
    ::WildWeave::Code::Spawners::RegisterDungeonDressingFieldTables();
    ::WildWeave::Code::RegisterDungeonDebugFieldTables();
    // The courtyard's skull spawner and respawner.
    ::WildWeave::RegisterSkullCourtyardFieldTables();
    // The skull's courtyard reactions (walls, arrivals, returns) and the courtyard's wall marks.
    ::WildWeave::RegisterSkullCourtyardReactionFieldTables();
    // The props' constant forces and noise, the hoops with their aim assist, the skull's location lines.
    ::WildWeave::RegisterCourtyardForcesFieldTables();
    ::WildWeave::RegisterCourtyardHoopsFieldTables();
    ::WildWeave::RegisterSkullLocationReactionFieldTables();
    // The courtyard's trash frog and armor catcher, and the skull's protests at being thrown.
    ::WildWeave::RegisterTrashFrogFieldTables();
    ::WildWeave::RegisterArmorCatcherFieldTables();
    ::WildWeave::RegisterSkullThrownReactionFieldTables();
    // The skull's answers to hand signs, and its shake that gives up the cabinet key.
    ::WildWeave::RegisterSkullHandSignFieldTables();
    ::WildWeave::RegisterSkullShakeFieldTables();
    // The skull's hide and seek with its hiding places, its silence and its flinch at loud sounds.
    ::WildWeave::RegisterSkullHideAndSeekFieldTables();
    ::WildWeave::RegisterSkullSilenceFieldTables();
    // The courtyard's darts and dart board, and the target spawners.
    ::WildWeave::RegisterCourtyardDartsFieldTables();
    ::WildWeave::RegisterCourtyardTargetsFieldTables();
    // The courtyard's sticker board and its stickers.
    ::WildWeave::RegisterStickerBoardFieldTables();
    // Hand-built ambient light, shader warm-up and the ruins' distance culling.
    Verrin::WildWeave::Rendering::RegisterSceneLightingFieldTables();
    Verrin::WildWeave::Ruins::RegisterRuinsFieldTables();
    // The skull kissed, biting a fingertip and dunked into a cauldron.
    ::WildWeave::RegisterSkullTouchReactionFieldTables();
    // Props' sounds and bursts where they are hit, and particle emission that ends or fades.
    Verrin::WildWeave::Rendering::RegisterCollisionEffectFieldTables();
    // The magic of a spell just earned flying into the hands, and the trails that fly to one hand.
    ::WildWeave::RegisterSpellTrailFieldTables();
    // The player's camera's bloom.
    Verrin::WildWeave::Rendering::RegisterBloomFieldTables();
    // The courtyard's golf holes, force fields, club and ball.
    ::WildWeave::RegisterCourtyardGolfFieldTables();
    // The courtyard's posters, door, bell, lever and chain of articulated bodies.
    ::WildWeave::RegisterCourtyardArticulatedFieldTables();
    // Per-renderer colours, atlas cells and queues, and the colour, light and text animators.
    Verrin::Effects::RegisterEffectsLooksFieldTables();
    // The courtyard's wall eyes, impact area with its blast, and fuse box with its fuses.
    ::WildWeave::RegisterWallEyeFieldTables();
    ::WildWeave::RegisterImpactAreaFieldTables();
    ::WildWeave::RegisterFuseBoxFieldTables();
}

void RegisterRunnerScenes() {
    for (const char* scene : {MainSceneName, CourtyardSceneName, DungeonSceneName, RandomDungeonSceneName, PassthroughSceneName})
        Engine::SceneReader::RegisterSceneFile(scene, SceneFile(scene), SceneFileOptions());
}

} // namespace WildWeave
