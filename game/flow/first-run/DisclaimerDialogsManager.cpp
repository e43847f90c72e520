/*
 * Runs the notices as one coroutine over state prepared earlier. Awake collects the notice
 * components into _disclaimers and compares their identifiers with the save record, leaving the
 * verdict in _passStraightOn. Start reads that flag and either loads the next scene or starts
 * ShowDisclaimers, which ends in the same LoadNextScene. Between its waits the coroutine looks up
 * notices and dialog again through their references, since either may have been destroyed
 * meanwhile.
 */
#include "game/flow/first-run/DisclaimerDialogsManager.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/scene/fade/ScreenFade.h"

namespace Verrin::WildWeave::FirstRun {

using Common::VerrinTime;

namespace {
// The function-local static makes the registration happen once, however many managers are
// constructed; the comma expression only gives it a value to hold.
void RegisterCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<DisclaimerDialogsManager>(
                                        &DisclaimerDialogsManager::CopyFields),
                                    true);
    (void)registered;
}
} // namespace

DisclaimerDialogsManager::DisclaimerDialogsManager() { RegisterCopy(); }

// Copies editor data alone. The injected services, the notice list and the flag belong to each
// instance and are filled by its own InjectMembers and Awake.
void DisclaimerDialogsManager::CopyFields(const DisclaimerDialogsManager& from, DisclaimerDialogsManager& to) {
    to._delayBetweenDialogs = from._delayBetweenDialogs;
    to._nextSceneName = from._nextSceneName;
}

void DisclaimerDialogsManager::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_dialogService);
    in.Optional(_userInfo);
    in(_saveData);
    in(_loadSceneManager);
}

void DisclaimerDialogsManager::LoadNextScene() {
    if (_nextSceneName.empty()) return;
    LoadSceneManager* loader = _loadSceneManager.Get();
    if (loader == nullptr) {
        Engine::Log::Error("The disclaimers cannot load '" + _nextSceneName + "': the scene loader is gone.", &sceneObject());
        return;
    }
    // A copy: a load outside a frame destroys this manager before it is done with the name.
    const std::string sceneName = _nextSceneName;
    loader->LoadScene(sceneName);
}

void DisclaimerDialogsManager::Awake() {
    std::vector<IDisclaimerDialog*> found;
    sceneObject().GetComponents(found);
    _disclaimers.clear();
    for (IDisclaimerDialog* disclaimer : found) _disclaimers.emplace_back(disclaimer);
    // With a record and no notices on the object this stays true, so the scene is passed straight
    // through.
    bool allAgreed = _saveData != nullptr;
    for (IDisclaimerDialog* disclaimer : found)
        if (allAgreed && !_saveData->HasAgreedTo(disclaimer->SaveIdentifier())) allAgreed = false;
    // The load waits for the first frame: a load asked for while this scene is still loading would
    // unload it under its own load.
    _passStraightOn = allAgreed;
}

UI::IDialog* DisclaimerDialogsManager::Dialog() {
    // A dialog that was assigned and later destroyed is not fetched again, so the result is then
    // null. If the service gave nothing, the next call tries again.
    if (!_dialog.WasAssigned())
        if (UI::IDialog* dialog = _dialogService.Value().get()) _dialog = Engine::Ref<UI::IDialog>(dialog);
    return _dialog.Get();
}

void DisclaimerDialogsManager::Start() {
    if (_passStraightOn) {
        SetEnabled(false);
        LoadNextScene();
        return;
    }    StartRoutine(ShowDisclaimers());
}

Engine::Routine DisclaimerDialogsManager::ShowDisclaimers() {
    if (!isActiveAndEnabled()) co_return;
    ScreenFade::SetFadeValue(1.0f);
    while (_userInfo == nullptr || !_userInfo->IsLoaded()) co_yield VerrinTime::WaitForNextFrame();
    ScreenFade::FadeIn(FadeDuration, 1.0f, 0.0f);
    co_yield VerrinTime::WaitForSecondsRealtime(FadeDuration);

    // The loop stays open across the waits, so _disclaimers must not change while the routine
    // runs.
    for (const Engine::Ref<IDisclaimerDialog>& reference : _disclaimers) {
        IDisclaimerDialog* disclaimer = reference.Get();
        // The record is checked again at each turn, so two notices sharing an identifier are shown
        // once.
        if (disclaimer == nullptr || _saveData->HasAgreedTo(disclaimer->SaveIdentifier())) continue;
        UI::IDialog* dialog = Dialog();
        if (dialog == nullptr) {
            Engine::Log::Error("The first-run notices cannot be shown: there is no dialog.", &sceneObject());
            co_return;
        }
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        disclaimer->GetTextContent(title, message, buttons);
        dialog->Open(title, message, buttons);
        disclaimer->OnOpen();
        while ((dialog = _dialog.Get()) != nullptr && dialog->IsOpen()) co_yield VerrinTime::WaitForNextFrame();
        // Answered: recorded even when the notice went with its dialog.
        const int pressed = dialog != nullptr ? dialog->LastButtonIndexPressed() : -1;
        if ((disclaimer = reference.Get()) == nullptr) continue;
        _saveData->DisclaimersAgreedTo.push_back(disclaimer->SaveIdentifier());
        // The index is -1 when the dialog was destroyed before it could be read, so a notice must
        // accept that value.
        disclaimer->OnClose(pressed);
        while ((disclaimer = reference.Get()) != nullptr && disclaimer->Busy()) co_yield VerrinTime::WaitForNextFrame();
        // This also follows the last notice: with the default 0.5 s delay and the 1 s fade, the
        // load comes about 1.5 s after that notice is finished.
        co_yield VerrinTime::WaitForSecondsRealtime(_delayBetweenDialogs);
    }

    ScreenFade::FadeOut(FadeDuration, 0.0f, 1.0f);
    co_yield VerrinTime::WaitForSecondsRealtime(FadeDuration);
    LoadNextScene();
}

} // namespace Verrin::WildWeave::FirstRun
