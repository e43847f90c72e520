/*
 * Runs the dialog as routines over shared progress values: Open and Close stop the running
 * routine, set the state callers can read and start the next one, which moves _contentAlpha and
 * _currentScaleTransitionTime on from where they stand. LateUpdate works beside the routines,
 * placing the panel and turning the transition value into a background height. Pressed hold
 * buttons and PressButton both end in Answer, which closes the dialog before it raises the event.
 * Scene references are handles read with Get at each use, so an unset one skips its part.
 */
#include "packages/ui/dialog/DialogDisplay.h"

#include <cmath>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/runtime/TemplatePlacement.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/scene/user/IUserHead.h"
#include "packages/scene/user/UserRigManager.h"

namespace Verrin::UI {

namespace {

using Engine::Vector3;

void RequireFinite(float value, const char* name) {
    if (!std::isfinite(value)) throw Engine::ArgumentException("The value must be finite.", name);
}

// The sequences divide the frame time by these durations, so zero must not get through.
void RequireDuration(float seconds, const char* name) {
    if (!std::isfinite(seconds) || seconds <= 0.0f)
        throw Engine::ArgumentOutOfRangeException(name, "A duration is more than 0 seconds, and finite.");
}

// Drops the height so that only the heading counts: (3, 5, 4) becomes (0.6, 0, 0.8).
Vector3 Horizontal(Vector3 v) noexcept { return Vector3(v.x, 0.0f, v.z).normalized(); }

template <class T>
void Remap(Engine::Handle<T>& handle, const Engine::ComponentRemap& remap) {
    if (T* original = handle.Get()) handle = Engine::Handle<T>(remap.Map(original));
}

} // namespace

DialogDisplay::DialogDisplay() {
    static const bool registered = (Engine::ComponentTypes::Register<DialogDisplay>(&DialogDisplay::CopyFields), true);
    (void)registered;
}

// Leaves the open state, progress, made buttons, injected services and event handlers of the copy
// untouched. The handles still point at the source's objects until OnAfterClone remaps them.
void DialogDisplay::CopyFields(const DialogDisplay& from, DialogDisplay& to) {
    to._background = from._background;
    to._backgroundHeight = from._backgroundHeight;
    to._canvas = from._canvas;
    to._contentGroup = from._contentGroup;
    to._titleText = from._titleText;
    to._messageText = from._messageText;
    to._buttonTemplate = from._buttonTemplate;
    to._buttonsParent = from._buttonsParent;
    to._scaleTransitionDuration = from._scaleTransitionDuration;
    to._textFadeInDuration = from._textFadeInDuration;
    to._transitionCurve = from._transitionCurve;
    to._horizontalDeadZoneAngle = from._horizontalDeadZoneAngle;
    to._yOffset = from._yOffset;
    to._zOffset = from._zOffset;
    to._headHeightFollowSpeed = from._headHeightFollowSpeed;
}

// _buttonTemplate is not remapped: the clone makes its buttons from the same template as the
// source.
void DialogDisplay::OnAfterClone(const Engine::ComponentRemap& remap) {
    Remap(_background, remap);
    Remap(_canvas, remap);
    Remap(_contentGroup, remap);
    Remap(_titleText, remap);
    Remap(_messageText, remap);
    Remap(_buttonsParent, remap);
}

void DialogDisplay::InjectMembers(Engine::DI::Injector& in) {
    // _userInfo may stay null, so each use has to test it first.
    in.Optional(_userInfo);
    in.Method(this, &DialogDisplay::Construct);
}

// Held weakly, so the dialog does not keep the container alive; MakeButtons locks it while it
// works.
void DialogDisplay::Construct(Engine::DI::DiContainer& container) { _instantiator = container.weak_from_this(); }

void DialogDisplay::SetBackgroundHeight(float height) {
    RequireFinite(height, "backgroundHeight");
    _backgroundHeight = height;
}
void DialogDisplay::SetScaleTransitionDuration(float seconds) {
    RequireDuration(seconds, "scaleTransitionDuration");
    _scaleTransitionDuration = seconds;
}
void DialogDisplay::SetTextFadeInDuration(float seconds) {
    RequireDuration(seconds, "textFadeInDuration");
    _textFadeInDuration = seconds;
}
void DialogDisplay::SetHorizontalDeadZoneAngle(float degrees) {
    RequireFinite(degrees, "horizontalDeadZoneAngle");
    // FollowHead allows half of this to each side, so 180 means 90 degrees either way.
    _horizontalDeadZoneAngle = Engine::Mathf::Clamp(degrees, 0.0f, 180.0f);
}
void DialogDisplay::SetYOffset(float offset) {
    RequireFinite(offset, "yOffset");
    _yOffset = offset;
}
void DialogDisplay::SetZOffset(float offset) {
    RequireFinite(offset, "zOffset");
    _zOffset = offset;
}
void DialogDisplay::SetHeadHeightFollowSpeed(float perSecond) {
    RequireFinite(perSecond, "headHeightFollowSpeed");
    _headHeightFollowSpeed = perSecond;
}

void DialogDisplay::Awake() {
    SetContentAlpha(0.0f);
    SetCanvasEnabled(false);
}

// An instance without a hold button is skipped, as is one whose handle has gone null, so a
// position in this list is not a caption index.
std::vector<UIHoldButton*> DialogDisplay::MadeButtons() const {
    std::vector<UIHoldButton*> made;
    for (const MadeButton& b : _madeButtons)
        if (UIHoldButton* button = b.button.Get()) made.push_back(button);
    return made;
}

DialogInstance DialogDisplay::Open(const std::string& title, const std::string& message, const std::vector<std::string>& buttons) {
    StopAllRoutines();
    // Must be read before _isOpen is set below. _isClosing counts too, because a close stopped
    // halfway leaves the canvas on and the values above 0.
    const bool closeFirst = _isOpen || _isClosing;
    _title = title;
    _message = message;
    _buttons = buttons;
    _isOpen = true;
    _currentInstance = DialogInstance::New();
    StartRoutine(OpenSequence(closeFirst));
    return _currentInstance;
}

// On a dialog already fully closed, both loops of CloseSequence end at once.
void DialogDisplay::Close() {
    StopAllRoutines();
    _currentInstance = DialogInstance::Null();
    BeginClose(true);
    StartRoutine(CloseSequence());
}

// With closesDialog false a newer Open is replacing the dialog: the old buttons go, but _isOpen
// stays true for the new one.
void DialogDisplay::BeginClose(bool closesDialog) {
    _isClosing = true;
    DestroyButtons();
    if (closesDialog) _isOpen = false;
}

Engine::Routine DialogDisplay::OpenSequence(bool closeFirst) {
    if (closeFirst) {
        // The shown dialog goes first; the new one is already what IsOpen and Title report.
        BeginClose(false);
        // The old texts stay on the panel while it fades and shrinks, since the new ones are set
        // only after this wait.
        co_yield CloseSequence();
    }
    PlaceAhead();
    if (Engine::RichText* title = _titleText.Get()) title->SetText(_title);
    if (Engine::RichText* message = _messageText.Get()) message->SetText(_message);
    MakeButtons();
    SetContentAlpha(0.0f);
    SetCanvasEnabled(true);
    while (_currentScaleTransitionTime < 1.0f) {
        co_yield nullptr;
        // Progress runs from 0 to 1 whatever the duration: at 0.5 s, a frame of 0.1 s adds 0.2.
        // Unscaled time keeps it moving while game time is paused.
        _currentScaleTransitionTime =
            Engine::Mathf::Clamp01(_currentScaleTransitionTime + Engine::Time::unscaledDeltaTime() / _scaleTransitionDuration);
    }
    while (_contentAlpha < 1.0f) {
        co_yield nullptr;
        SetContentAlpha(_contentAlpha + Engine::Time::unscaledDeltaTime() / _textFadeInDuration);
    }
}

// Its first step (BeginClose) has run by the time it starts.
Engine::Routine DialogDisplay::CloseSequence() {
    // An interrupted fade resumes from its value: from 0.4 with a duration of 0.1 s, about 0.04 s
    // remain.
    while (_contentAlpha > 0.0f) {
        co_yield nullptr;
        SetContentAlpha(_contentAlpha - Engine::Time::unscaledDeltaTime() / _textFadeInDuration);
    }
    while (_currentScaleTransitionTime > 0.0f) {
        co_yield nullptr;
        _currentScaleTransitionTime =
            Engine::Mathf::Clamp01(_currentScaleTransitionTime - Engine::Time::unscaledDeltaTime() / _scaleTransitionDuration);
    }
    // The canvas goes off only once both values are 0. Until then _isClosing is true, which makes
    // a new Open finish the close first.
    SetCanvasEnabled(false);
    _isClosing = false;
}

// Starts the anchor at the present head position, so FollowHead does not drift in from where an
// earlier dialog left it. Without a user or a head the panel stays where it is.
void DialogDisplay::PlaceAhead() {
    if (_userInfo == nullptr) return;
    const Scene::User::IUserHead* head = _userInfo->Head();
    if (head == nullptr) return;
    const Common::ITransform& h = head->Transform();
    _anchor = Common::TransformUtil::InverseTransformPoint(_userInfo->Transform(), h.position(), true);
    transform().SetPosition(h.position() + Horizontal(h.forward()) * _zOffset + Vector3(0.0f, _yOffset, 0.0f));
}

void DialogDisplay::MakeButtons() {
    const Engine::ObjectTemplate* buttonTemplate = _buttonTemplate.Get();
    Engine::RectTransform* parent = _buttonsParent.Get();
    if (buttonTemplate == nullptr || parent == nullptr) return;
    const std::shared_ptr<Engine::DI::DiContainer> container = _instantiator.lock();
    if (container == nullptr) {
        Engine::Log::Error("The dialog display was not injected: it has no container to make its buttons with.", this);
        return;
    }
    // The press handlers capture this handle rather than a raw pointer, and do nothing when it
    // yields null.
    const Engine::Handle<DialogDisplay> self(this);
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        // The index still advances: "Yes", "", "No" make two buttons, with indexes 0 and 2.
        if (_buttons[i].empty()) continue;
        Engine::SceneObject* made = container->InstantiateTemplate<Engine::ObjectTemplateInstantiator>(
            *buttonTemplate, Engine::TemplatePlacement::Under(&parent->transform()));
        if (made == nullptr) continue;
        UIHoldButton* button = made->GetComponentInChildren<UIHoldButton>(true);
        // Recorded even when no hold button was found, so that DestroyButtons still removes the
        // object.
        _madeButtons.push_back({Engine::Handle<Engine::SceneObject>(made), Engine::Handle<UIHoldButton>(button), static_cast<int>(i)});
        if (Engine::RichText* caption = made->GetComponentInChildren<Engine::RichText>(true)) caption->SetText(_buttons[i]);
        if (button != nullptr)
            button->SubscribePressedEvent(PressedEventHandler::FromLambda(this, [self](UIHoldButton& pressed) {
                if (DialogDisplay* dialog = self.Get()) dialog->OnButtonPressed(pressed);
            }));
    }
}

