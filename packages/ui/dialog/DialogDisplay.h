#pragma once
// The game's modal dialog: a world-space panel with a title, a message and a row of hold buttons that
// floats in front of the player. Made once from its template and bound as the game's IDialog by the UI
// installer, which puts it under the user rig once the rig has loaded.
//
// Open stops whatever sequence runs and starts the open sequence (unscaled time): a dialog still shown
// or closing first runs the whole close sequence (its buttons go, the content fades out, the background
// shrinks); then the panel is placed ahead of the head, the texts set, one button made per non-empty
// caption from `_buttonTemplate` under `_buttonsParent` through the container (so the buttons get their
// services), the canvas enabled, the background grown over `_scaleTransitionDuration` and the content
// faded in over `_textFadeInDuration`. Close runs the reverse. IsOpen and CurrentInstance change at
// once with Open and Close, and Title, Message and Buttons report the latest Open from its call on;
// the values reached so far (alpha, transition) are where the next sequence starts.
//
// A hold button's press (or PressButton) closes the dialog, keeps its caption's index as
// LastButtonIndexPressed and raises the closed event with it.
//
// Every frame after the updates: in virtual reality the panel follows the head (once the rig has
// loaded): it turns with the head only past half of `_horizontalDeadZoneAngle`, and its anchor follows
// the head at `_headHeightFollowSpeed` except towards the panel, so a lean to press a button does not
// push it away. On the flat screen it stands one user scale ahead of the main camera, facing it. The
// background's height is `_backgroundHeight` times the transition curve at the current transition.
//
// Missing editor data leaves its part out (no canvas to enable, no buttons without a template). Main
// thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/ui/IDialog.h"
#include "packages/ui/widgets/UIHoldButton.h"

namespace Engine::DI {
class DiContainer;
}

