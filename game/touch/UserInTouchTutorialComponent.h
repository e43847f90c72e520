#pragma once
// Tag on the user's entity while the touch-play tutorial runs; steps of other folders that the
// tutorial waits for (a spoken question, say) read it.
namespace Verrin::WildWeave::Touch {

struct UserInTouchTutorialComponent {};

} // namespace Verrin::WildWeave::Touch
