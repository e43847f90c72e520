#include "engine/input/InputFieldTables.h"

#include "engine/input/HeadsetCameraRig.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

void RegisterInputFieldTables() {
    FieldTables::RegisterOnce("Engine.Input", [] {
        using R = HeadsetCameraRig;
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
    });
}

} // namespace Engine
