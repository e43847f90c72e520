#include "RunnerSaving.h"

#include <memory>

#include "engine/di/NonOwning.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/persistence/PersistentUserConceptMultipliers.h"
#include "game/flow/first-run/FirstRunSaveRecords.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/save/GameSaveRecords.h"
#include "game/skull/courtyard-reactions/FieldTables.h"
#include "game/skull/idle/question/BonewickRiddleIdleQuestion.h"
#include "game/voice/when-scenario/WhenScenarioVoiceEventHandler.h"
#include "packages/locomotion/LocomotionSaveData.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/saving/SaveDataTypes.h"
#include "packages/saving/SessionSaveDataInstaller.h"
#include "game/desktop/DesktopLastUsedInputDevice.h"
#include "engine/base/Exceptions.h"
#include "packages/unlockables/UnlockableSaveData.h"

namespace WildWeave {

namespace {

// The unlockables' manager asks the project context for its record. The runner's records are the
// scenes' installers', one per class for the run, so the project hands out that same record, taken from
// the scene active when first asked for.
class UnlockablesRecordInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override {
        Container()
            .Bind<Verrin::Unlockables::UnlockableSaveData>()
            .FromMethod([] {
                Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
                if (scene == nullptr) throw Engine::InvalidOperationException("The unlockables' record is asked for before a scene is loaded.");
                return scene->Resolve<Verrin::Unlockables::UnlockableSaveData>();
            })
            .AsCached();
    }
};

} // namespace

void InstallSaving(const std::vector<std::string>& sceneNames) {
    Verrin::Saving::SaveDataTypes::Register<RunnerSaveData>();
    Verrin::Saving::SaveDataTypes::Register<Verrin::WildWeave::LevelProgressionSaveData>();
    Verrin::Saving::SaveDataTypes::Register<Verrin::Locomotion::LocomotionSaveData>();
    Verrin::WildWeave::Save::RegisterGameSaveRecords();
    Verrin::WildWeave::FirstRun::RegisterFirstRunSaveRecords();
    Verrin::Saving::SaveDataTypes::Register<::WildWeave::PersistentUserConceptMultipliers::PersistentSessionData>();
    Verrin::Saving::SaveDataTypes::Register<Verrin::WildWeave::Voice::WhenScenarioVoiceEventHandler::SessionData>();
    Verrin::Saving::SaveDataTypes::Register<::WildWeave::BonewickRiddleIdleQuestion::SessionSave>();
    Verrin::Saving::SaveDataTypes::Register<Verrin::WildWeave::DesktopLastUsedInputDevice::SessionSave>();
    ::WildWeave::RegisterSkullCourtyardReactionSaveRecords();
    Verrin::Saving::SaveDataInstaller::Encryptor::ConfigureFromInstallation();
    // The run's records live with the project context, so they outlast every scene load.
    Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<Verrin::Saving::SessionSaveDataInstaller>(); });
    Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<UnlockablesRecordInstaller>(); });
    // Called while the scene is built, so the installer object belongs to it.
    for (const std::string& sceneName : sceneNames)
        Engine::GameRuntime::AddSceneInstaller(sceneName, [] {
            Engine::SceneObject* holder = Engine::SceneObject::Create("Save Data");
            auto* installer = holder->AddComponent<Verrin::Saving::SaveDataInstaller>();
            return std::shared_ptr<Engine::DI::Installer>(Engine::DI::NonOwning<Engine::DI::Installer>(*installer));
        });
}

int32_t CountRun() {
    Engine::DI::DiContainer* container = Engine::GameRuntime::ActiveSceneContainer();
    if (container == nullptr) return 0;
    auto record = container->Resolve<RunnerSaveData>();
    return ++record->runs;
}

} // namespace WildWeave
