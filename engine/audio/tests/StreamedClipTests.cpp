#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/tests/AudioTestSupport.h"
#include "engine/base/Exceptions.h"

namespace StreamedClipTests {

using namespace Engine;

namespace {

// A reader that hands out 1, 2, 3, ... in order and records the size of every request.
struct CountingReader {
    std::vector<std::size_t> requests;
    float next = 1.0f;
    bool failNext = false;
};

class StreamedClipTest : public AudioTest::AudioFixture {
protected:
    // 5000 frames at 1 kHz.
    AudioClip* Streamed(const std::shared_ptr<CountingReader>& reader, bool stream = true, int32_t channels = 1) {
        AudioClip* clip = AudioClip::Create("voice", 5000, channels, 1000, stream, [reader](std::span<float> data) {
            reader->requests.push_back(data.size());
            if (reader->failNext) {
                reader->failNext = false;
                throw InvalidOperationException("the recording is gone");
            }
            for (float& v : data) v = reader->next++;
        });
        objects.emplace_back(clip);
        return clip;
    }
    static float Newest(const AudioSource& source) {
        std::vector<float> samples(1);
        source.GetOutputData(samples, 0);
        return samples[0];
    }
};

} // namespace

TEST_F(StreamedClipTest, TheClipAsksForBlocksAsItPlays) {
    auto reader = std::make_shared<CountingReader>();
    AudioClip* clip = Streamed(reader);
    EXPECT_TRUE(clip->isStreamed());
    EXPECT_TRUE(reader->requests.empty()); // nothing before it plays
    AudioSource* source = Source(clip);
    source->Play();
    EXPECT_EQ(reader->requests, (std::vector<std::size_t>{1024}));

    Frames(1, 1.0f); // frame 1000: still in the first block
    EXPECT_EQ(reader->requests.size(), 1u);
    EXPECT_EQ(Newest(*source), 1001.0f);
    Frames(1, 0.1f); // frame 1100
    EXPECT_EQ(reader->requests, (std::vector<std::size_t>{1024, 1024}));
    EXPECT_EQ(Newest(*source), 1101.0f);
    EXPECT_EQ(clip->readFrames(), 2048);

    // A jump ahead reads the blocks in between in order; the last block is what is left.
    source->SetTime(4.5f);
    Frames(1, 0.1f);
    EXPECT_EQ(reader->requests, (std::vector<std::size_t>{1024, 1024, 1024, 1024, 904}));
    EXPECT_EQ(Newest(*source), 4601.0f);

    // Played again, it replays what it was given.
    source->Stop();
    source->SetLoop(true);
    source->Play();
    Frames(6, 1.0f);
    EXPECT_EQ(reader->requests.size(), 5u);
    EXPECT_EQ(Newest(*source), 1001.0f); // 6 s into a looping 5 s clip
}

TEST_F(StreamedClipTest, AClipThatIsNotStreamedReadsEverythingAtOnce) {
    auto reader = std::make_shared<CountingReader>();
    AudioClip* clip = Streamed(reader, false, 2);
    EXPECT_FALSE(clip->isStreamed());
    EXPECT_EQ(reader->requests, (std::vector<std::size_t>{2048, 2048, 2048, 2048, 1808})); // interleaved pairs
    std::vector<float> last(2);
    clip->GetData(last, 4999);
    EXPECT_EQ(last, (std::vector<float>{9999.0f, 10000.0f}));
}

TEST_F(StreamedClipTest, AFailingReaderLeavesItsBlockSilentAndIsNotAskedAgain) {
    LogCapture log;
    auto reader = std::make_shared<CountingReader>();
    reader->failNext = true;
    AudioSource* source = Source(Streamed(reader));
    source->Play();
    Frames(1, 0.5f);
    EXPECT_EQ(Newest(*source), 0.0f);
    EXPECT_TRUE(log.Contains(LogType::Exception, "the recording is gone"));
    Frames(1, 0.6f); // frame 1100: the second block, whose data the reader now gives
    EXPECT_EQ(reader->requests.size(), 2u);
    EXPECT_EQ(Newest(*source), 77.0f); // 1100 - 1024 + 1
}

TEST_F(StreamedClipTest, BadUseIsRefused) {
    EXPECT_THROW(AudioClip::Create("voice", 10, 1, 1000, true, nullptr), ArgumentNullException);
    auto reader = std::make_shared<CountingReader>();
    AudioClip* clip = Streamed(reader);
    std::vector<float> data(10, 1.0f);
    EXPECT_THROW(clip->SetData(data, 0), InvalidOperationException);
    EXPECT_TRUE(reader->requests.empty());
}

} // namespace StreamedClipTests
