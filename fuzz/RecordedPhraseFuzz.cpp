// The files of recorded phrases in the persistent data.
#include <cstdint>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/base/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "game/voice/recorded/format/RecordedPhraseFile.h"

using Verrin::WildWeave::Voice::RecordedPhraseFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzz::QuietLogs();
    Fuzz::ExpectNoObjectsLeft([&] {
        try {
            // SampleCount counts samples per channel, so 6 with 2 channels means 12 floats in
            // Samples. With a count of 0 the channel number is not checked at all.
            const RecordedPhraseFile::Contents contents = RecordedPhraseFile::Read(Fuzz::Text(data, size));
            // What was read is within the bounds, and reads back the same once written.
            const bool sound = contents.SampleCount == 0
                                   ? contents.Samples.empty()
                                   : contents.SampleCount <= RecordedPhraseFile::MaxSamples && contents.Channels >= 1 &&
                                         contents.Channels <= RecordedPhraseFile::MaxChannels &&
                                         contents.Samples.size() == static_cast<std::size_t>(contents.SampleCount) *
                                                                        static_cast<std::size_t>(contents.Channels);
            if (!sound) std::abort();
            // The clip can be null, which Write takes as a phrase without a reaction, so only the
            // destruction below needs a check.
            Engine::AudioClip* clip = RecordedPhraseFile::MakeClip(contents);
            // If this second Read refused what Write produced, the catch would take the exception
            // but the clip would stay alive, and ExpectNoObjectsLeft would abort on it.
            const RecordedPhraseFile::Contents again =
                RecordedPhraseFile::Read(RecordedPhraseFile::Write(contents.UtcTimestampCreated, contents.Phrase, clip));
            // Compares the header values and the phrase; the sample values themselves are not part
            // of the comparison.
            if (again.Phrase != contents.Phrase || again.UtcTimestampCreated != contents.UtcTimestampCreated ||
                again.SampleCount != contents.SampleCount || again.Channels != contents.Channels ||
                again.Frequency != contents.Frequency)
                std::abort();
            if (clip != nullptr) Engine::Object::DestroyImmediate(clip);
        } catch (const Engine::FormatException&) {
        }
    });
    return 0;
}
