#pragma once
// On the user's entity while the floating voice suggestions are to be shown near what the player
// looks at. Owners ask for it by keyed want-to-add requests, so one owner's withdrawal never ends
// another's.
namespace Verrin::Voice {

struct ShowVoiceSuggestionsComponent {};

} // namespace Verrin::Voice
