#pragma once
// Switches the user's input on or off (pausing, scene transitions, the user's death).
namespace WildWeave {

struct SetUserInputEvent {
    bool InputEnabled = true;
};

} // namespace WildWeave
