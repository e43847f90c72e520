/*
 * Describes the stored fields of the headset-related components by name, pairing a getter with a
 * setter for each field. Registration goes through RegisterOnce under one key, so repeated calls
 * to RegisterInputFieldTables are harmless.
 */
#include "engine/input/InputFieldTables.h"

#include "engine/input/HeadsetCameraRig.h"
#include "engine/input/HeadsetPassthrough.h"
#include "engine/input/TrackedPoseDriver.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

void RegisterInputFieldTables() {
    FieldTables::RegisterOnce("Engine.Input", [] {
        using R = HeadsetCameraRig;
        // SetAnchors takes all four transforms at once, so each setter replaces its own argument
        // and passes the rig's current values for the other three. Fields can therefore be applied
        // one after another in any order without losing those set before.
        FieldTableBuilder<R>("Engine.HeadsetCameraRig")
            .Field("trackingSpace", &R::trackingSpace,
                   [](R& r, Transform* t) { r.SetAnchors(t, r.centerEyeAnchor(), r.leftHandAnchor(), r.rightHandAnchor()); })
            .Field("centerEyeAnchor", &R::centerEyeAnchor,
                   [](R& r, Transform* t) { r.SetAnchors(r.trackingSpace(), t, r.leftHandAnchor(), r.rightHandAnchor()); })
            .Field("leftHandAnchor", &R::leftHandAnchor,
                   [](R& r, Transform* t) { r.SetAnchors(r.trackingSpace(), r.centerEyeAnchor(), t, r.rightHandAnchor()); })
            .Field("rightHandAnchor", &R::rightHandAnchor,
                   [](R& r, Transform* t) { r.SetAnchors(r.trackingSpace(), r.centerEyeAnchor(), r.leftHandAnchor(), t); })
            .Register();
        using D = TrackedPoseDriver;
        // The strings are the stored spellings of the pose source. Six nodes are listed;
        // GameController, TrackingReference and HardwareTracker have no name in this table.
        FieldTableBuilder<D>("Engine.TrackedPoseDriver")
            .Field("poseSource", &D::poseSource, &D::SetPoseSource,
                   Codecs::Enum<XRNode>({{"LeftEye", XRNode::LeftEye}, {"RightEye", XRNode::RightEye},
                                         {"CenterEye", XRNode::CenterEye}, {"Head", XRNode::Head},
                                         {"LeftHand", XRNode::LeftHand}, {"RightHand", XRNode::RightHand}}))
            .Field("poseProviderComponent", &D::poseProviderComponent, &D::SetPoseProviderComponent)
            .Register();
        // Registered under its name without any fields.
        FieldTableBuilder<PassthroughLayer>("Engine.PassthroughLayer").Register();
        FieldTableBuilder<HeadsetSceneManager>("Engine.HeadsetSceneManager")
            .Field("planePrefab", &HeadsetSceneManager::planePrefab, &HeadsetSceneManager::SetPlanePrefab)
            .Register();
        FieldTableBuilder<ScenePlane>("Engine.ScenePlane")
            .Field("dimensions", &ScenePlane::Dimensions, &ScenePlane::SetDimensions)
            .Register();
    });
}

} // namespace Engine
