/*
 * Turns either a two-finger hold or a click into one press event. Trigger callbacks only keep a
 * count; the decision falls in the late update, which picks the headset or the flat-screen rule by
 * the rig manager's mode and skips both while a press is spent. Both rules end in the same press
 * step, and the mesh data is only told what fill to show.
 */
#include "packages/ui/widgets/UIHoldButton.h"

#include <cmath>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "packages/input/actions/InputSource.h"
#include "packages/scene/user/UserRigManager.h"

namespace Verrin::UI {

namespace {
// Two fingers, so that a hand brushing past with one does not fill it.
constexpr int CollidersToFill = 2;
} // namespace

UIHoldButton::UIHoldButton() {
    static const bool registered = (Engine::ComponentTypes::Register<UIHoldButton>(&UIHoldButton::CopyFields), true);
    (void)registered;
}

// Count, progress, spent flag and subscribers are left out, so handlers of the source do not fire
// for the copy.
void UIHoldButton::CopyFields(const UIHoldButton& from, UIHoldButton& to) {
    to._holdDurationRequired = from._holdDurationRequired;
    to._meshData = from._meshData;
}

void UIHoldButton::OnAfterClone(const Engine::ComponentRemap& remap) {
    // The copied handle still points at the source's mesh data; the remap swaps it for the one
    // that belongs to the clone.
    if (UIRoundedRectangleMeshData* mesh = _meshData.Get()) _meshData = Engine::Handle<UIRoundedRectangleMeshData>(remap.Map(mesh));
}

void UIHoldButton::SetHoldDurationRequired(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f)
        throw Engine::ArgumentOutOfRangeException("holdDurationRequired", "A hold takes more than 0 seconds, and finite.");
    _holdDurationRequired = seconds;
}

void UIHoldButton::OnTriggerEnter(Engine::Collider&) { ++_colliderCount; }

void UIHoldButton::OnTriggerExit(Engine::Collider&) {
    // Going from two colliders to one changes nothing but the count. The reset to 0 also absorbs
    // an exit without a matching enter, which would otherwise leave the count negative.
    if (--_colliderCount > 0) return;
    _colliderCount = 0;
    _wasPressed = false;
}

void UIHoldButton::LateUpdate() {
    if (_wasPressed) return;
    const Scene::User::UserRigManager* rigs = Scene::User::UserRigManager::Instance();
    if (rigs != nullptr && rigs->VRModeActive())
        HeadsetRule();
    else
        FlatScreenRule();
}

void UIHoldButton::HeadsetRule() {
    const float step = Engine::Time::unscaledDeltaTime() / _holdDurationRequired;
    // With a hold of 0.25 s and a frame of 0.05 s the step is 0.2, so five frames fill it. The
    // setter refuses 0, which keeps the division finite.
    _fillAmount += _colliderCount >= CollidersToFill ? step : -step;
    if (_fillAmount >= 1.0f) {
        _fillAmount = 0.0f;
        ShowFill(_fillAmount);
        Press();
        return;
    }
    // Without the lower bound an idle button would sink below 0, and the next hold would have to
    // make that up first.
    _fillAmount = Engine::Mathf::Clamp01(_fillAmount);
    ShowFill(_fillAmount);
}

void UIHoldButton::FlatScreenRule() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr || _cursor == nullptr) {
        ShowFill(0.0f);
        return;
    }
    const Engine::Ray ray = Engine::RectTransformUtility::ScreenPointToRay(*camera, _cursor->Position());
    Engine::RaycastHit hit;
    // The nearest hit on the layer must belong to this very object; another object of the same
    // layer in front of it ends the hover.
    const bool hovered = Engine::Physics::Raycast(ray, hit, Engine::Mathf::Infinity, 1 << sceneObject().layer(),
                                                  Engine::QueryTriggerInteraction::Collide) &&
                         hit.collider() != nullptr && &hit.collider()->sceneObject() == &sceneObject();
    if (!hovered) {
        ShowFill(0.0f);
        return;
    }
    // Only the mesh shows this full fill; the button's own progress value is not raised by
    // hovering.
    ShowFill(1.0f);
    if (_selectAction != nullptr && _selectAction->GetDown(Input::InputSource::Any)) {
        _fillAmount = 0.0f;
        Press();
    }
}

void UIHoldButton::Press() {
    // Set before the event, so handlers already see the button as pressed. An exception from a
    // handler is logged with this button as its context.
    _wasPressed = true;
    _pressedEvent.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, this); }, *this);
}

void UIHoldButton::ShowFill(float fill) {
    if (UIRoundedRectangleMeshData* mesh = _meshData.Get()) mesh->SetFillAmount(fill);
}

} // namespace Verrin::UI
