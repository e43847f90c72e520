/*
 * Builds output variables from the variables wired to a node, and turns hand shape references into
 * JSON and back. DeclarePorts ties port names to members; Process then fills the output member
 * with a variable that holds what it needs itself, not a pointer to the node. Values are computed
 * later, when that variable is evaluated for a frame. Rewiring an input or changing a field
 * therefore takes effect at the next Process.
 */
#include "packages/gestures/nodes/ValueNodes.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/gestures/variables/transforms/PoseVariable.h"

namespace Verrin::Gestures {

using Detail::Input;
using Engine::Vector3;
using Engine::Graphs::PortTable;

void PlaneVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Position", &PlaneVariableNode::Position).Input("Normal", &PlaneVariableNode::Normal).Output("Plane", &PlaneVariableNode::Plane);
}
void PlaneVariableNode::Process() {
    // The init captures copy the input pointers, so the variable keeps working on these inputs
    // even if the node's members are reassigned later.
    Plane = Variable::Create([position = Position, normal = Normal](const UserFrame& frame) {
        // Read into a local first because Plane takes the normal before the point and C++ leaves
        // the evaluation order of arguments open; this fixes Position before Normal.
        const Vector3 point = Input(position).GetValue(frame);
        // The engine's plane normalises its normal, to zero at a length of 0.00001 or less.
        return Engine::Plane(Input(normal).GetValue(frame), point);
    });
}

void PoseVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Position", &PoseVariableNode::Position).Input("Rotation", &PoseVariableNode::Rotation).Output("Pose", &PoseVariableNode::Pose);
}
void PoseVariableNode::Process() { Pose = std::make_shared<PoseVariable>(Position, Rotation); }

void RayVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("Position", &RayVariableNode::Position).Input("Direction", &RayVariableNode::Direction).Output("Ray", &RayVariableNode::Ray);
}
void RayVariableNode::Process() {
    Ray = Variable::Create([position = Position, direction = Direction](const UserFrame& frame) {
        // The named local makes Position's read come before Direction's, as in the plane node.
        const Common::Position origin = Input(position).GetValue(frame);
        return Common::RayData(origin, Input(direction).GetValue(frame));
    });
}

void HandGestureResemblanceVariableNode::DeclarePorts(PortTable& ports) {
    ports.Input("FingerCurls", &HandGestureResemblanceVariableNode::FingerCurls, {.displayName = "Finger Curls"})
        .Output("Resemblance", &HandGestureResemblanceVariableNode::Resemblance);
    ports.Field("HandGesture", &HandGestureResemblanceVariableNode::HandGesture);
}
void HandGestureResemblanceVariableNode::Process() {
    // Recorded now because at evaluation Get() returns null both for a shape that was never set
    // and for one destroyed since; this flag picks the right message.
    const bool set = static_cast<bool>(HandGesture);
    // Input::FingerCurls still names the namespace although Input alone is the helper function
    // used above: lookup of a name before :: ignores functions.
    Resemblance = ExtractVariableExtensions::Extract(
        FingerCurls, [gesture = HandGesture, set](const Input::FingerCurls& curls) {
            const HandGestureSO* shape = gesture.Get();
            if (shape == nullptr)
                throw Engine::NullReferenceException(set ? "The hand shape of a hand gesture resemblance node has been destroyed."
                                                         : "A hand gesture resemblance node has no hand shape.");
            return shape->Resemblance(curls);
        });
}

void IsDetectedVariableNode::DeclarePorts(PortTable& ports) {
    ports.Output("IsDetected", &IsDetectedVariableNode::IsDetected, {.displayName = "Is Detected"});
}
void IsDetectedVariableNode::Process() {
    // The dynamic_cast gives null when the graph is of another class. Capturing a handle instead
    // of the raw pointer lets the lambda notice that the graph has been destroyed.
    IsDetected = Variable::Create([owner = Engine::Handle<BehaviorGraphAsset>(dynamic_cast<BehaviorGraphAsset*>(graph()))](
                                      const UserFrame&) {
        const BehaviorGraphAsset* asset = owner.Get();
        return asset != nullptr && asset->WasLastDetected() ? 1.0f : 0.0f;
    });
}

// nlohmann::json finds this pair by argument-dependent lookup through the handle's template
// argument, so both belong in HandGestureSO's namespace. An unset handle and one whose shape was
// destroyed are both written as null.
void to_json(nlohmann::json& json, const Engine::Handle<HandGestureSO>& gesture) {
    const HandGestureSO* shape = gesture.Get();
    if (shape == nullptr) {
        json = nullptr;
        return;
    }
    std::string key = Common::AssetRegistry::KeyOf(shape);
    // Fails the save rather than writing an empty key that could not lead back to this shape.
    if (key.empty())
        throw Engine::InvalidOperationException("The hand shape '" + shape->name() +
                                                "' is not a registered asset, so a graph cannot store it.");
    json = std::move(key);
}

// The handle is assigned only on success or for null, so a throw leaves its previous value in
// place.
void from_json(const nlohmann::json& json, Engine::Handle<HandGestureSO>& gesture) {
    if (json.is_null()) {
        gesture = nullptr;
        return;
    }
    if (!json.is_string()) throw Engine::InvalidCastException("A hand shape is stored as its asset's name, not " + json.dump() + ".");
    const std::string key = json.get<std::string>();
    HandGestureSO* shape = Common::AssetRegistry::Find<HandGestureSO>(key);
    if (shape == nullptr) throw Engine::KeyNotFoundException("No hand shape asset named '" + key + "' is loaded.");
    gesture = shape;
}

} // namespace Verrin::Gestures
