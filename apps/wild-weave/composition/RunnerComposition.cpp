#include "game/dungeon/run/DungeonLevelCommands.h"
#include "game/concepts/AbstractConceptInitializer.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/concepts/implementations/LoadTimeHooks.h"
#include "game/concepts/inheritance/EntityConceptModifier.h"
#include "game/concepts/physics-effects/DerivedInteractionComponents.h"
#include "game/concepts/presentation/HighlightComponentSystem.h"
#include "RunnerComposition.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "AudioStartup.h"
#include "CourtyardScene.h"
#include "GameDataAssets.h"
#include "MainScene.h"
#include "RunnerSaving.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputActionDataAsset.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/XRManager.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/RuntimeInitialize.h"
#include "game/quality/QualityCommands.h"
#include "game/bloom/AlphaBloomCommands.h"
#include "packages/android-opengl/AndroidOpenGL.h"
#include "game/voice/dispatch/SpeechConsoleCommand.h"
#include "game/dungeon/debug/CairnworkDebugTileSpawner.h"
#include "game/desktop/DesktopInputInstaller.h"
#include "game/flow/LoadSceneManagerInstaller.h"
#include "game/flow/events/LoadSceneEventsInitializer.h"
#include "game/menu/traversal/OpenSubMenuEventsInitializer.h"
#include "game/flow/installers/platform/HapticActionsInstaller.h"
#include "game/flow/installers/services/IntentsInstaller.h"
#include "game/flow/installers/platform/InteractionInputInstaller.h"
#include "game/flow/installers/LoadTimeHooks.h"
#include "game/environment-audio/LoadTimeHooks.h"
#include "game/magic/telekinesis/LoadTimeHooks.h"
#include "game/snippets/accessibility/FingerAccessibilityMenu.h"
#include "game/snippets/monitor-mode/TestEyeTracking.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/dungeon/culling/CullingSystemsInstaller.h"
#include "game/dungeon/volumes/SceneVolumeSystemInstaller.h"
#include "engine/di/NonOwning.h"
#include "game/flow/installers/platform/OculusInputInstaller.h"
#include "game/flow/installers/platform/PSVRInputInstaller.h"
#include "game/flow/installers/platform/PlatformProviderInstaller.h"
#include "game/flow/installers/platform/SteamVRInstaller.h"
#include "game/flow/installers/services/UIInstaller.h"
#include "game/flow/pausing/PauseGameInstaller.h"
#include "game/voice/suggestions/VoiceSuggestionInstaller.h"
#include "game/voice/intents/CatalogueTypes.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/SentimentWords.h"
#ifdef WW_CHARACTER_PHRASES
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#endif
#include "packages/locomotion/DefaultFloorAdjustment.h"
#include "packages/scene/spawning/SpawnManager.h"
#include "packages/scene/user/UserRigManager.h"
#include "packages/speech/PromptMicrophonePermission.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/gestures/recording/RuntimeBehaviorRecorder.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/screen/ICursor.h"
#include "packages/interaction-indirect/IIndirectInteractionHandler.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/scene/user/IUserInfo.h"
#include "game/coop/CoopModeManager.h"
#include "game/menu/settings/tabs/AccessibilitySettings.h"
#include "packages/rendering/BakedLightModifier.h"
#include "packages/rendering/QualityManager.h"
#include "packages/rendering/ResetShaderTime.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"
#include "packages/ai/LoadTimeHooks.h"
#include "game/courtyard/animation/MaterialColorSineAnimation.h"
#include "game/scavenger/ScavengerManager.h"
#include "packages/effects/looks/WrappedShaderSineTime.h"

