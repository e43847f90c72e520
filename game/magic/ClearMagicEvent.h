#pragma once
// Asks the gesture-magic behaviours to clear the magic they hold or show. Raised on no particular
// entity (death of the user, washing the hands, the spoken clear command, the flat-screen menu); its
// listeners hear it whatever the target, at order 0.
namespace WildWeave {

struct ClearMagicEvent {
    // Whether the raiser wants its clearing effect shown.
    bool PlayClearMagicEffect = false;
};

} // namespace WildWeave
