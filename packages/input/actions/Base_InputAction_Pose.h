#pragma once
// The listener side of a pose action and the per-source pose history behind the throw estimate.
// Each reported change is one history step (a ring of HISTORY_BUFFER_SIZE per source, made at the
// source's first report); the estimate averages the fastest of the last PeakVelocityFrames() steps with
// the step before it. A source at rest (no searched step faster than 0) or never reported gives zeros.
// Notification: record the step, then OnChange (also for Any), the source's listeners, the Any
// listeners unless the change is for Any. Reporting allocates only at a source's first report.
#include <cstdint>
#include <unordered_map>

#include "engine/core/CallbackList.h"
#include "engine/math/Vector3.h"
#include "packages/common/collections/RegisteredCallbacks.h"
#include "packages/common/transforms/PoseHistoryBuffer.h"
#include "packages/input/actions/IInputAction_Pose.h"

namespace Verrin::Input {

class Base_InputAction_Pose : public IInputAction_Pose {
public:
    static constexpr int32_t HISTORY_BUFFER_SIZE = 30;

    void SubscribeOnChange(const PoseInputChangeHandler& handler) override { OnChange.Add(handler); }
    void UnsubscribeOnChange(const PoseInputChangeHandler& handler) override { OnChange.Remove(handler); }
    void AddListenerOnChange(const PoseInputChangeHandler& callback, InputSource inputSource) override {
        _onChangeCallbacks.RegisterCallback(callback, inputSource);
    }
    void RemoveListenerOnChange(const PoseInputChangeHandler& callback, InputSource inputSource) override {
        _onChangeCallbacks.UnregisterCallback(callback, inputSource);
    }
    void GetEstimatedPeakVelocities(InputSource inputSource, Engine::Vector3& velocity,
                                    Engine::Vector3& angularVelocity) const override;

    Engine::CallbackList<void(IInputAction_Pose&, InputSource, const Common::PoseData&)> OnChange;

protected:
    Base_InputAction_Pose() = default;
    Base_InputAction_Pose(const Base_InputAction_Pose&) = delete;
    Base_InputAction_Pose& operator=(const Base_InputAction_Pose&) = delete;

    virtual int32_t PeakVelocityFrames() const { return 10; }
    void InvokeOnChange(IInputAction_Pose& sender, InputSource fromSource, const Common::PoseData& newState);
    void UpdatePoseHistoryBufferFor(InputSource source, const Common::PoseData& pose);
    // The source's history, or null before its first report.
    const Common::PoseHistoryBuffer* PoseHistoryFor(InputSource source) const;

private:
    Common::RegisteredCallbacks<InputSource, PoseInputChangeHandler> _onChangeCallbacks;
    std::unordered_map<InputSource, Common::PoseHistoryBuffer> _poseHistoryBuffers;
};

} // namespace Verrin::Input
