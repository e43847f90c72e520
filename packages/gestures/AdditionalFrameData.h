#pragma once
// Extra records kept beside the ring slots of the body history (finger curls, hand-joint skeletons):
// the common fields of a record, the tie to the frame it was written for, and the per-type array of
// one record per slot.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"

namespace Verrin::Gestures {

class IUserHistory;
struct UserFrame;

// A frame named by its history and absolute index.
struct UserFrameRef {
    const IUserHistory* _userHistory = nullptr;
    int32_t _index = 0;

    // The history's frame at the index; Identity when there is no history.
    const UserFrame& Frame() const;
};

// The fields every extra record has. A record type derives from it and is default-constructible with
// every field zero.
struct AdditionalFrameData {
    Gestures::UserFrameRef UserFrameRef;
    bool IsValid = false;

    // One shared default record per type (every field zero, IsValid false).
    template <class TFrame>
    static const TFrame& Default() {
        static const TFrame record{};
        return record;
    }
};

// One record per ring slot, of one record type.
class AdditionalFrameDataArray {
public:
    virtual ~AdditionalFrameDataArray() = default;
    virtual int32_t Length() const noexcept = 0;
    // Record i (0 to Length() - 1, not wrapped); ArgumentOutOfRangeException outside.
    virtual AdditionalFrameData& Record(int32_t i) = 0;

    template <class TFrame>
    class Of;

    template <class TFrame>
    static std::unique_ptr<AdditionalFrameDataArray> Make();

    template <class TFrame>
    const Of<TFrame>& As() const {
        return static_cast<const Of<TFrame>&>(*this);
    }
};

template <class TFrame>
class AdditionalFrameDataArray::Of final : public AdditionalFrameDataArray {
public:
    static constexpr int32_t Slots = 900;
    Of() : _records(static_cast<std::size_t>(Slots)) {}
    int32_t Length() const noexcept override { return Slots; }
    AdditionalFrameData& Record(int32_t i) override { return _records[Checked(i)]; }
    const TFrame& At(int32_t i) const { return _records[Checked(i)]; }

private:
    static std::size_t Checked(int32_t i) {
        if (i < 0 || i >= Slots)
            throw Engine::ArgumentOutOfRangeException("absoluteIndex", "The index lies outside the history's ring.");
        return static_cast<std::size_t>(i);
    }
    std::vector<TFrame> _records;
};

template <class TFrame>
std::unique_ptr<AdditionalFrameDataArray> AdditionalFrameDataArray::Make() {
    return std::make_unique<Of<TFrame>>();
}

} // namespace Verrin::Gestures
