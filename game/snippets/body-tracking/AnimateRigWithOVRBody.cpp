/*
 * Binds scene transforms to joint indices by name once, then writes tracked poses to them each
 * frame. Awake walks the hierarchy below this object and fills _bones with pairs of handle and
 * joint id; Update works from that list alone, so a child added or renamed after Awake is not
 * picked up. Joint poses are written as world poses while the root stands unparented at the
 * origin, which makes them poses relative to the root once it is attached again.
 */
#include "game/snippets/body-tracking/AnimateRigWithOVRBody.h"

#include "engine/scene/SceneObject.h"
#include "packages/input-headset/ConvertOVRInputSources.h"

namespace Snippets {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

// A name's position is the joint id that indexes jointLocations, so the order is binding: "Chest"
// has to stay at 5 and "RightHandWrist" at 45 to agree with ChestId and FirstCorrectedHandId.
const std::array<std::string_view, 70> AnimateRigWithOVRBody::_bodyNames = {
    "Root", "Hips", "SpineLower", "SpineMiddle", "SpineUpper", "Chest", "Neck", "Head",
    "LeftShoulder", "LeftScapula", "LeftArmUpper", "LeftArmLower", "LeftHandWristTwist",
    "RightShoulder", "RightScapula", "RightArmUpper", "RightArmLower", "RightHandWristTwist",
    "LeftHandPalm", "LeftHandWrist", "LeftHandThumbMetacarpal", "LeftHandThumbProximal", "LeftHandThumbDistal",
    "LeftHandThumbTip", "LeftHandIndexMetacarpal", "LeftHandIndexProximal", "LeftHandIndexIntermediate",
    "LeftHandIndexDistal", "LeftHandIndexTip", "LeftHandMiddleMetacarpal", "LeftHandMiddleProximal",
    "LeftHandMiddleIntermediate", "LeftHandMiddleDistal", "LeftHandMiddleTip", "LeftHandRingMetacarpal",
    "LeftHandRingProximal", "LeftHandRingIntermediate", "LeftHandRingDistal", "LeftHandRingTip",
    "LeftHandLittleMetacarpal", "LeftHandLittleProximal", "LeftHandLittleIntermediate", "LeftHandLittleDistal",
    "LeftHandLittleTip", "RightHandPalm", "RightHandWrist", "RightHandThumbMetacarpal", "RightHandThumbProximal",
    "RightHandThumbDistal", "RightHandThumbTip", "RightHandIndexMetacarpal", "RightHandIndexProximal",
    "RightHandIndexIntermediate", "RightHandIndexDistal", "RightHandIndexTip", "RightHandMiddleMetacarpal",
    "RightHandMiddleProximal", "RightHandMiddleIntermediate", "RightHandMiddleDistal", "RightHandMiddleTip",
    "RightHandRingMetacarpal", "RightHandRingProximal", "RightHandRingIntermediate", "RightHandRingDistal",
    "RightHandRingTip", "RightHandLittleMetacarpal", "RightHandLittleProximal", "RightHandLittleIntermediate",
    "RightHandLittleDistal", "RightHandLittleTip",
};

const Quaternion AnimateRigWithOVRBody::_correctiveChestRotation = Quaternion::Euler(-90, 180, 0);
const Quaternion AnimateRigWithOVRBody::_correctiveHandRotation = Quaternion::Euler(-90, 0, 0);

void AnimateRigWithOVRBody::Awake() { MapDescendants(transform()); }

// Goes depth first and adds a child before its own descendants. Update depends on that order:
// turning a bone also turns everything below it, so a descendant's world rotation has to be
// written after its ancestor's. The root itself is not matched, and two children with the same
// name are both mapped.
void AnimateRigWithOVRBody::MapDescendants(Transform& parent) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        Transform& child = parent.GetChild(i);
        const std::string& name = child.sceneObject().name();
        for (std::size_t id = 0; id < _bodyNames.size(); ++id) {
            if (_bodyNames[id] != name) continue;
            _bones.emplace_back(&child, static_cast<int32_t>(id));
            break;
        }
        // Recurses below unmatched children too, so helper transforms may sit between named bones.
        MapDescendants(child);
    }
}

void AnimateRigWithOVRBody::Update() {
    Transform& self = transform();
    Transform* const parent = self.parent();
    const Vector3 localScale = self.localScale();
    const std::size_t siblingIndex = self.GetSiblingIndex();
    self.SetParent(nullptr, true);
    self.SetPositionAndRotation(Vector3::zero(), Quaternion::identity());

    if (const Engine::HeadsetBodyState* state = _body ? _body->bodyState() : nullptr) {
        for (const auto& [bone, id] : _bones) {
            // A shorter joint list is allowed: with 18 entries, id 45 is skipped and id 5 is
            // applied.
            if (bone.IsNull() || static_cast<std::size_t>(id) >= state->jointLocations.size()) continue;
            const Engine::BodyJointLocation& location = state->jointLocations[static_cast<std::size_t>(id)];
            const Engine::Pose joint = Verrin::Input::ConvertOVRInputSources::ToPose(location.pose, false);
            Quaternion q = joint.rotation;
            // Multiplying on the right applies the correction in the joint's own axes, before the
            // tracked rotation.
            if (id == ChestId) q = q * _correctiveChestRotation;
            if (id >= FirstCorrectedHandId) q = q * _correctiveHandRotation;
            if (id == ChestId) bone->SetPosition(joint.position);
            bone->SetRotation(q);
        }
    }

    self.SetParent(parent, false);
    self.SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
    // Detaching turned the scale into a world scale and moved the rig to the end of its siblings; give
    // back its own.
    self.SetLocalScale(localScale);
    self.SetSiblingIndex(siblingIndex);
}

} // namespace Snippets
