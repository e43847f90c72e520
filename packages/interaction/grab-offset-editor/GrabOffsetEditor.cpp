/*
 * Lets a user adjust the grab offset asset of a held object with the other hand. Grab events keep
 * a list of holding hands with their editable offsets; a button press on a hand that holds nothing
 * starts an edit of the newest entry, and LateUpdate then carries that hand's movement into the
 * asset. The edit ends when both buttons are up, when the free hand grabs, when the holder lets go
 * or when an object involved is gone. On ending, the object's x scale is stored and the values are
 * logged.
 */
#include "packages/interaction/grab-offset-editor/GrabOffsetEditor.h"

#include "engine/core/Log.h"
#include "engine/di/BindingId.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/text/FormatInvariant.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/common/types/Hand.h"
#include "packages/interaction/attributes/AttributesExtensions.h"
#include "packages/interaction/contracts/InputActions.h"

namespace Verrin::Interaction::GrabOffset {

using Engine::Quaternion;
using Engine::Vector3;
using Handlers::UserGrabHandler;
using Common::TransformUtil;

namespace {

// Reflects a rotation across the plane x = 0: a turn about x is kept, turns about y and z are
// reversed. The result is {x, -y, -z, w} with all signs flipped, which is the same rotation.
// Applying it twice returns q, so it converts both to and from the mirrored hand.
Quaternion Mirrored(Quaternion q) { return {-q.x, q.y, q.z, -q.w}; }

using ChangeHandler = Input::BooleanInputChangeHandler;
using GrabHandler = Handlers::GrabEventHandler;

} // namespace

// Actions and hands are optional, so each later use tests for null. The enum values tell apart
// members of the same type.
void GrabOffsetEditor::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_positionAction, Engine::DI::BindingId(InputActions::GrabOffsetPosition));
    in.Optional(_rotationAction, Engine::DI::BindingId(InputActions::GrabOffsetRotation));
    in.Optional(_leftGrabHandler, Engine::DI::BindingId(Common::Hand::Left));
    in.Optional(_rightGrabHandler, Engine::DI::BindingId(Common::Hand::Right));
}

// Must run before OnEnable, which subscribes through these handles.
void GrabOffsetEditor::Awake() {
    _grabHandlers[0] = _leftGrabHandler.get();
    _grabHandlers[1] = _rightGrabHandler.get();
}

void GrabOffsetEditor::OnEnable() {
    // Remembers what was subscribed to, so OnDisable removes the listeners from the same objects
    // even if the injected members have changed since.
    _subscribedPositionAction = _positionAction;
    _subscribedRotationAction = _rotationAction;
    if (_subscribedPositionAction)
        _subscribedPositionAction->AddListenerOnChange(ChangeHandler::From<&GrabOffsetEditor::OnPositionChanged>(this),
                                                       Input::InputSource::Any);
    if (_subscribedRotationAction)
        _subscribedRotationAction->AddListenerOnChange(ChangeHandler::From<&GrabOffsetEditor::OnRotationChanged>(this),
                                                       Input::InputSource::Any);
    _subscribedHands.clear();
    for (const HandHandle& hand : _grabHandlers) {
        UserGrabHandler* handler = hand.Get();
        if (handler == nullptr) continue;
        handler->StartGrabEvent.Add(GrabHandler::From<&GrabOffsetEditor::OnStartGrab>(this));
        handler->StopGrabEvent.Add(GrabHandler::From<&GrabOffsetEditor::OnStopGrab>(this));
        _subscribedHands.push_back(hand);
    }
}

void GrabOffsetEditor::OnDisable() {
    for (const HandHandle& hand : _subscribedHands) {
        UserGrabHandler* handler = hand.Get();
        if (handler == nullptr) continue;
        handler->StartGrabEvent.Remove(GrabHandler::From<&GrabOffsetEditor::OnStartGrab>(this));
        handler->StopGrabEvent.Remove(GrabHandler::From<&GrabOffsetEditor::OnStopGrab>(this));
    }
    _subscribedHands.clear();
    if (_subscribedPositionAction)
        _subscribedPositionAction->RemoveListenerOnChange(
            ChangeHandler::From<&GrabOffsetEditor::OnPositionChanged>(this), Input::InputSource::Any);
    if (_subscribedRotationAction)
        _subscribedRotationAction->RemoveListenerOnChange(
            ChangeHandler::From<&GrabOffsetEditor::OnRotationChanged>(this), Input::InputSource::Any);
    _subscribedPositionAction.reset();
    _subscribedRotationAction.reset();
}

void GrabOffsetEditor::Forget(UserGrabHandler* hand) {
    std::erase_if(_grabbedObjects, [hand](const auto& entry) { return entry.first.Get() == hand; });
}

