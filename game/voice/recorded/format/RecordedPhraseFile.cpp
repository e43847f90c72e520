/*
 * Turns a phrase into file bytes and back, and turns read contents into an engine clip. Writing
 * and reading go through the fields in the same order, so a change to one side needs the same
 * change to the other. Reading yields plain data first; the clip is made in a separate step, which
 * keeps the parsing free of engine objects.
 */
#include "game/voice/recorded/format/RecordedPhraseFile.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/files/BinaryData.h"

namespace Verrin::WildWeave::Voice {

std::string RecordedPhraseFile::Write(const RecordedPhrase& phrase) {
    return Write(phrase.UtcTimestampCreated, phrase.Phrase, phrase.Reaction.Get());
}

std::string RecordedPhraseFile::Write(int64_t created, std::string_view phrase, const Engine::AudioClip* reaction) {
    Engine::BinaryWriter out;
    out.WriteString(SaveFileMagic);
    out.WriteInt64(created);
    out.WriteString(phrase);
    // A clip without samples is written like a missing one: the file ends at the zero count and
    // reads back as no reaction.
    if (reaction == nullptr || reaction->samples() <= 0) {
        out.WriteInt32(0);
        return out.Take();
    }
    std::vector<float> values(static_cast<std::size_t>(reaction->samples()) * static_cast<std::size_t>(reaction->channels()));
    reaction->GetData(values, 0);
    // The 12 bytes are the three int32 fields before the samples; three mono samples reserve 12 +
    // 3 × 4 = 24 more bytes.
    out.Reserve(out.Size() + 12 + values.size() * 4);
    out.WriteInt32(reaction->samples());
    out.WriteInt32(reaction->frequency());
    out.WriteInt32(reaction->channels());
    out.WriteSingles(values);
    return out.Take();
}

RecordedPhraseFile::Contents RecordedPhraseFile::Read(std::string_view bytes) {
    Engine::BinaryReader in(bytes);
    if (in.ReadString("the magic") != SaveFileMagic) throw Engine::FormatException("The file is not a recorded phrase.");
    Contents contents;
    contents.UtcTimestampCreated = in.ReadInt64("the creation time");
    contents.Phrase = in.ReadString("the phrase");
    // The cap comes before the size check, so an overlong count with enough data still loads.
    // Samples are interleaved, so the part kept consists of whole frames.
    const int32_t count = std::min(in.ReadInt32("the sample count"), MaxSamples);
    if (count < 1) return contents;
    const int32_t frequency = in.ReadInt32("the frequency");
    const int32_t channels = in.ReadInt32("the channel count");
    if (frequency < 1 || frequency > MaxFrequency)
        throw Engine::FormatException("The frequency " + std::to_string(frequency) + " is outside 1 to " +
                                      std::to_string(MaxFrequency) + ".");
    if (channels < 1 || channels > MaxChannels)
        throw Engine::FormatException("The channel count " + std::to_string(channels) + " is not 1 or 2.");
    const std::size_t values = static_cast<std::size_t>(count) * static_cast<std::size_t>(channels);
    // Division rounds down, so a partial float does not count: 7 bytes left give 1, too few for 2
    // samples. Checking before the resize keeps a false count from allocating memory.
    if (in.Remaining() / 4 < values)
        throw Engine::FormatException("The reaction announces " + std::to_string(values) + " samples, but only " +
                                      std::to_string(in.Remaining()) + " bytes are left.");
    contents.Samples.resize(values);
    in.ReadSingles(contents.Samples, "the samples");
    contents.SampleCount = count;
    contents.Frequency = frequency;
    contents.Channels = channels;
    return contents;
}

Engine::AudioClip* RecordedPhraseFile::MakeClip(const Contents& contents) {
    if (contents.SampleCount < 1) return nullptr;
    Engine::AudioClip* clip = Engine::AudioClip::Create(contents.Phrase, contents.SampleCount, contents.Channels, contents.Frequency);
    clip->SetData(contents.Samples, 0);
    return clip;
}

} // namespace Verrin::WildWeave::Voice