namespace WildWeave {

namespace {

constexpr const char* HeadsetRuntimeName = "Oculus Loader";

// After the command line has kept or removed it.
void StartHeadsetRuntime() {
    if (Engine::XRManager::enabled()) Engine::XRManager::InitializeLoader();
}

// The flat screen's scripted devices, unless a feed added its own.
void AddFlatScreenDevices() {
    if (Engine::InputSystem::Current<Engine::Keyboard>() == nullptr) Engine::InputSystem::AddDevice<Engine::Keyboard>();
    if (Engine::InputSystem::Current<Engine::Mouse>() == nullptr) Engine::InputSystem::AddDevice<Engine::Mouse>();
    if (Engine::InputSystem::Current<Engine::Gamepad>() == nullptr) Engine::InputSystem::AddDevice<Engine::Gamepad>();
}

// The flat screen's action asset is the project-wide actions (where the menu finds its "UI" map) and
// the flat screen's installer's; its glyphs go to the installer too. Without them the flat screen reads
// nothing.
std::shared_ptr<Verrin::WildWeave::MainInstaller> MakeMainInstaller(const GameDataAssets* assets) {
    using namespace Verrin::WildWeave;
    auto desktop = std::make_shared<DesktopInputInstaller>();
    std::shared_ptr<Engine::InputActionAsset> actions;
    if (assets != nullptr) {
        for (const Engine::InputActionDataAsset* asset : assets->OfType<Engine::InputActionDataAsset>())
            if (asset->name() == FlatScreenInputAsset) actions = asset->actions();
        for (const DesktopInputActionBindingInfosAsset* glyphs : assets->OfType<DesktopInputActionBindingInfosAsset>())
            if (glyphs->name() == FlatScreenGlyphsAsset) desktop->SetInputActionBindingInfos(glyphs->infos);
    }
    if (!actions) Engine::Log::Warning(std::string("The flat screen's input actions '") + FlatScreenInputAsset + "' are missing.");
    Engine::InputSystem::SetActions(actions);
    desktop->SetInputActions(actions);
    AddFlatScreenDevices();
    auto main = std::make_shared<MainInstaller>();
    main->SetVRSpecificInstallers({std::make_shared<OculusInputInstaller>(), std::make_shared<SteamVRInstaller>(),
                                   std::make_shared<PSVRInputInstaller>(), desktop});
    return main;
}

// The game's data assets, read as the project context is made (before the installers after this one
// are made, so that they are handed the assets they bind) and released with it. An earlier boot's
// assets that its context never released go first.
class GameDataAssetsInstaller final : public Engine::DI::Installer {
public:
    using Slot = std::shared_ptr<std::shared_ptr<GameDataAssets>>;

    GameDataAssetsInstaller(const std::filesystem::path& folder, const Slot& slot) {
        if (*slot) (*slot)->Dispose();
        *slot = std::make_shared<GameDataAssets>(folder);
        _assets = *slot;
    }
    void InstallBindings() override { Container().BindInterfacesAndSelfTo<GameDataAssets>().FromInstance(_assets); }

private:
    std::shared_ptr<GameDataAssets> _assets;
};

// The services of the project context the composition adds: the rig's templates and the courtyard's
// content (made as the context starts, after the data assets, since the scene files name them), and
// the spawn queue.
class ProjectServicesInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override {
        Container().BindInterfacesAndSelfTo<RigContent>().AsSingle().NonLazy();
        Container().BindInterfacesAndSelfTo<CourtyardContent>().AsSingle().NonLazy();
        Container().BindInterfacesAndSelfTo<Verrin::Scene::SpawnManager>().AsSingle();
    }
};

// The developer console's dungeon level commands, over the murals loaded with the game's data.
class DungeonCommandsInstaller final : public Engine::DI::Installer {
public:
    explicit DungeonCommandsInstaller(std::shared_ptr<std::shared_ptr<GameDataAssets>> loaded) : _loaded(std::move(loaded)) {}
    void InstallBindings() override {
        auto commands = std::make_shared<::WildWeave::DungeonLevelCommands>([loaded = _loaded] {
            return *loaded ? (*loaded)->OfType<Verrin::WildWeave::MuralSO>() : std::vector<Verrin::WildWeave::MuralSO*>();
        });
        Container().BindInterfacesAndSelfTo<::WildWeave::DungeonLevelCommands>().FromInstance(commands);
    }

private:
    std::shared_ptr<std::shared_ptr<GameDataAssets>> _loaded;
};

// The first scene's own services: the floor adjustment (its settings' defaults) and the subtitle and
// dialog displays made from the rig content's templates.
class SceneServicesInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override {
        Container().BindInterfacesTo<Verrin::Locomotion::DefaultFloorAdjustment>().AsSingle();
        auto ui = std::make_shared<Verrin::WildWeave::UIInstaller>();
        if (const auto content = Container().TryResolve<RigContent>())
            ui->SetDisplayPrefabs(content->subtitlesDisplay(), content->dialogDisplay());
        Container().Install(ui);
    }
};

