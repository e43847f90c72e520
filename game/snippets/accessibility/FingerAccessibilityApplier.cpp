/*
 * Rewrites tracked hand joints in place so that missing fingers move with a finger the player has.
 * Enabling adds the component to the injected tracking as a modifier, and disabling takes it out
 * again. Modify picks its hand's table from FingerAccessibilityMenu, then Resolve walks that table
 * recursively, so a source finger is normally finished before Copy reads it. The _fingerStates
 * array is the scratch state that steers this walk.
 */
#include "game/snippets/accessibility/FingerAccessibilityApplier.h"

#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "game/snippets/accessibility/FingerAccessibilityMenu.h"

namespace Snippets {

using Engine::Quaternion;
using Verrin::Input::HandJoints;

namespace {
void RegisterCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<FingerAccessibilityApplier>(
                                        &FingerAccessibilityApplier::CopyFields),
                                    true);
    (void)registered;
}
} // namespace

FingerAccessibilityApplier::FingerAccessibilityApplier() { RegisterCopy(); }

void FingerAccessibilityApplier::CopyFields(const FingerAccessibilityApplier& from, FingerAccessibilityApplier& to) {
    to._hand = from._hand;
}

void FingerAccessibilityApplier::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_hand);
    in(_handTrackingInput);
}

void FingerAccessibilityApplier::OnEnable() {
    // Null when the injected tracking takes no modifiers; the component is then enabled but
    // corrects nothing.
    _modifiedInput = std::dynamic_pointer_cast<Verrin::Input::IModifiableHandTrackingInput>(_handTrackingInput);
    if (_modifiedInput) _modifiedInput->AddModifier(*this, ModifierOrder);
}

void FingerAccessibilityApplier::OnDisable() {
    if (_modifiedInput) _modifiedInput->RemoveModifier(*this);
    _modifiedInput.reset();
}

void FingerAccessibilityApplier::Modify(Verrin::Common::Hand hand, Verrin::Input::HandTrackingData& data) {
    if (hand != _hand) return;
    const auto& fallbacks = hand == Verrin::Common::Hand::Left ? FingerAccessibilityMenu::LeftFingerFallbacks()
                                                               : FingerAccessibilityMenu::RightFingerFallbacks();
    // The states outlive the call, so without this reset Resolve would return at once from the
    // second call on.
    _fingerStates.fill(FingerState::NotResolved);
    HandJoints& joints = data.Joints();
    for (int finger = 0; finger < static_cast<int>(_fingerStates.size()); ++finger) Resolve(finger, fallbacks, joints);
}

void FingerAccessibilityApplier::Resolve(int finger, const std::array<int, 5>& fallbacks, HandJoints& joints) {
    FingerState& state = _fingerStates[static_cast<std::size_t>(finger)];
    if (state != FingerState::NotResolved) return;
    state = FingerState::Resolving;
    const int source = fallbacks[static_cast<std::size_t>(finger)];
    if (source >= 0 && source < static_cast<int>(_fingerStates.size()) && source != finger) {
        // A source still Resolving means a loop, so it is copied as it stands. With {-1, 2, 3, 4,
        // 3} the walk goes 1, 2, 3, 4; finger 4 copies 3 as tracked, then 3, 2 and 1 copy back
        // along the chain.
        if (_fingerStates[static_cast<std::size_t>(source)] == FingerState::NotResolved) Resolve(source, fallbacks, joints);
        Copy(source, finger, joints);
    }
    state = FingerState::Resolved;
}

void FingerAccessibilityApplier::Copy(int source, int destination, HandJoints& joints) {
    const int s = _rootBoneIds[static_cast<std::size_t>(source)];
    const int d = _rootBoneIds[static_cast<std::size_t>(destination)];
    Quaternion bend[3];
    // Offsets are taken before any write, because the second loop moves the joints they are
    // measured from. Index from middle reads bends from joints 10 to 13 and writes 6 to 9.
    Engine::Pose next[3];
    for (int k = 0; k < 3; ++k) {
        bend[k] = Quaternion::Inverse(joints[s + k - 1].Pose.rotation) * joints[s + k].Pose.rotation;
        const Engine::Pose& joint = joints[d + k].Pose;
        const Engine::Pose& child = joints[d + k + 1].Pose;
        const Quaternion inverse = Quaternion::Inverse(joint.rotation);
        next[k] = Engine::Pose(inverse * (child.position - joint.position), inverse * child.rotation);
    }
    for (int k = 0; k < 3; ++k) {
        Engine::Pose& joint = joints[d + k].Pose;
        joint.rotation = joints[d + k - 1].Pose.rotation * bend[k];
        // For k 0 and 1 the next pass replaces this rotation with a bend; only the last joint, d +
        // 3, keeps its own.
        joints[d + k + 1].Pose = Engine::Pose(joint.position + joint.rotation * next[k].position,
                                              joint.rotation * next[k].rotation);
    }
}

} // namespace Snippets
