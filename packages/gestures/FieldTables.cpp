#include "packages/gestures/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/gestures/UserFingerCurlsFrameRecorder.h"
#include "packages/gestures/UserHandTrackingFrameRecorder.h"

namespace Verrin::Gestures {

void RegisterGesturesFieldTables() {
    // Both take everything from the container: no field is set in the editor.
    Engine::FieldTables::RegisterOnce("Verrin.Gestures", [] {
        Engine::FieldTableBuilder<UserFingerCurlsFrameRecorder>("Verrin.Gestures.UserFingerCurlsFrameRecorder", "Verrin.Gestures")
            .Register();
        Engine::FieldTableBuilder<UserHandTrackingFrameRecorder>("Verrin.Gestures.UserHandTrackingFrameRecorder", "Verrin.Gestures")
            .Register();
    });
}

} // namespace Verrin::Gestures
