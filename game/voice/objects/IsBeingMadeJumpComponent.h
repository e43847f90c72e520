#pragma once
// On the root entity of an object from the moment a spoken jump throws it up until one second later;
// requested (keyed) by the jump handler.
namespace Verrin::WildWeave::Voice {

struct IsBeingMadeJumpComponent {};

} // namespace Verrin::WildWeave::Voice
