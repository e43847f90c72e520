#pragma once
// The lines the runner prints for the creatures of a scene: each golem's state as it changes, "golem N:
// STATE" the first time it is seen (N its entity's id) and "golem N: BEFORE -> AFTER" later, and
// "golem N: gone" once it no longer exists. The states, first match wins: "dead" (no health left),
// "headless chicken", "asleep" (not woken yet), "staggered", "waking" (in its spotted reaction),
// "fleeing", "attacking", "active". Everything is read again at each call; only entity ids and the
// states told are kept. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Verrin::WildWeave::Agents::Golem {
class GolemBehavior;
}

namespace WildWeave {

class CreatureReport {
public:
    // The state a golem is in now (one of the names above).
    static std::string GolemState(const Verrin::WildWeave::Agents::Golem::GolemBehavior& golem);
    // Appends what changed since the last call.
    void Poll(std::vector<std::string>& lines);

private:
    std::map<uint64_t, std::string> _told;
};

} // namespace WildWeave