void GrabOffsetEditor::OnStartGrab(Handlers::IGrabHandler& grabHandler, Interactables::IGrabbable& grabbable) {
    auto* hand = dynamic_cast<UserGrabHandler*>(&grabHandler);
    if (hand == nullptr) return;
    Attributes::AttributeSequence<Attributes::IGrabOffsetAttribute> attributes;
    if (!Attributes::TryGetAttributes<Attributes::IGrabOffsetAttribute>(grabbable, attributes)) return;
    Attributes::GrabOffsetAttribute* editable = nullptr;
    for (Attributes::IGrabOffsetAttribute* attribute : attributes) {
        // Types must be identical here; fallback scoring plays no part, so an offset the hand
        // would merely fall back to is not picked for editing.
        if (attribute->GrabOffsetType() != hand->GrabOffsetType()) continue;
        auto* component = dynamic_cast<Attributes::GrabOffsetAttribute*>(attribute);
        if (component == nullptr || component->GrabOffsetSO() == nullptr) continue;
        editable = component;
        break;
    }
    if (editable == nullptr) return;
    // Keeps one entry per hand: a new grab by a listed hand replaces its offset.
    for (auto& entry : _grabbedObjects) {
        if (entry.first.Get() == hand) {
            entry.second = editable;
            return;
        }
    }
    _grabbedObjects.emplace_back(hand, editable);
}

void GrabOffsetEditor::OnStopGrab(Handlers::IGrabHandler& grabHandler, Interactables::IGrabbable& grabbable) {
    auto* hand = dynamic_cast<UserGrabHandler*>(&grabHandler);
    if (hand == nullptr) return;
    // Passes the released object along so that its scale can still be stored.
    if (_isEditing && hand == _currentGrabHandler.Get()) StopEditing(&grabbable);
    Forget(hand);
}

// Sets the caller's button flag. During an edit only the free hand's source counts, for presses
// and releases alike, so a second button can join the running edit. Otherwise a release is ignored
// and a press tries to start an edit.
void GrabOffsetEditor::OnButtonChanged(bool& state, Input::InputSource source, bool pressed) {
    if (_isEditing) {
        UserGrabHandler* free = _manipulationGrabHandler.Get();
        if (free == nullptr || source != free->InputSource) return;
        state = pressed;
        return;
    }
    if (!pressed) return;
    UserGrabHandler* free = nullptr;
    for (const HandHandle& hand : _grabHandlers) {
        UserGrabHandler* handler = hand.Get();
        if (handler != nullptr && handler->InputSource == source) {
            free = handler;
            break;
        }
    }
    // The pressing hand must hold nothing, so a holder cannot edit its own offset.
    if (free == nullptr || free->IsGrabbing() || _grabbedObjects.empty()) return;
    auto& [holdingHandle, attributeHandle] = _grabbedObjects.back();
    UserGrabHandler* holding = holdingHandle.Get();
    Attributes::GrabOffsetAttribute* attribute = attributeHandle.Get();
    if (holding == nullptr || attribute == nullptr) return;
    StartEditing(*holding, *free, *attribute);
    // Set only once the edit has started; with both flags false the next LateUpdate would end it
    // at once.
    state = true;
}

bool GrabOffsetEditor::IsMirrored(UserGrabHandler& hand) { return hand.Transform().scale().x < 0.0f; }

// Gives the stored offset as it applies to this hand: for a mirrored hand the rotation is
// reflected, while the position stays as stored.
Common::TransformStruct GrabOffsetEditor::HandOffset(UserGrabHandler& holding,
                                                     const Attributes::GrabOffsetAttribute& attribute) const {
    Common::TransformStruct offset = attribute.GrabOffset();
    if (IsMirrored(holding)) offset.SetLocalRotation(Mirrored(offset.localRotation()));
    return offset;
}

// Expresses the offset's current pose in the free hand's space, so that it can later be carried
// along as if fixed to that hand.
void GrabOffsetEditor::ComputeManipulateTransform(UserGrabHandler& holding, UserGrabHandler& free,
                                                  const Attributes::GrabOffsetAttribute& attribute) {
    const Common::TransformStruct world = TransformUtil::LocalToWorld(holding.Transform(), HandOffset(holding, attribute));
    _manipulateTransform = TransformUtil::WorldToLocal(free.Transform(), world);
}

void GrabOffsetEditor::StartEditing(UserGrabHandler& holding, UserGrabHandler& free,
                                    Attributes::GrabOffsetAttribute& attribute) {
    _currentGrabHandler = &holding;
    _manipulationGrabHandler = &free;
    _currentGrabOffset = &attribute;
    _isEditing = true;

    const Common::TransformStruct world = TransformUtil::LocalToWorld(holding.Transform(), HandOffset(holding, attribute));
    _manipulateTransform = TransformUtil::WorldToLocal(free.Transform(), world);
    // Taken now so that the first LateUpdate measures movement from the start of this edit.
    _prevPos = free.Transform().position();
    const float distance = Vector3::Distance(_prevPos, world.position());
    // A nearer hand moves the offset faster: at the near end of the distance range InverseLerp
    // gives 0, so Lerp is asked for 1; at the far end it is asked for 0. The factor is then kept
    // for the whole edit.
    _slowdownMultiplier = Common::Lerp(_slowdownRange, 1.0f - Common::InverseLerp(_distanceRange, distance));
}

