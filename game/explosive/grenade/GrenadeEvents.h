#pragma once
// The grenade's entity events. SimulateGrenadePinPullEvent asks the pin of the grenade it is raised on
// to pull itself; GrenadePinPulledEvent says the pin came out, for listeners elsewhere (skull reactions).
namespace WildWeave {

struct SimulateGrenadePinPullEvent {};
struct GrenadePinPulledEvent {};

} // namespace WildWeave
