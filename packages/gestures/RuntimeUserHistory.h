#pragma once
// The body history service: a ring of 900 frames, one appended per container tick from the user rig,
// and the extra records beside them. Bound once under all its contracts; the container ticks it and
// disposes it (which drops the extra records only; the frames stay).
//
// A tick while the rig is not loaded stores the identity poses with the newest frame's timestamp, so
// the timestamps stay in order along the ring and time lookups never meet a stale slot at the newest
// end.
//
// Time lookups: an offset of exactly 0 is the newest slot. Up to 5 s back the ring is scanned from the
// newest end for the first frame strictly older than the target; further back from the oldest end for
// the first frame strictly newer. When none is found the answer is the oldest slot.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/base/TypeId.h"
#include "engine/di/IDisposable.h"
#include "engine/di/ITickable.h"
#include "engine/di/Injector.h"
#include "engine/di/Interfaces.h"
#include "packages/common/collections/CircularBuffer.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Gestures {

class RuntimeUserHistory final : public IRecordableUserHistory,
                                 public Engine::DI::ITickable,
                                 public Engine::DI::IDisposable {
public:
    using DiInterfaces = Engine::DI::Interfaces<IRecordableUserHistory, IUserHistory>;
    static constexpr int32_t DefaultMaxFrameCount = 900;
    static constexpr float LongLookBack = 5.0f;

    RuntimeUserHistory();
    void InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    float CurrentTimestamp() const override;
    const UserFrame& GetFrame(float offsetFromNow) const override;
    IUserFrameEnumerator& GetFrames(float offsetFromNow, bool reverse) const override;
    const UserFrame& GetFrameAt(int32_t absoluteIndex) const override;
    const AdditionalFrameDataArray* FindAdditionalData(Engine::TypeId type) const override;
    // The rig's height; while there is no rig, the height set for replays, else the average height.
    float Height() const override;
    void Tick() override;
    // Stores the four poses of `poses` as the newest frame at the current unscaled time, as a tick with
    // a loaded rig stores the rig's: how a recorded body is played back into a history.
    const UserFrame& Append(const UserFrame& poses);
    // The height answered while there is no rig (a replayed recording's).
    void SetHeightWithoutRig(float height) noexcept { _heightWithoutRig = height; }
    void Dispose() override;

    // The relative index (0 the oldest slot, 899 the newest) of the frame timeFromNow seconds back.
    int32_t FindClosestFrameIndex(float timeFromNow) const;

    // The walk over the ring that GetFrames hands out.
    class Enumerator final : public IUserFrameEnumerator {
    public:
        const UserFrame& Current() const override;
        bool MoveNext() override;
        void Dispose() override;

    private:
        friend class RuntimeUserHistory;
        friend class UserFrameEnumeratorPool<Enumerator>;
        Enumerator() = default;
        const RuntimeUserHistory* _history = nullptr; // frame-local
        int32_t _relative = 0;
        int32_t _step = 1;
        bool _started = false;
        bool _pooled = true;
    };

protected:
    AdditionalFrameData& CurrentAdditionalData(Engine::TypeId type,
                                               std::unique_ptr<AdditionalFrameDataArray> (*make)()) override;

private:
    Common::CircularBuffer<UserFrame> _frames;
    std::unordered_map<Engine::TypeId, std::unique_ptr<AdditionalFrameDataArray>> _additionalFrameData;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    float _heightWithoutRig = UserFrame::AverageHeight;
};

} // namespace Verrin::Gestures
