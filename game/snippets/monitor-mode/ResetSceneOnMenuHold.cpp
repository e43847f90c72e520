/*
 * Adds up unscaled frame time in one timer while the action is held, and asks for a reload once
 * the timer passes the limit. Update does all of this, and the injected action may stay null.
 */
#include "game/snippets/monitor-mode/ResetSceneOnMenuHold.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "packages/input/actions/InputActionIds.h"

namespace Snippets {

namespace {
void RegisterResetSceneOnMenuHoldCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ResetSceneOnMenuHold>(&ResetSceneOnMenuHold::CopyFields), true);
    (void)registered;
}
} // namespace

ResetSceneOnMenuHold::ResetSceneOnMenuHold() { RegisterResetSceneOnMenuHoldCopy(); }

// The timer is not copied, so a copy counts from zero.
void ResetSceneOnMenuHold::CopyFields(const ResetSceneOnMenuHold& from, ResetSceneOnMenuHold& to) {
    to._holdDuration = from._holdDuration;
}

void ResetSceneOnMenuHold::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_menuAction, Verrin::Input::InputActionIds::Menu);
}

void ResetSceneOnMenuHold::Update() {
    if (!_menuAction || !_menuAction->GetState(Verrin::Input::InputSource::Any)) {
        _holdTimer = 0.0f;
        return;
    }
    _holdTimer += Engine::Time::unscaledDeltaTime();
    // A timer equal to the duration still waits; only a longer hold goes on.
    if (_holdTimer <= _holdDuration) return;
    _holdTimer = 0.0f;
    if (const Engine::Scene* active = Engine::SceneManager::GetActiveScene())
        Engine::SceneManager::LoadScene(active->buildIndex());
}

} // namespace Snippets