// The voice command catalogue every scene's classifier works on: the stored phrase graph the build
// wrote and the sentiment word list, read once for the process. What cannot be read is logged and
// left out: the classifier then recognises nothing, or the sentiment words match nothing.
struct VoiceCatalogue {
    std::shared_ptr<Verrin::Intents::CompiledUtterances> graph;
    std::shared_ptr<Verrin::Common::WordCollection> sentimentWords;
};

const VoiceCatalogue& LoadedVoiceCatalogue() {
    static const VoiceCatalogue catalogue = [] {
        VoiceCatalogue loaded;
#ifdef WW_CHARACTER_PHRASES
        Verrin::WildWeave::Voice::Intents::RegisterCharacterIntentTypes();
#endif
        try {
            loaded.graph = Verrin::WildWeave::Voice::Intents::LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH);
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("The voice commands cannot be loaded: ") + error.what());
        }
        try {
            loaded.sentimentWords =
                Verrin::WildWeave::Voice::Intents::LoadSentimentWords(std::filesystem::path(WW_VOICE_ASSETS_DIR) / "sentiment-words.json");
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("The sentiment words cannot be loaded: ") + error.what());
        }
        return loaded;
    }();
    return catalogue;
}

} // namespace

std::vector<std::string> GameCommandLine(const std::string& program, const std::vector<std::string>& switches) {
    std::vector<std::string> commandLine{program};
    commandLine.insert(commandLine.end(), switches.begin(), switches.end());
    const auto has = [&](const char* s) { return std::find(switches.begin(), switches.end(), s) != switches.end(); };
    if (!has("-vrmode") && !has("-monitormode")) commandLine.emplace_back("-monitormode");
    return commandLine;
}

