#pragma once
// The touch tutorial asks the skull character to stay silent (true) or to speak again (false).
namespace WildWeave {

struct MuteBonewickForTouchTutorialEvent {
    bool WantToMuteBonewick = false;
};

} // namespace WildWeave
