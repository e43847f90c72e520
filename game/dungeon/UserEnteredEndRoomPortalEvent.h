#pragma once
// Raised on the null entity when the user has stood in a dungeon end room's portal long enough; the run
// managers load what comes next.
namespace WildWeave {

struct UserEnteredEndRoomPortalEvent {};

} // namespace WildWeave
