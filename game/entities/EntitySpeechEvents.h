#pragma once
// Stopping a speaker: the event cuts off the line it speaks now; while the marker is on it, it stays
// silent, and putting the marker on cuts off its line too.
namespace WildWeave {

struct EntitySpeechInterruptedEvent {};

struct MuteSpeechComponent {};

} // namespace WildWeave
