/*
 * Registers the recorder's type under a fixed name, with no fields added to its table, behind a
 * named guard against repeated registration.
 */
#include "packages/gestures/recording/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/gestures/recording/RuntimeBehaviorRecorder.h"

namespace Verrin::Gestures {

void RegisterGesturesRecordingFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Gestures.Recording", [] {
        Engine::FieldTableBuilder<RuntimeBehaviorRecorder>("Verrin.Gestures.RuntimeBehaviorRecorder", "Verrin.Gestures").Register();
    });
}

} // namespace Verrin::Gestures
