#pragma once
// The history of tracked body frames, newest last, and the extra records (finger curls, hand joints)
// kept beside each ring slot. Main thread only. References point into the ring: the slot is
// overwritten a ring length of appends later, so readers use them within the frame they got them in.
#include <cstdint>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "packages/gestures/AdditionalFrameData.h"
#include "packages/gestures/IUserFrameEnumerator.h"
#include "packages/gestures/UserFrame.h"

namespace Verrin::Gestures {

class IUserHistory {
public:
    virtual ~IUserHistory() = default;
    // The reference time "now".
    virtual float CurrentTimestamp() const = 0;
    // The frame offsetFromNow seconds before now; GetFrame(0) is the newest.
    virtual const UserFrame& GetFrame(float offsetFromNow) const = 0;
    // A pooled walk from the frame offsetFromNow seconds before now: towards the newest (reverse
    // false) or the oldest slot (reverse true). The caller disposes it once.
    virtual IUserFrameEnumerator& GetFrames(float offsetFromNow, bool reverse) const = 0;
    virtual const UserFrame& GetFrameAt(int32_t absoluteIndex) const = 0;
    // The records of type id `type`, one per ring slot, or null when none were ever written.
    virtual const AdditionalFrameDataArray* FindAdditionalData(Engine::TypeId type) const = 0;
    // The user's height in metres.
    virtual float Height() const = 0;

    // The TFrame record of a ring slot (absoluteIndex not wrapped). With no record of that type ever
    // written: isValid false and the shared default record. An index outside the ring on a type that
    // has records throws ArgumentOutOfRangeException.
    template <class TFrame>
    const TFrame& TryGetAdditionalData(int32_t absoluteIndex, bool& isValid) const {
        const AdditionalFrameDataArray* records = FindAdditionalData(Engine::TypeId::Of<TFrame>());
        if (records == nullptr) {
            isValid = false;
            return AdditionalFrameData::Default<TFrame>();
        }
        const TFrame& record = records->As<TFrame>().At(absoluteIndex);
        isValid = record.IsValid;
        return record;
    }
    template <class TFrame>
    bool HasAdditionalData(int32_t absoluteIndex) const {
        bool isValid = false;
        TryGetAdditionalData<TFrame>(absoluteIndex, isValid);
        return isValid;
    }
};

// A history the recorders write their records into.
class IRecordableUserHistory : public virtual IUserHistory {
public:
    // The TFrame record of the newest slot, marked invalid and tied to that slot's frame: the caller
    // fills it and sets IsValid. The first call of a type makes its records (once).
    template <class TFrame>
    TFrame& GetCurrentAdditionalFrameRef() {
        return static_cast<TFrame&>(CurrentAdditionalData(Engine::TypeId::Of<TFrame>(),
                                                          &AdditionalFrameDataArray::Make<TFrame>));
    }

protected:
    // The newest slot's record of `type`, its array made with `make` when there is none.
    virtual AdditionalFrameData& CurrentAdditionalData(Engine::TypeId type,
                                                       std::unique_ptr<AdditionalFrameDataArray> (*make)()) = 0;
};

} // namespace Verrin::Gestures
