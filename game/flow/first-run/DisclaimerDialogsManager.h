#pragma once
// The disclaimer scene's sequence of first-run notices: every IDisclaimerDialog component on the
// manager's own object, in component order, each shown in the modal dialog until the player has
// answered it once.
//
// When created (on its first wake, after injection) it checks the record: if every notice's identifier is
// in it, at its first frame the manager disables itself and loads the next scene, with no fade and no
// dialog. Otherwise, from
// its first frame: the screen goes black, it waits for a loaded rig, fades in over 1 s and waits 1 s;
// then for each unanswered notice it opens the dialog, waits while it is open, records the notice as
// answered (before the notice hears its answer), hands it the button pressed, waits while the notice is
// busy, then waits the delay between dialogs; finally it fades out over 1 s, waits 1 s and loads the next
// scene. Waits are real time that stands still while the game is paused.
//
// The dialog is taken from the container when the first notice is shown. Without a dialog service the
// notices cannot be shown: the sequence logs an error and stops. An empty
// next-scene name loads nothing. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Lazy.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/LoadSceneManager.h"
#include "game/flow/first-run/DisclaimersSaveData.h"
#include "game/flow/first-run/IDisclaimerDialog.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/ui/IDialog.h"

namespace Verrin::WildWeave::FirstRun {

class DisclaimerDialogsManager : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    using SaveData = DisclaimersSaveData;

    static constexpr float FadeDuration = 1.0f;

    DisclaimerDialogsManager();
    static void CopyFields(const DisclaimerDialogsManager& from, DisclaimerDialogsManager& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetNextSceneName(std::string sceneName) { _nextSceneName = std::move(sceneName); }
    void SetDelayBetweenDialogs(float seconds) noexcept { _delayBetweenDialogs = seconds; }

    void LoadNextScene();

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine ShowDisclaimers();
    UI::IDialog* Dialog();

    float _delayBetweenDialogs = 0.5f;
    std::string _nextSceneName;
    // Resolved when the first notice is shown: the dialog display is a copy made in the loaded scene.
    Engine::DI::Lazy<UI::IDialog> _dialogService;
    Engine::Ref<UI::IDialog> _dialog;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<SaveData> _saveData;
    Engine::Ref<LoadSceneManager> _loadSceneManager;
    std::vector<Engine::Ref<IDisclaimerDialog>> _disclaimers;
    bool _passStraightOn = false;
};

} // namespace Verrin::WildWeave::FirstRun
