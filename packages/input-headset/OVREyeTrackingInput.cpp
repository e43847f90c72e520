/*
 * Polls the headset runtime on each tick and turns the result into per-eye rays, validity, closed
 * flags and levels. Tick reads gaze and face into member buffers, rates each eye's lids with
 * ClosedScore and hands the outcome to SetLevel, which alone changes a level and raises the event.
 * Getters return what the last tick stored, so nothing updates between ticks.
 */
#include "packages/input-headset/OVREyeTrackingInput.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Verrin::Input {

using Engine::HeadsetRuntime;

namespace {
// The highest index read is the right lid tightener, 28 + 1 = 29, so 30 weights are the fewest
// that keep ClosedScore inside the vector.
constexpr std::size_t NeededWeights = OVREyeTrackingInput::LidTightenerLeft + 2;
}

bool OVREyeTrackingInput::StartEyeTracking() {
    const bool started = HeadsetRuntime::StartEyeTracking();
    // The result of the face start is dropped: true means that gaze runs, not that closed flags
    // will be valid.
    if (started) HeadsetRuntime::StartFaceTracking();
    return started;
}

bool OVREyeTrackingInput::StopEyeTracking() {
    HeadsetRuntime::StopFaceTracking();
    return HeadsetRuntime::StopEyeTracking();
}

float OVREyeTrackingInput::ClosedScore(const Engine::FaceState& face, int eye) {
    if (face.expressionWeights.size() < NeededWeights) return 0.0f;
    const auto w = [&](int index) { return face.expressionWeights[static_cast<std::size_t>(index)]; };
    float score = w(EyesClosedLeft + eye);
    // Only the look-down share common to both eyes is added: weights 0.5 and 0.1 add 0.1.
    if (face.isEyeFollowingBlendshapesValid) score += std::min(w(EyesLookDownLeft), w(EyesLookDownRight));
    // The sum is not clamped. Closed 0.6, both look-downs 0.2, tightener 0.3 and cheek 0.1 give
    // 0.6 + 0.2 + 0.12 + 0.02 + 0.14 = 1.08, which is closed; without the shared look-down term it
    // is 0.88, still open.
    score += 0.4f * w(LidTightenerLeft + eye) + 0.2f * w(CheekRaiserLeft + eye) + 0.7f * w(EyesLookDownLeft + eye);
    return score;
}

void OVREyeTrackingInput::Tick() {
    const bool gazesRead = HeadsetRuntime::GetEyeGazesState(_eyeGazesState);
    bool faceValid = HeadsetRuntime::GetFaceState(_faceState);
    if (faceValid && _faceState.expressionWeights.size() < NeededWeights) {
        faceValid = false;
        if (!_shortFaceLogged) {
            _shortFaceLogged = true;
            Engine::Log::Warning("OVREyeTrackingInput: the face state has " +
                                 std::to_string(_faceState.expressionWeights.size()) + " expression weights, " +
                                 std::to_string(NeededWeights) + " are needed; eye-closed flags are not valid.");
        }
    }
    if (!gazesRead) {
        _leftEyeTrackingDataValid = false;
        SetLevel(Eye::Left, GazeTrackingLevel::None);
        _rightEyeTrackingDataValid = false;
        SetLevel(Eye::Right, GazeTrackingLevel::None);
        return;
    }
    for (Eye eye : {Eye::Left, Eye::Right}) {
        const int e = static_cast<int>(eye);
        const Engine::EyeGazeState& gaze = _eyeGazesState.eyeGazes[static_cast<std::size_t>(e)];
        EyeTrackingData& data = eye == Eye::Left ? _leftEyeTrackingData : _rightEyeTrackingData;
        bool& valid = eye == Eye::Left ? _leftEyeTrackingDataValid : _rightEyeTrackingDataValid;
        // Follows the runtime's flag alone, so a gaze of confidence 0.05 can have a valid ray
        // while the eye is Lost.
        data.SetRayValid(gaze.isValid);
        if (!gaze.isValid || gaze.confidence < MinimumConfidence) {
            valid = false;
            SetLevel(eye, GazeTrackingLevel::Lost);
            continue;
        }
        data.SetConfidence(gaze.confidence);
        data.SetClosedValid(faceValid);
        const Engine::Pose headSpace = HeadsetRuntime::ToHeadSpacePose(gaze.pose);
        data.Ray() = Common::RayData(headSpace.position, headSpace.rotation * Engine::Vector3::forward());
        // Without a valid face the score is skipped, so weights left from an earlier tick cannot
        // close the eye.
        data.SetClosed(faceValid && ClosedScore(_faceState, e) >= ClosedThreshold);
        valid = true;
        SetLevel(eye, GazeTrackingLevel::Tracking);
    }
}

void OVREyeTrackingInput::SetLevel(Eye eye, GazeTrackingLevel level) {
    GazeTrackingLevel& current = eye == Eye::Left ? _leftGazeTrackingLevel : _rightGazeTrackingLevel;
    if (current == level) return;
    // Stored before the event, so a handler that asks for the level gets the new one.
    current = level;
    TrackingLevelChangedEvent.Invoke(eye, level);
}

} // namespace Verrin::Input
