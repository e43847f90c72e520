#pragma once
// The field table of the body-motion recorder (RuntimeBehaviorRecorder). Guarded; main thread, at start-up.
namespace Verrin::Gestures {
void RegisterGesturesRecordingFieldTables();
}
