#pragma once
// A button pressed by holding it: in the headset by keeping fingers inside its trigger collider, on the
// flat screen by clicking it. Its progress shows as the fill of its rounded-rectangle mesh data.
//
// Every frame after the updates, unless the current press is spent:
//   - headset (the rig manager reports virtual reality): the fill rises by the unscaled frame time over
//     `_holdDurationRequired` while at least two colliders are inside the trigger and falls otherwise;
//     reaching 1 presses the button (the fill drops to 0);
//   - flat screen: a ray from the main camera through the cursor, against the button's own layer only
//     (triggers included), shows a full fill while it hits the button's object, and the select action
//     going down then presses it. Without a select action or a cursor it is never pressed there.
// A press raises PressedEvent once; the next press waits until every collider has left the trigger.
// Unscaled time: it works while the game is paused. Main thread only.
#include <memory>

#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/screen/ICursor.h"
#include "packages/ui/widgets/UIRoundedRectangleMeshData.h"

namespace Verrin::UI {

class UIHoldButton;
using PressedEventHandler = Engine::Delegate<void(UIHoldButton& button)>;

class UIHoldButton : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    UIHoldButton();
    // Copies the settings; the copy starts unpressed with nothing inside.
    static void CopyFields(const UIHoldButton& from, UIHoldButton& to);

    void InjectMembers(Engine::DI::Injector& in) override {
        in.Optional(_cursor);
        in.Optional(_selectAction);
    }

    // Null when no select action is bound (the headset).
    Input::IInputAction_Boolean* SelectAction() const noexcept { return _selectAction.get(); }

    void SubscribePressedEvent(const PressedEventHandler& handler) { _pressedEvent.Add(handler); }
    void UnsubscribePressedEvent(const PressedEventHandler& handler) { _pressedEvent.Remove(handler); }

    // Editor data. Above 0 and finite (ArgumentOutOfRangeException otherwise).
    float holdDurationRequired() const noexcept { return _holdDurationRequired; }
    void SetHoldDurationRequired(float seconds);
    Engine::Handle<UIRoundedRectangleMeshData> meshData() const noexcept { return _meshData; }
    void SetMeshData(Engine::Handle<UIRoundedRectangleMeshData> meshData) noexcept { _meshData = meshData; }

    int colliderCount() const noexcept { return _colliderCount; }
    float fillAmount() const noexcept { return _fillAmount; }
    bool wasPressed() const noexcept { return _wasPressed; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void LateUpdate() override;

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    void HeadsetRule();
    void FlatScreenRule();
    void Press();
    void ShowFill(float fill);

    float _holdDurationRequired = 1.0f;
    Engine::Handle<UIRoundedRectangleMeshData> _meshData;
    std::shared_ptr<Input::ICursor> _cursor;
    std::shared_ptr<Input::IInputAction_Boolean> _selectAction;
    int _colliderCount = 0;
    float _fillAmount = 0.0f;
    bool _wasPressed = false;
    Engine::CallbackList<void(UIHoldButton&)> _pressedEvent;
};

} // namespace Verrin::UI
