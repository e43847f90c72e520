#include "packages/input/actions/Base_InputAction_Pose.h"

#include "packages/input/actions/InputListeners.h"

namespace Verrin::Input {

void Base_InputAction_Pose::InvokeOnChange(IInputAction_Pose& sender, InputSource fromSource,
                                           const Common::PoseData& newState) {
    UpdatePoseHistoryBufferFor(fromSource, newState);
    OnChange.Invoke(sender, fromSource, newState);
    Detail::CallEach(_onChangeCallbacks.GetCallbacks(fromSource), sender, fromSource, newState);
    if (fromSource != InputSource::Any)
        Detail::CallEach(_onChangeCallbacks.GetCallbacks(InputSource::Any), sender, fromSource, newState);
}

void Base_InputAction_Pose::UpdatePoseHistoryBufferFor(InputSource source, const Common::PoseData& pose) {
    auto it = _poseHistoryBuffers.find(source);
    if (it == _poseHistoryBuffers.end()) it = _poseHistoryBuffers.emplace(source, HISTORY_BUFFER_SIZE).first;
    it->second.Update(pose.Position, pose.Rotation, pose.Velocity, pose.AngularVelocity);
}

const Common::PoseHistoryBuffer* Base_InputAction_Pose::PoseHistoryFor(InputSource source) const {
    const auto it = _poseHistoryBuffers.find(source);
    return it == _poseHistoryBuffers.end() ? nullptr : &it->second;
}

void Base_InputAction_Pose::GetEstimatedPeakVelocities(InputSource inputSource, Engine::Vector3& velocity,
                                                       Engine::Vector3& angularVelocity) const {
    velocity = Engine::Vector3::zero();
    angularVelocity = Engine::Vector3::zero();
    const Common::PoseHistoryBuffer* history = PoseHistoryFor(inputSource);
    if (history == nullptr) return;
    // With no step faster than 0 there is no peak: the slot the search would fall back on is the next
    // write slot, empty or 30 reports old, and averaging from it would throw with a stale velocity.
    int32_t fastest = 0;
    if (!history->TryGetTopVelocity(PeakVelocityFrames(), fastest)) return;
    // The average starts one past the fastest and steps back: the fastest and the step before it.
    const int32_t bound = fastest + 1 >= history->Length() ? 0 : fastest + 1;
    history->GetAverageVelocities(velocity, angularVelocity, 2, bound);
}

} // namespace Verrin::Input
