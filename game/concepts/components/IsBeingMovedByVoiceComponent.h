#pragma once
// Present on each grabbable part of an object while a voice command carries the object to the user;
// requested (keyed) by the move handler, withdrawn when the move ends.
namespace WildWeave {

struct IsBeingMovedByVoiceComponent {};

} // namespace WildWeave