void GrabOffsetEditor::StopEditing(Interactables::IGrabbable* editedObject) {
    if (Attributes::GrabOffsetAttribute* attribute = _currentGrabOffset.Get()) {
        if (GrabOffsetSO* asset = attribute->GrabOffsetSO()) {
            if (editedObject != nullptr) {
                const float scale = editedObject->Transform().scale().x;
                // SetScale throws for zero or a negative value, so such a scale is only reported
                // and the edit still ends normally.
                if (scale > 0.0f)
                    asset->SetScale(scale);
                else
                    Engine::Log::Warning("Grab offset kept its scale: the edited object's x scale is not positive.",
                                         asset);
            }
            LogGrabOffset(*asset);
        }
    }
    _currentGrabHandler = nullptr;
    _currentGrabOffset = nullptr;
    _manipulationGrabHandler = nullptr;
    _isEditing = false;
}

void GrabOffsetEditor::LateUpdate() {
    if (!_isEditing) return;
    UserGrabHandler* holding = _currentGrabHandler.Get();
    UserGrabHandler* free = _manipulationGrabHandler.Get();
    Attributes::GrabOffsetAttribute* attribute = _currentGrabOffset.Get();
    // The holder is tested again before Grabbed(), because it may be the object that is gone.
    if (holding == nullptr || free == nullptr || attribute == nullptr || free->IsGrabbing() ||
        (!_positionState && !_rotationState)) {
        StopEditing(holding != nullptr ? holding->Grabbed() : nullptr);
        return;
    }
    GrabOffsetSO* asset = attribute->GrabOffsetSO();
    if (asset == nullptr) {
        StopEditing(holding->Grabbed());
        return;
    }

    // Only the position of this pose is used below, so the rotation is not mirrored as HandOffset
    // does.
    Common::TransformStruct world = TransformUtil::LocalToWorld(holding->Transform(), attribute->GrabOffset());
    if (_positionState) {
        const Vector3 handPosition = free->Transform().position();
        // With a multiplier of 0.5, a hand movement of 0.02 shifts the offset by 0.01.
        world.SetPosition(world.position() + (handPosition - _prevPos) * _slowdownMultiplier);
        const Common::TransformStruct local = TransformUtil::WorldToLocal(holding->Transform(), world);
        asset->SetPosition(local.position());
        _prevPos = handPosition;
    }
    if (_rotationState) {
        // The pose the offset would have if it had followed the free hand completely.
        const Common::TransformStruct target = TransformUtil::LocalToWorld(free->Transform(), _manipulateTransform);
        Common::TransformStruct local = TransformUtil::WorldToLocal(holding->Transform(), target);
        // The asset holds the unmirrored rotation, so a mirrored hand's result is reflected back
        // before it is stored.
        if (IsMirrored(*holding)) local.SetLocalRotation(Mirrored(local.localRotation()));
        const float t = Engine::Mathf::Clamp01(_slowdownMultiplier * ROTATION_SLOWDOWN_MULTIPLIER);
        asset->SetRotation(Quaternion::Lerp(asset->Rotation(), local.localRotation(), t));
        // Anchors the pose to the hand again after the partial turn. Without this the remaining
        // part would be applied in later frames, and the offset would go on turning while the hand
        // is still.
        ComputeManipulateTransform(*holding, *free, *attribute);
    }
}

// Writes the position as x, y, z and the rotation as x, y, z, w, each in braces. Invariant
// formatting keeps the decimal point in every locale, so it cannot be confused with the separating
// commas. The scale is not included.
std::string GrabOffsetEditor::FormatGrabOffset(const GrabOffsetSO& asset) {
    const std::string rule(20, '=');
    const Vector3 p = asset.Position();
    const Quaternion r = asset.Rotation();
    using Engine::FormatInvariant;
    std::string text;
    text += rule + "\n";
    text += "Values for " + asset.name() + " (GrabOffsetSO)\n";
    text += "{" + FormatInvariant(p.x) + ", " + FormatInvariant(p.y) + ", " + FormatInvariant(p.z) + "}\n";
    text += "{" + FormatInvariant(r.x) + ", " + FormatInvariant(r.y) + ", " + FormatInvariant(r.z) + ", " +
            FormatInvariant(r.w) + "}\n";
    text += rule + "\n";
    return text;
}

void GrabOffsetEditor::LogGrabOffset(const GrabOffsetSO& asset) { Engine::Log::Info(FormatGrabOffset(asset)); }

} // namespace Verrin::Interaction::GrabOffset
