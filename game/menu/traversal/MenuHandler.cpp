/*
 * Drives the menu's opening and closing as timed routines. Open and close events, or Start in the
 * first scene, lead to OpenMenu or CloseMenu, and both go through StartTransition so that one
 * tracked sequence runs at a time. MenuOpenComponent on the context entity is the shared open
 * flag: the sequences add and remove it at mid-fade, and the event handlers test it. State that
 * must outlast a single handler is held separately for the process.
 */
#include "game/menu/traversal/MenuHandler.h"

#include "engine/core/EngineState.h"
#include "engine/input/InputSystem.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Menu {

using Entities::Events::EntityEvents;

namespace {

struct MenuProcessState {
    // Three states: empty before any handler has started, true in the first scene, false in later
    // ones.
    std::optional<bool> startedSceneInMenu;
    bool hasExitedMenuOnce = false;
};

// Returns a reference to the one stored state, so callers' writes persist. EngineState holds it
// rather than the component, so a new handler in the next scene sees what the last one left.
MenuProcessState& ProcessState() {
    return Engine::EngineState::Get<MenuProcessState>(Engine::TeardownRank::Services);
}

// The cursor's requests are keyed by text.
constexpr const char* CursorKey = "MenuHandler";

} // namespace

std::optional<bool> MenuHandler::StartedSceneInMenu() { return ProcessState().startedSceneInMenu; }
bool MenuHandler::HasExitedMenuOnce() { return ProcessState().hasExitedMenuOnce; }
void MenuHandler::ResetProcessState() { ProcessState() = {}; }

// Call this before the handler is enabled: OnEnable subscribes to the input device's event only if
// the device is already set.
void MenuHandler::SetServices(Services services) {
    _entity = services.entity;
    _indirectInteractionHandler = std::move(services.indirectInteractionHandler);
    _pauseManager = std::move(services.pauseManager);
    _userInfo = std::move(services.userInfo);
    _cursor = std::move(services.cursor);
    _lastUsedInputDevice = std::move(services.lastUsedInputDevice);
    _screenFade = std::move(services.screenFade);
    _audioSpawner = std::move(services.audioSpawner);
}

Engine::SceneObject* MenuHandler::ActiveRig() const {
    // Without user info the desktop rig is used.
    const bool vr = _userInfo != nullptr && _userInfo->IsVR();
    return (vr ? _references._vrRig : _references._desktopRig).Get();
}

// Stays false during an opening's first half fade and true during a closing's, because the
// sequences change the component only after their wait.
bool MenuHandler::IsMenuOpen() const { return !_entity.IsNull() && _entity.Has<MenuOpenComponent>(); }

Engine::InputActionMap* MenuHandler::UIActionMap() const {
    return _uiActions ? _uiActions->FindActionMap(UIMap) : nullptr;
}

void MenuHandler::OnEnable() {
    EntityEvents::Implement<&MenuHandler::OnOpenMenu>(this, 0);
    EntityEvents::Implement<&MenuHandler::OnCloseMenu>(this, 0);
    if (_lastUsedInputDevice != nullptr)
        _lastUsedInputDevice->LastUsedBindingGroupChanged.Add(
            Engine::Delegate<void(const std::string&)>::From<&MenuHandler::OnBindingGroupChanged>(this));
    // Kept until OnDisable, so the map that is switched off there is the same one switched on
    // here.
    _uiActions = Engine::InputSystem::actions();
    if (Engine::InputActionMap* ui = UIActionMap()) {
        // Masked before it is enabled, so the map is never live with all its bindings while the
        // menu is closed.
        ui->SetBindingMask({TouchBindingGroup});
        ui->Enable();
    }
}

void MenuHandler::OnDisable() {
    EntityEvents::Unimplement<&MenuHandler::OnOpenMenu>(this);
    EntityEvents::Unimplement<&MenuHandler::OnCloseMenu>(this);
    if (_lastUsedInputDevice != nullptr)
        _lastUsedInputDevice->LastUsedBindingGroupChanged.Remove(
            Engine::Delegate<void(const std::string&)>::From<&MenuHandler::OnBindingGroupChanged>(this));
    // Withdraws the pause and cursor requests here too, since a handler disabled with its menu
    // open does not go through CloseSequence.
    if (_pauseManager != nullptr) _pauseManager->WantToResume(this);
    if (_cursor != nullptr) _cursor->RemoveLock(CursorKey);
    if (Engine::InputActionMap* ui = UIActionMap()) ui->Disable();
    _uiActions.reset();
}

void MenuHandler::Start() {
    MenuProcessState& state = ProcessState();
    // The first handler of the process finds no value, stores true and opens its menu. In the next
    // scene the value is present, so it becomes false and the menu stays closed.
    if (!state.startedSceneInMenu.has_value()) {
        state.startedSceneInMenu = true;
        OpenMenu(true);
    } else {
        state.startedSceneInMenu = false;
    }
}

void MenuHandler::OnOpenMenu(OpenMenuEvent& entityEvent) {
    if (IsMenuOpen()) return;
    OpenMenu(false);
    EntityEvents::Consume(entityEvent);
}

void MenuHandler::OnCloseMenu(CloseMenuEvent& entityEvent) {
    if (!IsMenuOpen()) return;
    CloseMenu();
    EntityEvents::Consume(entityEvent);
    // Has to come after CloseMenu: CloseSequence reads this flag to choose the first-time sound
    // and fade, and setting it earlier would rule them out.
    ProcessState().hasExitedMenuOnce = true;
}

