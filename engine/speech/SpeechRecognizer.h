#pragma once
// One recogniser over a SpeechModel: fed 16-bit mono little-endian PCM at 16,000 Hz in chunks of any
// even length, it says when a segment of speech has ended (the voice went quiet for half a second) and
// answers with JSON texts:
//   SegmentResult()  {"text":"make this bigger"}  the segment that the last true of FeedWaveform ended;
//   PartialResult()  {"partial":"make this"}      what is heard so far of the current segment;
//   FinalResult()    {"text":"stop"}              ends the input: the last segment, empty when none
//                                                 (quiet after the last segment, in which the voice
//                                                 detector heard no speech, is none).
// A segment that is not a sentence of the model's grammar reads as an empty text. After FinalResult the
// recogniser starts afresh and may be fed again.
//
// The JSON texts are kept in the recogniser and stay valid until the next call of any of the three
// result functions; feeding and asking for a partial result allocate nothing once warm.
//
// Errors: ArgumentException for a sample rate other than 16,000 Hz, a chunk of an odd number of bytes
// (a sample split in two); ArgumentNullException for a null chunk of non-zero length;
// ArgumentOutOfRangeException for a negative length; ObjectDisposedException after Dispose.
//
// Thread: one thread at a time (the speech worker's); different recognisers may run on different
// threads at once.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/speech/SpeechModel.h"

namespace Engine {

class SpeechRecognizer {
public:
    SpeechRecognizer(const SpeechModel& model, float sampleRate);
    ~SpeechRecognizer();
    SpeechRecognizer(const SpeechRecognizer&) = delete;
    SpeechRecognizer& operator=(const SpeechRecognizer&) = delete;

    // True when this chunk ended a segment of speech; its text is then SegmentResult().
    bool FeedWaveform(const uint8_t* bytes, int32_t length);
    bool FeedWaveform(std::span<const uint8_t> bytes);

    const std::string& SegmentResult();
    const std::string& PartialResult();
    const std::string& FinalResult();

    // Releases the recogniser's decoder at once (the destructor does it too). Calls after it throw.
    void Dispose() noexcept;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Engine