void RegisterLoadTimeHooks() {
    Verrin::WildWeave::RegisterLoadTimeHooks();
    ::WildWeave::AbstractConceptInitializer::RegisterLoadTimeHooks();
    // Before any scene's stored modifier lists are read.
    ::WildWeave::EntityConceptModifier::RegisterStoredType();
    ::WildWeave::FeatureReservations::RegisterLoadTimeHooks();
    ::WildWeave::DerivedInteractionComponents::RegisterLoadTimeHooks();
    ::WildWeave::HighlightComponentSystem::RegisterLoadTimeHooks();
    ::WildWeave::RegisterConceptImplementationLoadTimeHooks();
    WildWeave::RegisterTelekinesisLoadTimeHooks();
    WildWeave::RegisterEnvironmentAudioLoadTimeHooks();
    // The sound propagation to the creatures' listeners, after the first scene load.
    Verrin::AI::RegisterLoadTimeHooks();
    Snippets::TestEyeTracking::RegisterLoadTimeHooks();
    Verrin::Gestures::RuntimeBehaviorRecorder::RegisterLoadTimeHooks();
    Verrin::WildWeave::Voice::SpeechConsoleCommand::RegisterLoadTimeHooks();
    Verrin::WildWeave::Quality::QualityCommands::RegisterLoadTimeHooks();
    // The bloom's console properties (development runs only).
    Verrin::WildWeave::Rendering::AlphaBloomCommands::RegisterLoadTimeHooks();
    // The graphics bridge takes the native plug-in's event function after the first scene load.
    Verrin::Rendering::AndroidOpenGL::RegisterLoadTimeHooks();
    // The developer's tile commands (development runs only).
    ::WildWeave::Code::CairnworkDebugTileSpawner::RegisterLoadTimeHooks();
    Snippets::FingerAccessibilityMenu::RegisterLoadTimeHooks();
    Verrin::Common::RegisterLoadTimeHooks();
    Verrin::Entities::RegisterLoadTimeHooks();
    Verrin::Speech::RegisterLoadTimeHooks();
    Verrin::Entities::Spawning::RegisterSpawningLoadTimeHooks();
    Verrin::Entities::Spawning::RegisterServiceLoadTimeHooks();
    Verrin::Rendering::QualityManager::RegisterLoadTimeHooks();
    // Neutral baked-light globals before the first scene; the shader clocks' handler after it.
    Verrin::Rendering::BakedLightModifier::RegisterLoadTimeHooks();
    Verrin::Rendering::ResetShaderTime::RegisterLoadTimeHooks();
    // The tiled lighting before each registered camera renders, after the first scene load.
    Verrin::Rendering::RealtimeLightsManager::RegisterLoadTimeHooks();
    // The settings' added-height text, before any document binds.
    Verrin::Menu::Settings::AccessibilitySettings::RegisterLoadTimeHooks();
    // After the first scene has loaded, as the start-up order has it.
    Verrin::WildWeave::LoadSceneEventsInitializer::RegisterLoadTimeHooks(); Verrin::Menu::OpenSubMenuEventsInitializer::RegisterLoadTimeHooks();
    Verrin::WildWeave::Coop::CoopModeManager::RegisterLoadTimeHooks();
    // The courtyard's colour pulse, driven for all its instances after the first scene load.
    ::WildWeave::MaterialColorSineAnimation::RegisterLoadTimeHooks();
    // The shaders' wrapped sine clock, before any camera renders, from the first scene load on.
    Verrin::Effects::WrappedShaderSineTime::RegisterLoadTimeHooks();
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterAssembliesLoaded, "Runner.StartHeadsetRuntime",
                                        &StartHeadsetRuntime);
}

void RegisterSceneInstallers(const std::string& sceneName) {
    Engine::GameRuntime::AddSceneInstaller(sceneName,
                                           [] { return std::make_shared<Verrin::WildWeave::PauseGameInstaller>(); });
    Engine::GameRuntime::AddSceneInstaller(sceneName, [] { return std::make_shared<SceneServicesInstaller>(); });
    Engine::GameRuntime::AddSceneInstaller(sceneName, [] { return std::make_shared<Verrin::WildWeave::Voice::VoiceSuggestionInstaller>(); });
    Engine::GameRuntime::AddSceneInstaller(sceneName, [] {
        auto intents = std::make_shared<Verrin::WildWeave::IntentsInstaller>();
        intents->SetCompiledModel(LoadedVoiceCatalogue().graph);
        intents->SetSentimentWords(LoadedVoiceCatalogue().sentimentWords);
        return intents;
    });
}

void RegisterDungeonSceneInstallers(const std::string& sceneName) {
    Engine::GameRuntime::AddSceneInstaller(sceneName, [] {
        Engine::SceneObject& project = Engine::GameRuntime::ProjectObject();
        Engine::Transform* held = project.transform().Find("Dungeon Culling Installer");
        Engine::SceneObject* holder = held != nullptr ? &held->sceneObject()
                                                      : Engine::SceneObject::Create("Dungeon Culling Installer", &project.transform());
        auto* installer = holder->GetComponent<CullingSystemsInstaller>();
        if (installer == nullptr) installer = holder->AddComponent<CullingSystemsInstaller>();
        // The project's object owns the installer; each dungeon scene's context only runs it.
        return Engine::DI::NonOwning(static_cast<Engine::DI::Installer&>(*installer));
    });
    Engine::GameRuntime::AddSceneInstaller(sceneName, [] { return std::make_shared<SceneVolumeSystemInstaller>(); });
}

