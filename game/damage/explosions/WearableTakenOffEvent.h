#pragma once
// A wearable left its wearer; WasForced when it was knocked off rather than taken off by the user.
namespace WildWeave {

struct WearableTakenOffEvent {
    bool WasForced = false;

    WearableTakenOffEvent() = default;
    explicit WearableTakenOffEvent(bool wasForced) : WasForced(wasForced) {}
};

} // namespace WildWeave
