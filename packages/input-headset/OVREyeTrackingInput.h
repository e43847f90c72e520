#pragma once
// The headset's eye tracking: per-eye rays in head space with confidence, and an eye-closed flag from
// the face expression weights. Each tick: no gaze read gives level None for both eyes; an eye whose
// gaze is invalid or below MinimumConfidence is Lost and keeps its previous ray; otherwise it is
// Tracking with a fresh ray. Every level change raises the event, left eye first.
//
// A face state with fewer weights than the eye expressions need counts as no face (closed flags not
// valid), logged once.
#include "engine/core/CallbackList.h"
#include "engine/di/ITickable.h"
#include "engine/input/HeadsetRuntime.h"
#include "packages/input/eye-tracking/IEyeTrackingInput.h"

namespace Verrin::Input {

class OVREyeTrackingInput : public IEyeTrackingInput, public Engine::DI::ITickable {
public:
    static constexpr float MinimumConfidence = 0.1f;
    static constexpr float ClosedThreshold = 0.9f;
    // Indices into the runtime's face expression weights; the right eye's are one more.
    static constexpr int CheekRaiserLeft = 4;
    static constexpr int EyesClosedLeft = 12;
    static constexpr int EyesLookDownLeft = 14;
    static constexpr int EyesLookDownRight = 15;
    static constexpr int LidTightenerLeft = 28;

    void SubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler& handler) override {
        TrackingLevelChangedEvent.Add(handler);
    }
    void UnsubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler& handler) override {
        TrackingLevelChangedEvent.Remove(handler);
    }
    bool IsSupported() const override { return Engine::HeadsetRuntime::eyeTrackingSupported(); }
    bool SupportsConvergence() const override { return false; }
    bool IsActive() const override { return Engine::HeadsetRuntime::eyeTrackingEnabled(); }
    // Face tracking starts with a successful eye start and stops before the eyes.
    bool StartEyeTracking() override;
    bool StopEyeTracking() override;
    const EyeTrackingDataReadOnly& GetData(Eye eye) const override {
        return eye == Eye::Right ? _rightEyeTrackingData : _leftEyeTrackingData;
    }
    GazeTrackingLevel GetGazeTrackingLevel(Eye eye) const override {
        return eye == Eye::Right ? _rightGazeTrackingLevel : _leftGazeTrackingLevel;
    }
    // Whether the last tick gave the eye a fresh ray.
    bool IsDataValid(Eye eye) const noexcept {
        return eye == Eye::Right ? _rightEyeTrackingDataValid : _leftEyeTrackingDataValid;
    }
    void Tick() override;

    // The eye-closed score of eye 0 (left) or 1 (right) from a face state's weights (0 when too few).
    static float ClosedScore(const Engine::FaceState& face, int eye);

    Engine::CallbackList<void(Eye, GazeTrackingLevel)> TrackingLevelChangedEvent;

private:
    void SetLevel(Eye eye, GazeTrackingLevel level);

    Engine::EyeGazesState _eyeGazesState;
    Engine::FaceState _faceState;
    EyeTrackingData _leftEyeTrackingData, _rightEyeTrackingData;
    bool _leftEyeTrackingDataValid = false;
    bool _rightEyeTrackingDataValid = false;
    GazeTrackingLevel _leftGazeTrackingLevel = GazeTrackingLevel::None;
    GazeTrackingLevel _rightGazeTrackingLevel = GazeTrackingLevel::None;
    bool _shortFaceLogged = false;
};

} // namespace Verrin::Input