void RegisterComposition(const std::string& sceneName, const std::filesystem::path& dataAssets) {
    Engine::XRManager::AddLoader(HeadsetRuntimeName);
    const auto loaded = std::make_shared<std::shared_ptr<GameDataAssets>>();
    Engine::GameRuntime::AddProjectInstaller(
        [dataAssets, loaded] { return std::make_shared<GameDataAssetsInstaller>(dataAssets, loaded); });
    Engine::GameRuntime::AddProjectInstaller([loaded] { return MakeMainInstaller(loaded->get()); });
    Engine::GameRuntime::AddProjectInstaller(
        [] { return std::make_shared<Verrin::WildWeave::InteractionInputInstaller>(); });
    // Every loaded haptic action, so that each gets the executor; then the per-user runtime action.
    Engine::GameRuntime::AddProjectInstaller([loaded] {
        auto haptics = std::make_shared<Verrin::WildWeave::HapticActionsInstaller>();
        if (*loaded) haptics->SetHapticActions((*loaded)->OfType<Verrin::WildWeave::HapticActionsInstaller::HapticAction>());
        return haptics;
    });
    Engine::GameRuntime::AddProjectInstaller(
        [] { return std::make_shared<Verrin::WildWeave::PlatformProviderInstaller>(); });
    Engine::GameRuntime::AddProjectInstaller(&Verrin::WildWeave::LoadSceneManagerInstaller::ForProject);
    Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<ProjectServicesInstaller>(); });
    Engine::GameRuntime::AddProjectInstaller([loaded] { return std::make_shared<DungeonCommandsInstaller>(loaded); });
    // The scavenger hunt's progress, across scenes.
    Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<Scavenger_Update::ScavengerInstaller>(); });
    RegisterSceneInstallers(sceneName);
}

void RegisterGame(const std::filesystem::path& dataAssets) {
    RegisterRunnerFieldTables();
    // The voice table of the scene files names intent types by their stored names.
    Verrin::WildWeave::Voice::Intents::RegisterCatalogueTypes();
#ifdef WW_CHARACTER_PHRASES
    Verrin::WildWeave::Voice::Intents::RegisterCharacterIntentTypes();
#endif
    RegisterRunnerScenes();
    RegisterCourtyardContent();
    RegisterSkullSpeechFeature();
    RegisterLoadTimeHooks();
    RegisterComposition(MainSceneName, dataAssets);
    for (const char* scene : {CourtyardSceneName, DungeonSceneName, RandomDungeonSceneName, PassthroughSceneName})
        RegisterSceneInstallers(scene);
    // The dungeon scenes' culling and scene volume systems.
    for (const char* scene : {DungeonSceneName, RandomDungeonSceneName}) RegisterDungeonSceneInstallers(scene);
    RegisterAudioInstaller();
    InstallSaving({MainSceneName, CourtyardSceneName, DungeonSceneName, RandomDungeonSceneName, PassthroughSceneName});
}

std::string RigName() {
    using Verrin::Scene::User::DisplayMode;
    const Verrin::Scene::User::UserRigManager* manager = Verrin::Scene::User::UserRigManager::Instance();
    switch (manager != nullptr ? manager->DisplayMode() : DisplayMode::None) {
        case DisplayMode::Monitor: return "monitor";
        case DisplayMode::Oculus: return "headset";
        case DisplayMode::OpenVR: return "PC headset";
        case DisplayMode::PSVR: return "console headset";
        case DisplayMode::None: break;
    }
    return "none";
}

bool CheckComposition(std::string& error) {
    try {
        Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
        if (scene == nullptr) {
            error = "the scene has no injection context";
            return false;
        }
        scene->Resolve<Verrin::Input::IInputAction_Boolean>(Verrin::Interaction::InputActions::Grab);
        scene->Resolve<Verrin::Input::IInputAction_Pose>(Verrin::Input::InputActionIds::RawPose);
        scene->Resolve<Verrin::Input::IHapticsExecutor>();
        scene->Resolve<Verrin::Input::ICursor>();
        scene->Resolve<Verrin::Scene::User::IUserInfo>();
        scene->Resolve<Verrin::Scene::IPlatformProvider>();
        scene->Resolve<Verrin::Interaction::Indirect::IIndirectInteractionHandler>();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace WildWeave
