/*
 * Checks that a time reads the average of the channels in one baked frame, that times outside the
 * clip are clamped, and that the fields survive a JSON round trip. The tests share the clip made
 * by Bake, whose two frames average 0.3 and 0.7 and last one second each.
 */
#include "packages/common/assets/AudioClipSamplesSO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"

namespace {

using Verrin::Common::AudioClipSamplesSO;

class AudioClipSamples : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override { Engine::Application::Reset(); }

    // Two channels, frames (0.2, 0.4) and (0.6, 0.8), two seconds long.
    static void Bake(AudioClipSamplesSO& asset) {
        // Set before the samples, because SetBakedSamples checks their number against the channel
        // count: 4 values in 2 channels make 2 frames.
        asset._clipChannels = 2;
        asset._clipLength = 2.0f;
        asset.SetBakedSamples({0.2f, 0.4f, 0.6f, 0.8f});
    }
};

TEST_F(AudioClipSamples, ATimeReadsItsFrameClampedToTheClip) {
    AudioClipSamplesSO asset;
    Bake(asset);
    // A time of 0.99 is still in frame 0 and 1.0 begins frame 1; 2.0 would be frame 2 and is held
    // at the last one.
    const struct {
        float time;
        float expected;
    } cases[] = {{-1.0f, 0.3f}, {0.0f, 0.3f}, {0.99f, 0.3f}, {1.0f, 0.7f}, {1.99f, 0.7f}, {2.0f, 0.7f}, {5.0f, 0.7f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(asset.Sample(c.time), c.expected) << c.time;

    asset._clipLength = 0.0f;
    EXPECT_FLOAT_EQ(asset.Sample(0.0f), 0.3f);
    EXPECT_FLOAT_EQ(asset.Sample(1.0f), 0.7f);

    EXPECT_EQ(asset.Samples().size(), 4u);
    asset._clipChannels = 0;
    // NaN is unequal even to itself, so an equality check could not match it.
    EXPECT_TRUE(std::isnan(asset.Sample(1.0f)));
    asset._clipChannels = -1;
    EXPECT_EQ(asset.Sample(1.0f), 0.0f);
}

TEST_F(AudioClipSamples, BakedSamplesMustHoldWholeFrames) {
    AudioClipSamplesSO asset;
    Bake(asset);
    EXPECT_THROW(asset.SetBakedSamples({0.1f, 0.2f, 0.3f}), Engine::ArgumentException);
    EXPECT_THROW(asset.SetBakedSamples({}), Engine::ArgumentException);
    // A refused bake leaves the earlier four samples in place.
    EXPECT_EQ(asset.Samples().size(), 4u);

    // Loaded data is not refused, but logged, and its partial frame is never read.
    Engine::LogCapture log;
    Engine::Json::Deserialize(
        nlohmann::json{{"_clipChannels", 2}, {"_clipLength", 2.0f}, {"_bakedSamples", {0.2f, 0.4f, 0.6f}}}, asset);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "whole frames"));
    // Three values in two channels hold one whole frame, so even the end of the clip reads the
    // average of 0.2 and 0.4 and not the stray 0.6.
    EXPECT_FLOAT_EQ(asset.Sample(2.0f), 0.3f);

    Engine::Json::Deserialize(nlohmann::json{{"_bakedSamples", nlohmann::json::array()}}, asset);
    EXPECT_EQ(asset.Sample(1.0f), 0.0f);
}

TEST_F(AudioClipSamples, FieldsRoundTripThroughJson) {
    AudioClipSamplesSO asset("Roar Samples");
    Bake(asset);
    asset._samplesPerSecond = 30;
    const nlohmann::json saved = Engine::Json::Serialize(asset);
    // An unset clip is still written, as null. The document is const, and indexing it with a
    // missing key would be undefined.
    EXPECT_EQ(saved["_audioClip"], nullptr);

    AudioClipSamplesSO loaded;
    Engine::Json::Deserialize(saved, loaded);
    EXPECT_EQ(loaded._samplesPerSecond, 30);
    EXPECT_EQ(loaded._clipChannels, 2);
    EXPECT_EQ(loaded._clipLength, 2.0f);
    EXPECT_EQ(std::vector<float>(loaded.Samples().begin(), loaded.Samples().end()),
              (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
}

} // namespace
