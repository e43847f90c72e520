#pragma once
// The file of one recorded phrase, built and read in memory. Little-endian; strings are a LEB128 byte
// count and that many bytes of UTF-8:
//
//     magic "PHRASE" (a string) · created (int64, Unix seconds) · phrase (a string) ·
//     sample count (int32, per channel; 0 = no reaction, and the file ends) ·
//     frequency (int32) · channels (int32) · count × channels float32 samples, interleaved
//
// The file holds no id: its base name does. Write takes the clip's counts and all its values. Read
// caps the sample count at MaxSamples (the data beyond is ignored, as are bytes after the samples) and
// refuses, with a FormatException saying why, before anything is allocated: another magic, a header
// or text cut short, a text that is not UTF-8, channels other than 1 or 2, a frequency outside 1 to
// MaxFrequency, and a sample block longer than what is left of the file. A count of 0 or below reads
// as no reaction. Main thread only for MakeClip (an engine object); Write and Read anywhere.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/voice/recorded/format/RecordedPhrase.h"

namespace Verrin::WildWeave::Voice {

class RecordedPhraseFile {
public:
    static constexpr std::string_view SaveFileMagic = "PHRASE";
    // 160 seconds at 16,000 Hz.
    static constexpr int32_t MaxSamples = 2'560'000;
    static constexpr int32_t MaxChannels = 2;
    static constexpr int32_t MaxFrequency = 192'000;

    struct Contents {
        int64_t UtcTimestampCreated = 0;
        std::string Phrase;
        // Per channel; 0 when there is no reaction (and then the rest is empty).
        int32_t SampleCount = 0;
        int32_t Frequency = 0;
        int32_t Channels = 0;
        std::vector<float> Samples; // SampleCount × Channels
    };

    // ArgumentException for a text that is not valid UTF-8.
    static std::string Write(const RecordedPhrase& phrase);
    static std::string Write(int64_t created, std::string_view phrase, const Engine::AudioClip* reaction);
    static Contents Read(std::string_view bytes);
    // A new clip named by the text with the contents' samples (owned by the caller); null without a reaction.
    static Engine::AudioClip* MakeClip(const Contents& contents);
};

} // namespace Verrin::WildWeave::Voice
