#include "engine/speech/SpeechRecognizer.h"

#include <pocketsphinx.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/speech/detail/SpeechModelCore.h"

namespace Engine {

namespace {

constexpr std::size_t TextCapacity = 512;
// The voice detector holds back the last half second of speech until it has heard that much quiet;
// this much silence at the end of the input lets it through.
constexpr std::size_t FlushSamples = 10240;
// A segment the voice detector ended ends in the half second of quiet that ended it (the library's 50
// frames after speech). The whole-segment pass leaves out all but 0.2 s of it, as much as the detector
// keeps before speech: the search has nothing to find in the rest (the catalogue sentences' second
// pass searched 14 % fewer frames, and two of their 63 segments lost a trailing word that was not said).
constexpr std::size_t EndingQuietDropped = 4800;
// Room for a segment of 15 s (a recording is at most about 11 s) before the buffer grows.
constexpr std::size_t SegmentCapacity = 15 * 16000 + FlushSamples;

// Appends `value` as a JSON string.
void AppendJsonString(std::string& out, std::string_view value) {
    out += '"';
    for (const char c : value) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char Hex[] = "0123456789abcdef";
                out += "\\u00";
                out += Hex[(c >> 4) & 0xF];
                out += Hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

// Each segment is heard twice. While it is spoken, the decoder runs live for the partial texts and the
// voice detector; its channel normalisation then starts from an estimate that the last segments (or,
// for a new decoder, the model's prior) made, and short or first segments are often misheard. When the
// segment ends, its samples are decoded once more as a whole, normalised over themselves, and that is
// its text. The live pass searches with narrower beams than the second (SpeechModelCore), so it costs
// less; neither pass's text depends on the other's search.
struct SpeechRecognizer::State {
    std::shared_ptr<Detail::SpeechModelCore> core;
    ps_decoder_t* decoder = nullptr;
    bool inSpeech = false;
    // Whether the voice detector heard speech anywhere in the current segment.
    bool heardSpeech = false;
    std::string segmentText;
    std::string text;
    std::string json;
    // The current segment's samples, from the end of the one before.
    std::vector<int16_t> segment;
    // Samples are copied here: the bytes handed in need not be aligned for 16-bit reads.
    std::array<int16_t, 2048> samples{};

    const std::string& Json(std::string_view key, const std::string& value) {
        json.clear();
        json += "{\"";
        json += key;
        json += "\":";
        AppendJsonString(json, value);
        json += '}';
        return json;
    }

    void SetSearch(const char* name) {
        if (ps_set_search(decoder, name) < 0)
            throw InvalidOperationException("The speech recogniser could not switch its search: " +
                                            Detail::SpeechModelCore::TakeLibraryError());
    }

    void StartUtterance() {
        if (ps_start_utt(decoder) < 0)
            throw InvalidOperationException("The speech recogniser could not start: " + Detail::SpeechModelCore::TakeLibraryError());
        inSpeech = false;
        heardSpeech = false;
    }

    void Process(const int16_t* data, std::size_t count, bool wholeUtterance) {
        if (ps_process_raw(decoder, data, count, FALSE, wholeUtterance ? TRUE : FALSE) < 0)
            throw InvalidOperationException("The speech recogniser failed on its audio: " +
                                            Detail::SpeechModelCore::TakeLibraryError());
    }

    // Ends the live pass, decodes the segment as a whole into `out`, and starts the next segment. A
    // segment the voice detector heard no speech in (the quiet a recording ends with) has no words and
    // is not decoded: after digital silence the flush below would pass the detector as speech, and the
    // search, whose every path says a sentence or a garbage phone, would make a word of it.
    // `endedByDetector`: the segment ends in the quiet that ended it, which hands over all its speech.
    void EndSegment(std::string& out, bool endedByDetector) {
        ps_end_utt(decoder);
        if (!heardSpeech) {
            out.clear();
            segment.clear();
            StartUtterance();
            return;
        }
        if (endedByDetector) {
            segment.resize(segment.size() - std::min(segment.size(), EndingQuietDropped));
        } else {
            // Quiet at the end lets the voice detector hand over the segment's last half second. It is
            // the faint noise of a quiet line, not digital zeros, which the noise tracking takes for a
            // channel.
            uint32_t noise = 0x2545F491u;
            for (std::size_t i = 0; i < FlushSamples; ++i) {
                noise = noise * 1664525u + 1013904223u;
                segment.push_back(static_cast<int16_t>(static_cast<int32_t>(noise >> 29) - 4));
            }
        }
        SetSearch(Detail::SpeechModelCore::WholeSearch);
        StartUtterance();
        Process(segment.data(), segment.size(), true);
        ps_end_utt(decoder);
        int32 score = 0;
        Detail::SpeechModelCore::ReadHypothesis(ps_get_hyp(decoder, &score), out);
        segment.clear();
        SetSearch(Detail::SpeechModelCore::LiveSearch);
        StartUtterance();
    }
};

SpeechRecognizer::SpeechRecognizer(const SpeechModel& model, float sampleRate) {
    if (!model._core) throw ObjectDisposedException("The speech model was released.");
    if (sampleRate != SpeechModel::SampleRate)
        throw ArgumentException("The speech recogniser takes 16000 Hz audio, not " + std::to_string(sampleRate) + " Hz.");
    auto state = std::make_unique<State>();
    state->core = model._core;
    state->segmentText.reserve(TextCapacity);
    state->text.reserve(TextCapacity);
    state->json.reserve(TextCapacity + 16);
    state->segment.reserve(SegmentCapacity);
    state->decoder = state->core->Acquire();
    try {
        // A recogniser that failed inside a segment's second pass gave its decoder back on the other search.
        state->SetSearch(Detail::SpeechModelCore::LiveSearch);
        state->StartUtterance();
    } catch (...) {
        state->core->Return(state->decoder);
        throw;
    }
    _state = std::move(state);
}

SpeechRecognizer::~SpeechRecognizer() { Dispose(); }

void SpeechRecognizer::Dispose() noexcept {
    if (!_state) return;
    ps_end_utt(_state->decoder);
    _state->core->Return(_state->decoder);
    _state.reset();
}

bool SpeechRecognizer::FeedWaveform(std::span<const uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        throw ArgumentOutOfRangeException("length", "A chunk of speech audio is at most 2 GiB.");
    return FeedWaveform(bytes.data(), static_cast<int32_t>(bytes.size()));
}

bool SpeechRecognizer::FeedWaveform(const uint8_t* bytes, int32_t length) {
    if (!_state) throw ObjectDisposedException("The speech recogniser was released.");
    if (length < 0) throw ArgumentOutOfRangeException("length", "The length of a chunk of speech audio is negative.");
    if (bytes == nullptr && length > 0) throw ArgumentNullException("bytes");
    if (length % 2 != 0)
        throw ArgumentException("A chunk of 16-bit speech audio has an even number of bytes, not " +
                                std::to_string(length) + ".");
    State& s = *_state;
    std::size_t remaining = static_cast<std::size_t>(length) / 2;
    const uint8_t* at = bytes;
    while (remaining > 0) {
        const std::size_t n = std::min(remaining, s.samples.size());
        // Little-endian bytes as they come from the voice gate, on a little-endian machine.
        std::memcpy(s.samples.data(), at, n * 2);
        s.segment.insert(s.segment.end(), s.samples.begin(), s.samples.begin() + static_cast<std::ptrdiff_t>(n));
        s.Process(s.samples.data(), n, false);
        // Read after each piece: a long chunk may hold a whole segment, speech and the quiet after it.
        s.heardSpeech = s.heardSpeech || ps_get_in_speech(s.decoder) != 0;
        at += n * 2;
        remaining -= n;
    }
    const bool inSpeech = ps_get_in_speech(s.decoder) != 0;
    if (s.inSpeech && !inSpeech) {
        s.EndSegment(s.segmentText, true);
        return true;
    }
    s.inSpeech = inSpeech;
    return false;
}

const std::string& SpeechRecognizer::SegmentResult() {
    if (!_state) throw ObjectDisposedException("The speech recogniser was released.");
    return _state->Json("text", _state->segmentText);
}

const std::string& SpeechRecognizer::PartialResult() {
    if (!_state) throw ObjectDisposedException("The speech recogniser was released.");
    int32 score = 0;
    Detail::SpeechModelCore::ReadHypothesis(ps_get_hyp(_state->decoder, &score), _state->text);
    return _state->Json("partial", _state->text);
}

const std::string& SpeechRecognizer::FinalResult() {
    if (!_state) throw ObjectDisposedException("The speech recogniser was released.");
    _state->EndSegment(_state->text, false);
    return _state->Json("text", _state->text);
}

} // namespace Engine
