/*
 * Reads the engine's UTC clock for the schedule arithmetic in the header.
 */
#include "game/timed-events/TimedEventSchedule.h"

#include "engine/scene/DateTime.h"

namespace WildWeave {

int64_t TimedEventSchedule::NowUnixSeconds() { return Engine::DateTime::UtcNow().ToUnixSeconds(); }

} // namespace WildWeave
