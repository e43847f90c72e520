#pragma once
// The darts' plain values without fields: DartEntityComponent marks an entity as a dart (put on by scene
// content, enabled while it counts); DartBoardCenterHitEntityEvent is raised on the bullseye's entity,
// without a source, when a dart enters it from far enough away.
namespace WildWeave {

struct DartEntityComponent {};
struct DartBoardCenterHitEntityEvent {};

} // namespace WildWeave
