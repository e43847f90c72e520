/*
 * Holds the player's mode choices and repairs them after loading. The setters store and then
 * notify, whereas Reset and the repair write the fields without raising an event.
 * OnAfterDeserialize needs the loaded fields in place and turns old or unusable numbers into modes
 * that can be played.
 */
#include "packages/locomotion/LocomotionSaveData.h"

#include <string>

#include "engine/core/Log.h"

namespace Verrin::Locomotion {

void LocomotionSaveData::Reset() {
    _smoothRotation = false;
    _currentLocomotion = LocomotionName::Telepath;
    // For hands, None is a valid choice: the manager then follows the controller mode.
    _currentHandLocomotion = LocomotionName::None;
}

void LocomotionSaveData::SerializeFields(Saving::SaveFields& fields) {
    fields("_currentLocomotion", _currentLocomotion);
    fields("_currentHandLocomotion", _currentHandLocomotion);
    fields("_smoothRotation", _smoothRotation);
}

// Stored before the event, because LocomotionManager ignores the argument and reads the record
// again.
void LocomotionSaveData::SetCurrentLocomotion(LocomotionName value) {
    _currentLocomotion = value;
    LocomotionChangedEvent.Invoke(value);
}

void LocomotionSaveData::SetCurrentHandLocomotion(LocomotionName value) {
    _currentHandLocomotion = value;
    HandLocomotionChangedEvent.Invoke(value);
}

void LocomotionSaveData::OnAfterDeserialize(int32_t version) {
    LocomotionName& mode = _currentLocomotion;
    // Must come before the checks below, which assume today's numbers. An old 5 becomes
    // SmoothMovementController here and SmoothMovementHead further down; an old 7 ends as
    // Telepath. 0 and 1 keep their meaning, and the hand mode is not renumbered.
    if (version == 0) {
        // The first layout numbered its modes differently.
        switch (static_cast<int32_t>(mode)) {
        case 2:
        case 3: mode = LocomotionName::Telepath; break;
        case 4: mode = LocomotionName::Teleport; break;
        case 5: mode = LocomotionName::SmoothMovementController; break;
        case 6: mode = LocomotionName::SmoothMovementHead; break;
        case 7: mode = LocomotionName::None; break;
        default: break;
        }
    }
    // Controller steering is no longer offered, and controller play always needs a mode.
    if (mode == LocomotionName::SmoothMovementController) mode = LocomotionName::SmoothMovementHead;
    if (mode == LocomotionName::None) mode = LocomotionName::Telepath;
    // Catches what the steps above left alone, such as 9 or a negative number.
    if (!IsDefined(mode)) {
        Engine::Log::Warning("The saved locomotion " + std::to_string(static_cast<int32_t>(mode)) +
                             " names no mode; using Telepath.");
        mode = LocomotionName::Telepath;
    }
    // A hand mode that names nothing would switch every mode off while hands are tracked.
    if (!IsDefined(_currentHandLocomotion)) {
        Engine::Log::Warning("The saved hand-tracking locomotion " +
                             std::to_string(static_cast<int32_t>(_currentHandLocomotion)) +
                             " names no mode; using the controller mode.");
        _currentHandLocomotion = LocomotionName::None;
    }
}

} // namespace Verrin::Locomotion