void DialogDisplay::DestroyButtons() {
    for (const MadeButton& b : _madeButtons)
        if (Engine::SceneObject* made = b.object.Get()) Engine::Object::Destroy(made);
    // Once the list is empty, a late press from an old button matches nothing in OnButtonPressed.
    _madeButtons.clear();
}

void DialogDisplay::OnButtonPressed(UIHoldButton& button) {
    for (const MadeButton& b : _madeButtons)
        if (b.button.Get() == &button) {
            // Answer closes the dialog, which clears _madeButtons and ends the life of b. The
            // index is passed by value, and the loop must return without another step.
            Answer(b.index);
            return;
        }
}

void DialogDisplay::PressButton(int buttonIndex) {
    if (!_isOpen) throw Engine::InvalidOperationException("The dialog is not open: no button can be pressed.");
    // The range tests come first, so the caption is read only for a valid index.
    if (buttonIndex < 0 || static_cast<std::size_t>(buttonIndex) >= _buttons.size() ||
        _buttons[static_cast<std::size_t>(buttonIndex)].empty())
        throw Engine::ArgumentOutOfRangeException("buttonIndex", "The dialog \"" + _title + "\" shows no button " +
                                                                     std::to_string(buttonIndex) + ".");
    Answer(buttonIndex);
}

