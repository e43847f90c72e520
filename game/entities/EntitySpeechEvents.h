#pragma once
// Stopping a speaker: the event cuts off the line it speaks now; while the marker is on it, it stays
// silent, and putting the marker on cuts off its line too. A speaker that ends a line (or refuses one
// it was asked to speak) tells whoever waits for it with EntityStoppedSpeakingEvent on itself.
#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"

namespace WildWeave {

struct EntitySpeechInterruptedEvent {};

struct EntityStoppedSpeakingEvent {};

struct MuteSpeechComponent {};

// The speaker sleeps; only forced lines wake its voice.
struct IsSleepingComponent {
    bool DeepSleep = false;
};

// The clip of the line the speaker started last.
struct LastSpokenAudioClipComponent {
    Engine::Handle<Engine::AudioClip> Clip;
};

} // namespace WildWeave
