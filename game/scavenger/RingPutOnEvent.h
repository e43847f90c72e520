#pragma once
// The player put the voice ring on and it came alive (worn, microphone allowed, consent given). Raised
// with no target and no source.
namespace Scavenger_Update {

struct RingPutOnEvent {};

} // namespace Scavenger_Update