void MenuHandler::OnBindingGroupChanged(const std::string&) {
    if (IsMenuOpen()) ApplyCursorRule();
}

void MenuHandler::ApplyCursorRule() {
    if (_cursor == nullptr || _lastUsedInputDevice == nullptr) return;
    // The same key is used on each call and in RemoveLock, so a change of device updates this
    // handler's request and closing withdraws it.
    _cursor->WantToSetLock(CursorKey, CursorLockPriority, _lastUsedInputDevice->IsGamepad(), false);
}

void MenuHandler::OpenMenu(bool forceOpened) { StartTransition(OpenSequence(forceOpened)); }

void MenuHandler::CloseMenu() { StartTransition(CloseSequence()); }

void MenuHandler::StartTransition(Engine::Routine routine) {
    // A second open request during the opening's first half fade still finds the component absent
    // and is accepted. Stopping the earlier routine keeps two sequences from running their steps
    // side by side.
    if (_transitionRoutine) StopRoutine(*_transitionRoutine);
    _transitionRoutine = routine;
    StartRoutine(routine);
}

void MenuHandler::PlaySound(const Engine::Handle<Audio::AudioAsset>& asset) {
    Audio::AudioAsset* audio = asset.Get();
    if (audio == nullptr || _audioSpawner == nullptr) return;
    const Audio::AudioClipData data = audio->GetAudioClipData();
    // Keeps playing while the game is paused.
    _audioSpawner->PlayClipAt(data.AudioClip.Get(), transform().position(), data.Volume, data.AudioGroup, 0.0f, data.Pitch,
                              data.SpatialBlend, -1.0f, 1.0f, 500.0f, false, data.CustomMixerGroup.Get(), true);
}

void MenuHandler::SetActiveRig(bool active) {
    if (Engine::SceneObject* rig = ActiveRig()) rig->SetActive(active);
}

Engine::Routine MenuHandler::OpenSequence(bool forceOpened) {
    // Gameplay input goes off before the fade, so the player cannot act while the screen darkens.
    if (Engine::InputActionAsset* actions = _references._inputActionAsset.get())
        if (Engine::InputActionMap* map = actions->FindActionMap(DesktopUserMap)) map->Disable();
    if (!forceOpened) {
        // With the default 0.3 the screen takes 0.15 s to go black and 0.15 s to clear. Only the
        // first half is waited for, so the steps below start as the screen begins to clear.
        const float half = _menuOpenedFadeTime * 0.5f;
        if (_screenFade != nullptr) _screenFade->Fade(half, 0.0f, 1.0f);
        co_yield Engine::WaitForSecondsRealtime{half};
        if (_screenFade != nullptr) _screenFade->Fade(half, 1.0f, 0.0f);
        PlaySound(_references._openMenu);
    }
    _entity.Add<MenuOpenComponent>();
    if (Engine::InputActionMap* ui = UIActionMap()) ui->ClearBindingMask();
    if (_pauseManager != nullptr) _pauseManager->WantToPause(this);
    if (_lastUsedInputDevice != nullptr) ApplyCursorRule();
    if (_indirectInteractionHandler != nullptr) _indirectInteractionHandler->SetIsEnabled(false);
    SetActiveRig(true);
    if (MenuFlowManager* flow = _references._menuFlowManager.Get()) flow->OnMenuOpened();
}

Engine::Routine MenuHandler::CloseSequence() {
    if (Engine::InputActionMap* ui = UIActionMap()) ui->SetBindingMask({TouchBindingGroup});
    const MenuProcessState& state = ProcessState();
    // Worked out before the wait and kept in a local, because OnCloseMenu sets hasExitedMenuOnce
    // in the meantime. With the defaults, the first closing waits 0.3 s and later ones 0.15 s.
    const bool firstClosing = state.startedSceneInMenu.value_or(false) && !state.hasExitedMenuOnce;
    PlaySound(firstClosing ? _references._playPressed : _references._closeMenu);
    const float half = (firstClosing ? _firstTimeMenuClosedFadeTime : _menuClosedFadeTime) * 0.5f;
    if (_screenFade != nullptr) _screenFade->Fade(half, 0.0f, 1.0f);
    co_yield Engine::WaitForSecondsRealtime{half};
    if (_screenFade != nullptr) _screenFade->Fade(half, 1.0f, 0.0f);
    // From here on close requests are ignored and open requests are accepted again.
    _entity.Remove<MenuOpenComponent>();
    if (Engine::InputActionAsset* actions = _references._inputActionAsset.get())
        if (Engine::InputActionMap* map = actions->FindActionMap(DesktopUserMap)) map->Enable();
    if (_pauseManager != nullptr) _pauseManager->WantToResume(this);
    if (_cursor != nullptr) _cursor->RemoveLock(CursorKey);
    // Runs as a routine of its own, so hiding the rig and closing the flow do not wait for the
    // extra frame.
    StartRoutine(EnableIndirectNextFrame());
    SetActiveRig(false);
    if (MenuFlowManager* flow = _references._menuFlowManager.Get()) flow->OnMenuClosed();
}

Engine::Routine MenuHandler::EnableIndirectNextFrame() {
    // Waits one frame, so indirect interactions are still off in the frame that closes the menu.
    co_yield nullptr;
    if (_indirectInteractionHandler != nullptr) _indirectInteractionHandler->SetIsEnabled(true);
}

} // namespace Verrin::Menu