namespace Verrin::UI {

class DialogDisplay : public Engine::SceneComponent, public IDialog, public Engine::IInjectableComponent {
public:
    DialogDisplay();
    // Copies the settings; the copy starts closed.
    static void CopyFields(const DialogDisplay& from, DialogDisplay& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    DialogInstance Open(const std::string& title, const std::string& message, const std::vector<std::string>& buttons) override;
    void Close() override;
    DialogInstance CurrentInstance() const override { return _currentInstance; }
    bool IsOpen() const override { return _isOpen; }
    int LastButtonIndexPressed() const override { return _lastButtonIndexPressed; }
    void SubscribeClosedEvent(const UserClosedDialogEventHandler& handler) override { _closedEvent.Add(handler); }
    void UnsubscribeClosedEvent(const UserClosedDialogEventHandler& handler) override { _closedEvent.Remove(handler); }

    // The player presses the button of caption `buttonIndex` of the open dialog, as its hold button
    // would. A closed dialog throws InvalidOperationException; an index with no button (outside the
    // captions, or an empty caption) throws ArgumentOutOfRangeException; neither changes anything.
    void PressButton(int buttonIndex);
    // What the latest Open asked for.
    const std::string& Title() const noexcept { return _title; }
    const std::string& Message() const noexcept { return _message; }
    const std::vector<std::string>& Buttons() const noexcept { return _buttons; }

    // The hold buttons made for the captions shown, in caption order.
    std::vector<UIHoldButton*> MadeButtons() const;
    bool IsClosing() const noexcept { return _isClosing; }
    float contentAlpha() const noexcept { return _contentAlpha; }
    float scaleTransitionTime() const noexcept { return _currentScaleTransitionTime; }
    // The last clamped angle between the head's view and the panel, degrees.
    float horizontalAngle() const noexcept { return _horizontalAngle; }
    // Where the panel follows the head from, in the rig's space.
    Engine::Vector3 anchor() const noexcept { return _anchor; }

    // Editor data. Durations above 0; the dead zone clamped to 0..180 degrees; offsets world units
    // before the user's scale; finite values only (ArgumentException / ArgumentOutOfRangeException).
    Engine::Handle<Engine::RectTransform> background() const noexcept { return _background; }
    void SetBackground(Engine::Handle<Engine::RectTransform> value) noexcept { _background = value; }
    float backgroundHeight() const noexcept { return _backgroundHeight; }
    void SetBackgroundHeight(float height);
    Engine::Handle<Engine::Canvas> canvas() const noexcept { return _canvas; }
    void SetCanvas(Engine::Handle<Engine::Canvas> value) noexcept { _canvas = value; }
    Engine::Handle<Engine::CanvasGroup> contentGroup() const noexcept { return _contentGroup; }
    void SetContentGroup(Engine::Handle<Engine::CanvasGroup> value) noexcept { _contentGroup = value; }
    Engine::Handle<Engine::RichText> titleText() const noexcept { return _titleText; }
    void SetTitleText(Engine::Handle<Engine::RichText> value) noexcept { _titleText = value; }
    Engine::Handle<Engine::RichText> messageText() const noexcept { return _messageText; }
    void SetMessageText(Engine::Handle<Engine::RichText> value) noexcept { _messageText = value; }
    Engine::Handle<Engine::ObjectTemplate> buttonTemplate() const noexcept { return _buttonTemplate; }
    void SetButtonTemplate(Engine::Handle<Engine::ObjectTemplate> value) noexcept { _buttonTemplate = value; }
    Engine::Handle<Engine::RectTransform> buttonsParent() const noexcept { return _buttonsParent; }
    void SetButtonsParent(Engine::Handle<Engine::RectTransform> value) noexcept { _buttonsParent = value; }
    float scaleTransitionDuration() const noexcept { return _scaleTransitionDuration; }
    void SetScaleTransitionDuration(float seconds);
    float textFadeInDuration() const noexcept { return _textFadeInDuration; }
    void SetTextFadeInDuration(float seconds);
    const Engine::AnimationCurve& transitionCurve() const noexcept { return _transitionCurve; }
    void SetTransitionCurve(Engine::AnimationCurve curve) { _transitionCurve = std::move(curve); }
    float horizontalDeadZoneAngle() const noexcept { return _horizontalDeadZoneAngle; }
    void SetHorizontalDeadZoneAngle(float degrees);
    float yOffset() const noexcept { return _yOffset; }
    void SetYOffset(float offset);
    float zOffset() const noexcept { return _zOffset; }
    void SetZOffset(float offset);
    float headHeightFollowSpeed() const noexcept { return _headHeightFollowSpeed; }
    void SetHeadHeightFollowSpeed(float perSecond);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    struct MadeButton {
        Engine::Handle<Engine::SceneObject> object;
        Engine::Handle<UIHoldButton> button;
        int index = 0;
    };

    void Construct(Engine::DI::DiContainer& container);
    Engine::Routine OpenSequence(bool closeFirst);
    Engine::Routine CloseSequence();
    void BeginClose(bool closesDialog);
    void PlaceAhead();
    void MakeButtons();
    void DestroyButtons();
    void OnButtonPressed(UIHoldButton& button);
    void Answer(int buttonIndex);
    void SetContentAlpha(float alpha);
    void SetCanvasEnabled(bool enabled);
    bool InVirtualReality() const;
    void FollowHead();
    void FaceCamera();
    void SizeBackground();

    Engine::Handle<Engine::RectTransform> _background;
    float _backgroundHeight = 100.0f;
    Engine::Handle<Engine::Canvas> _canvas;
    Engine::Handle<Engine::CanvasGroup> _contentGroup;
    Engine::Handle<Engine::RichText> _titleText;
    Engine::Handle<Engine::RichText> _messageText;
    Engine::Handle<Engine::ObjectTemplate> _buttonTemplate;
    Engine::Handle<Engine::RectTransform> _buttonsParent;
    float _scaleTransitionDuration = 0.5f;
    float _textFadeInDuration = 0.1f;
    Engine::AnimationCurve _transitionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _horizontalDeadZoneAngle = 45.0f;
    float _yOffset = 0.0f;
    float _zOffset = 1.0f;
    float _headHeightFollowSpeed = 1.0f;

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::weak_ptr<Engine::DI::DiContainer> _instantiator;

    bool _isOpen = false;
    bool _isClosing = false;
    DialogInstance _currentInstance;
    int _lastButtonIndexPressed = -1;
    std::string _title;
    std::string _message;
    std::vector<std::string> _buttons;
    std::vector<MadeButton> _madeButtons;
    float _contentAlpha = 0.0f;
    float _currentScaleTransitionTime = 0.0f;
    float _prevScaleTransitionTime = 0.0f;
    Engine::Vector3 _anchor;
    float _horizontalAngle = 0.0f;
    Engine::CallbackList<void(int)> _closedEvent;
};

} // namespace Verrin::UI