// Close comes before the event because a handler may call Open; closing afterwards would end that
// new dialog. The index is stored first too, so handlers can already read it.
void DialogDisplay::Answer(int buttonIndex) {
    Close();
    _lastButtonIndexPressed = buttonIndex;
    _closedEvent.Invoke(buttonIndex);
}

// The clamp makes a fade land exactly on 0 or 1, where the loops stop. The value is kept even
// without a group, so the sequences still finish.
void DialogDisplay::SetContentAlpha(float alpha) {
    _contentAlpha = Engine::Mathf::Clamp01(alpha);
    if (Engine::CanvasGroup* group = _contentGroup.Get()) group->SetAlpha(_contentAlpha);
}

void DialogDisplay::SetCanvasEnabled(bool enabled) {
    if (Engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(enabled);
}

// Without a rig manager the flat-screen placement is used.
bool DialogDisplay::InVirtualReality() const {
    const Scene::User::UserRigManager* rigs = Scene::User::UserRigManager::Instance();
    return rigs != nullptr && rigs->VRModeActive();
}

void DialogDisplay::LateUpdate() {
    if (InVirtualReality())
        FollowHead();
    else
        FaceCamera();
    SizeBackground();
}

void DialogDisplay::FollowHead() {
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return;
    const Scene::User::IUserHead* head = _userInfo->Head();
    if (head == nullptr) return;
    const Common::ITransform& h = head->Transform();
    const Common::ITransform& rig = _userInfo->Transform();
    Engine::Transform& panel = transform();
    const Vector3 d = panel.position();
    // Working in the rig's space carries the anchor along when the rig itself moves, instead of
    // letting it lag behind.
    const Vector3 headLocal = Common::TransformUtil::InverseTransformPoint(rig, h.position(), true);

    // The head's move towards the panel is left out, so a lean to press a button does not push it.
    const Vector3 n = Common::TransformUtil::InverseTransformDirection(rig, (d - h.position()).normalized()).normalized();
    // m is how far the head is past the anchor towards the panel. With n = (0, 0, 1) and the head
    // off by (0.1, 0, 0.3), m is 0.3 and the target is off by (0.1, 0, 0) only. A move away gives
    // a negative m and is followed in full.
    const float m = Vector3::Dot(headLocal - _anchor, n);
    const Vector3 target = m > 0.0f ? headLocal - n * m : headLocal;
    // At speed 1, a frame of 0.02 s covers 2% of the gap; the clamp stops a long frame from
    // overshooting the target.
    _anchor += (target - _anchor) * Engine::Mathf::Clamp01(Engine::Time::unscaledDeltaTime() * _headHeightFollowSpeed);
    const Vector3 a = Common::TransformUtil::TransformPoint(rig, _anchor, true);

    // When panel and anchor coincide there is no direction to look along, so the rotation is kept.
    if ((d - a).sqrMagnitude() > 1e-12f) panel.SetRotation(Engine::Quaternion::LookRotation(d - a, Vector3::up()));

    // Kept in its direction while the view turns within the dead zone, else dragged at its edge.
    const Vector3 f = Horizontal(h.forward());
    const Vector3 toAnchor = Horizontal(a - d);
    const float half = _horizontalDeadZoneAngle * 0.5f;
    // The angle is 0 with the panel straight ahead. With a zone of 45 degrees, a head turned 10
    // away leaves the panel in its direction; turned 30, the angle stops at 22.5 and the panel is
    // dragged 7.5 along.
    _horizontalAngle = Engine::Mathf::Clamp(Vector3::SignedAngle(-f, toAnchor, Vector3::up()), -half, half);
    const Vector3 v = Engine::Quaternion::AngleAxis(_horizontalAngle, Vector3::up()) * f;
    const float s = _userInfo->Scale();
    // v has no height, so looking up or down does not lift the panel; only the anchor and _yOffset
    // set its height.
    panel.SetPosition(a + Vector3(v.x * _zOffset * s, _yOffset * s, v.z * _zOffset * s));
}

// Placed afresh from the camera each time, with no anchor, dead zone or offsets. It uses the full
// view direction, so here the panel does follow a look up or down.
void DialogDisplay::FaceCamera() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return;
    const Engine::Transform& eye = camera->transform();
    const float s = _userInfo != nullptr ? _userInfo->Scale() : 1.0f;
    Engine::Transform& panel = transform();
    panel.SetPosition(eye.position() + eye.forward().normalized() * s);
    const Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    const Vector3 lookAt = head != nullptr ? head->Transform().position() : eye.position();
    // The half turn leaves the panel's forward axis pointing away from the viewer, as FollowHead
    // does.
    if ((lookAt - panel.position()).sqrMagnitude() > 1e-12f)
        panel.SetRotation(Engine::Quaternion::LookRotation(lookAt - panel.position(), Vector3::up()) *
                          Engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
}

void DialogDisplay::SizeBackground() {
    // Resizes only when the transition has moved, so a new height or curve shows at its next
    // change. With height 100 and the default linear curve, a transition of 0.25 gives 25.
    if (_currentScaleTransitionTime == _prevScaleTransitionTime) return;
    _prevScaleTransitionTime = _currentScaleTransitionTime;
    if (Engine::RectTransform* background = _background.Get())
        background->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical,
                                              _backgroundHeight * _transitionCurve.Evaluate(_currentScaleTransitionTime));
}

} // namespace Verrin::UI
