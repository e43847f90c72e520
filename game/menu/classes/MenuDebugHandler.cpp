/*
 * Counts quick presses on a label and, once enough follow one another, sets a process-wide flag
 * and raises an event. OnEnable finds the label through the document and hooks the press callback;
 * OnDisable unhooks it through a weak reference, which may have expired with the tree. The flag
 * lives in engine state and not in the component, so it outlasts the component.
 */
#include "game/menu/classes/MenuDebugHandler.h"

#include "engine/console/DevelopmentCommands.h"
#include "engine/core/EngineState.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/scene/Time.h"
#include "game/tower-services/restart/RestartLevelEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Menu {

namespace {

struct DebugModeState {
    bool enabled = false;
};

// At the services rank, so that a new boot in one test process starts with it off.
DebugModeState& DebugMode() { return Engine::EngineState::Get<DebugModeState>(Engine::TeardownRank::Services); }

using PointerDown = Engine::Delegate<void(Engine::UIElements::PointerDownEvent&)>;

} // namespace

bool MenuDebugHandler::MenuDebugModeEnabled() { return DebugMode().enabled; }
void MenuDebugHandler::SetMenuDebugModeEnabled(bool enabled) { DebugMode().enabled = enabled; }

void MenuDebugHandler::OnEnable() {
    Engine::UIElements::UIDocument* document = _uiDocument.Get();
    Engine::UIElements::VisualElement* root = document != nullptr ? document->rootVisualElement() : nullptr;
    auto* label = root != nullptr ? root->Q<Engine::UIElements::Label>(VersionLabelName) : nullptr;
    if (label == nullptr) return;
    label->SetText("Version " + Engine::DeviceInfo::appVersion());
    label->RegisterCallback(PointerDown::From<&MenuDebugHandler::OnVersionPointerDown>(this));
    _versionLabel = label->weak_from_this();
}

void MenuDebugHandler::OnDisable() {
    if (const auto label = _versionLabel.lock()) label->UnregisterCallback(PointerDown::From<&MenuDebugHandler::OnVersionPointerDown>(this));
    _versionLabel.reset();
}

void MenuDebugHandler::OnVersionPointerDown(Engine::UIElements::PointerDownEvent&) {
    if (!Engine::DevelopmentCommands::IsDevelopmentRun()) return;
    const float now = Engine::Time::realtimeSinceStartup();
    // The comparison is strict, so a gap of exactly 2 s still counts. With gaps of 0.3, 0.3 and
    // 2.5 s the last press clears the count and then becomes the first of a new run.
    if (now - _timeOfLastVersionDown > MaxSecondsBetweenPresses) _versionClickCount = 0;
    _timeOfLastVersionDown = now;
    if (++_versionClickCount < PressesToEnable) return;
    // Count and flag are settled before the event goes out, because its listeners run inside
    // Invoke.
    _versionClickCount = 0;
    SetMenuDebugModeEnabled(true);
    Entities::Events::EntityEvents::Invoke(::WildWeave::TowerServices::RestartLevelEvent{});
}

} // namespace Verrin::Menu
