#pragma once
// The field tables of the body-history recorders a player rig carries (UserFingerCurlsFrameRecorder,
// UserHandTrackingFrameRecorder). Guarded; main thread, at start-up.
namespace Verrin::Gestures {
void RegisterGesturesFieldTables();
}
