#pragma once
// Raised globally (no target) to start the heartbeat effect: the player's reward or warning felt as a
// heartbeat. No fields.
namespace WildWeave {

struct TriggerHeartbeatEvent {};

} // namespace WildWeave
