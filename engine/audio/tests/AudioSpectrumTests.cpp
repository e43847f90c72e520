/*
 * Plays synthesized one-second tones through an audio source and checks the spectrum read back
 * from it. Each test builds a clip with Tone, starts the source, steps one 0.1 s frame and only
 * then reads, since a source that isn't playing reads as zeros. BinFrequency places a tone on a
 * chosen bin, and Peak finds where it came out. The fixture's list of handles releases the clips
 * after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/tests/AudioTestSupport.h"
#include "engine/base/Exceptions.h"

namespace AudioSpectrumTests {

using namespace Engine;

namespace {

class AudioSpectrumTest : public AudioTest::AudioFixture {
protected:
    // One second at the output rate holding `amplitude` × sin(2π f t) + offset.
    AudioClip* Tone(double frequency, float amplitude, float offset = 0.0f) {
        // The clip's rate equals the output rate, so BinFrequency, which works from the output
        // rate, holds for the clip's samples too.
        const int32_t rate = Audio::outputSampleRate;
        AudioClip* clip = AudioClip::Create("tone", rate, 1, rate);
        objects.emplace_back(clip);
        std::vector<float> data(static_cast<std::size_t>(rate));
        for (int32_t i = 0; i < rate; ++i)
            data[static_cast<std::size_t>(i)] =
                offset + amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * i / rate));
        clip->SetData(data, 0);
        return clip;
    }
    static std::vector<float> Spectrum(const AudioSource& source, std::size_t bins) {
        // Filled with -1, which no test expects from a successful read, so a bin left unwritten
        // can be told from one that is silent.
        std::vector<float> spectrum(bins, -1.0f);
        source.GetSpectrumData(spectrum, 0, FFTWindow::Rectangular);
        return spectrum;
    }
    static std::size_t Peak(const std::vector<float>& spectrum) {
        return static_cast<std::size_t>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
    }
    // The bins split half the output rate evenly: bin 40 of 512 lies at 40/1024 of the rate, which
    // is 40 whole cycles in 1024 samples. Fractional bins give tones between two bins.
    static double BinFrequency(double bin, std::size_t bins) { return bin * Audio::outputSampleRate / (2.0 * bins); }
};

} // namespace

TEST_F(AudioSpectrumTest, APureTonePeaksInItsBin) {
    struct Case {
        std::size_t bins;
        double bin; // the tone's frequency in bins
        float amplitude;
        float volume;
        std::size_t peak;
        float peakValue; // within 1e-3; 0: not checked (between bins)
    };
    for (const Case& c : std::vector<Case>{
             {512, 40, 0.5f, 1.0f, 40, 0.5f},
             {512, 1, 1.0f, 1.0f, 1, 1.0f},
             {512, 511, 0.25f, 1.0f, 511, 0.25f},
             {512, 40, 0.5f, 0.5f, 40, 0.25f}, // the source's volume scales what it sends
             {64, 10, 0.8f, 1.0f, 10, 0.8f},
             {1024, 300, 0.3f, 1.0f, 300, 0.3f},
             {512, 100.3, 0.5f, 1.0f, 100, 0.0f}, // off the bins: the nearest one leads
             {512, 100.7, 0.5f, 1.0f, 101, 0.0f},
         }) {
        AudioSource* source = Source(Tone(BinFrequency(c.bin, c.bins), c.amplitude));
        source->SetVolume(c.volume);
        source->Play();
        Frames(1, 0.1f);
        const std::vector<float> spectrum = Spectrum(*source, c.bins);
        EXPECT_EQ(Peak(spectrum), c.peak) << c.bins << " bins, tone at bin " << c.bin;
        if (c.peakValue > 0.0f) {
            EXPECT_NEAR(spectrum[c.peak], c.peakValue, 1e-3f) << c.bins << " bins, tone at bin " << c.bin;
            for (std::size_t k = 0; k < spectrum.size(); ++k) {
                if (k == c.peak) continue;
                // ASSERT ends the test at the first stray bin instead of reporting hundreds of
                // them.
                ASSERT_NEAR(spectrum[k], 0.0f, 1e-3f) << "bin " << k << ", tone at bin " << c.bin;
            }
        }
        // Removes this case's source so that it doesn't play on into the next case.
        Object::DestroyImmediate(&source->sceneObject());
    }
}

TEST_F(AudioSpectrumTest, AConstantReadsInBinZeroAndSilenceReadsZero) {
    // With amplitude 0 the sine term vanishes and every sample is 0.25.
    AudioSource* source = Source(Tone(0.0, 0.0f, 0.25f));
    EXPECT_EQ(Spectrum(*source, 512), std::vector<float>(512, 0.0f)); // stopped
    source->Play();
    Frames(1, 0.1f);
    const std::vector<float> spectrum = Spectrum(*source, 512);
    EXPECT_NEAR(spectrum[0], 0.25f, 1e-4f);
    EXPECT_NEAR(*std::max_element(spectrum.begin() + 1, spectrum.end()), 0.0f, 1e-4f);
}

TEST_F(AudioSpectrumTest, BadSizesAndChannelsAreRefused) {
    AudioSource* source = Source(Tone(1000.0, 0.5f));
    source->Play();
    Frames(1, 0.1f);
    // 32 and 16384 are powers of two but out of range; 63, 100 and 513 are not powers of two.
    for (std::size_t bins : {0u, 32u, 63u, 100u, 513u, 16384u}) {
        std::vector<float> spectrum(bins, -1.0f);
        EXPECT_THROW(source->GetSpectrumData(spectrum, 0, FFTWindow::Rectangular), ArgumentException) << bins;
    }
    std::vector<float> spectrum(512, -1.0f);
    EXPECT_THROW(source->GetSpectrumData(spectrum, 2, FFTWindow::Rectangular), ArgumentOutOfRangeException);
    // A refused call leaves the caller's buffer untouched.
    EXPECT_EQ(spectrum, std::vector<float>(512, -1.0f));
}

} // namespace AudioSpectrumTests
