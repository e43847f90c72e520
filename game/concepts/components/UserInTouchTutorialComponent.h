#pragma once
// On the user's entity while (and only while enabled) the touch tutorial runs: world events that would
// get in its way stay away.
namespace WildWeave {

struct UserInTouchTutorialComponent {};

} // namespace WildWeave
