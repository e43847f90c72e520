#pragma once
// A hand snapped its fingers; raised on that hand's entity (the voice's gesture detection, the
// flat-screen snap emote).
namespace WildWeave {

struct EntityPerformedSnapEvent {};

} // namespace WildWeave
