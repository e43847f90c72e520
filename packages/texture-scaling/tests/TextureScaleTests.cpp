// Bilinear scaling: the texels it samples, the sizes and textures it refuses (leaving them as they
// were), and the rows split over worker threads, which must give what one thread gives.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "packages/texture-scaling/TextureScale.h"

namespace TextureScaleTests {

using Engine::Color;
using Engine::Texture2D;
using Engine::TextureFormat;
using Verrin::TextureScaling::TextureScale;

// Red is the column, green the row, so a scaled texel tells where it sampled.
Texture2D* Ramp(int width, int height) {
    // A float format keeps sampled fractions such as 1.5, which an 8-bit one could not hold.
    auto* texture = new Texture2D(width, height, TextureFormat::RGBAFloat, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y, Color(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x * y % 7), 1.0f));
    // The caller owns the texture and destroys it. Apply is not called here, so a test's
    // applyCount starts at 0.
    return texture;
}

// Reads row by row from y = 0, so two textures of the same size can be compared element by
// element.
std::vector<Color> Pixels(const Texture2D& texture) {
    std::vector<Color> pixels;
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) pixels.push_back(texture.GetPixel(x, y));
    return pixels;
}

// Both ratios are (4 - 1) / 2 = 1.5, so destination texels 0 and 1 sample the source at 0 and 1.5,
// halfway between columns or rows 1 and 2.
TEST(TextureScaleTest, HalvingSamplesAtOneAndAHalfTexelSteps) {
    Texture2D* texture = Ramp(4, 4);
    TextureScale::Bilinear(texture, 2, 2, 1);
    ASSERT_EQ(texture->width(), 2);
    ASSERT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->format(), TextureFormat::RGBAFloat);
    // The scaled pixels are uploaded once, at the end.
    EXPECT_EQ(texture->applyCount(), 1);
    EXPECT_FLOAT_EQ(texture->GetPixel(0, 0).r, 0.0f);
    EXPECT_FLOAT_EQ(texture->GetPixel(1, 0).r, 1.5f);
    EXPECT_FLOAT_EQ(texture->GetPixel(1, 1).g, 1.5f);
    EXPECT_FLOAT_EQ(texture->GetPixel(0, 1).r, 0.0f);
    Engine::Object::DestroyImmediate(texture);
}

TEST(TextureScaleTest, UpscalingStaysWithinTheSource) {
    // The widest stretch of the narrowest source: every texel still reads a pair inside the source.
    Texture2D* texture = Ramp(2, 2);
    // The horizontal ratio is 1 / 16384, so the last texel samples at 16383 / 16384, about
    // 0.99994: close to the second column but never on it.
    TextureScale::Bilinear(texture, Texture2D::kMaxSize, 3, 1);
    ASSERT_EQ(texture->width(), Texture2D::kMaxSize);
    const float last = texture->GetPixel(Texture2D::kMaxSize - 1, 0).r;
    EXPECT_GT(last, 0.99f);
    EXPECT_LT(last, 1.0f);
    // Vertically the ratio is 1 / 3, so row 2 samples at 2 / 3.
    EXPECT_FLOAT_EQ(texture->GetPixel(0, 2).g, 2.0f / 3.0f);
    Engine::Object::DestroyImmediate(texture);
}

TEST(TextureScaleTest, NoThreadStartsForOneCoreOrOneRow) {
    struct Case {
        int cores;
        int newHeight;
    };
    // Workers are the smaller of cores and new rows. Both cases come to 1, the first through the
    // cores and the second through the single row, and the caller scales everything.
    for (const Case c : {Case{1, 8}, Case{4, 1}}) {
        SCOPED_TRACE(c.cores);
        Texture2D* texture = Ramp(4, 4);
        TextureScale::Bilinear(texture, 3, c.newHeight, c.cores);
        // The count belongs to the latest scaling in the whole process, so it is read right after
        // the call.
        EXPECT_EQ(TextureScale::LastStartedThreads(), 0);
        EXPECT_EQ(texture->height(), c.newHeight);
        Engine::Object::DestroyImmediate(texture);
    }
}

TEST(TextureScaleTest, RefusesWhatItCannotScaleAndLeavesTheTexture) {
    struct Case {
        int width, height, newWidth, newHeight;
    };
    // Sources under 2 texels on a side would read past their last texel.
    for (const Case c : {Case{1, 4, 2, 2}, Case{4, 1, 2, 2}, Case{1, 1, 8, 8}}) {
        // Writes both sides as one number in a failure message: 1 x 4 shows as 14.
        SCOPED_TRACE(c.width * 10 + c.height);
        Texture2D* texture = Ramp(c.width, c.height);
        EXPECT_THROW(TextureScale::Bilinear(texture, c.newWidth, c.newHeight), Engine::ArgumentException);
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        // No upload happened, which together with the old size shows that the call stopped before
        // touching the texture.
        EXPECT_EQ(texture->applyCount(), 0);
        Engine::Object::DestroyImmediate(texture);
    }
    // A zero side, a negative side and one texel past the largest allowed, each with a source that
    // could be scaled.
    for (const Case c : {Case{4, 4, 0, 2}, Case{4, 4, 2, -1}, Case{4, 4, 2, Texture2D::kMaxSize + 1}}) {
        Texture2D* texture = Ramp(c.width, c.height);
        EXPECT_THROW(TextureScale::Bilinear(texture, c.newWidth, c.newHeight), Engine::ArgumentOutOfRangeException);
        EXPECT_EQ(Pixels(*texture).size(), 16u);
        // Red holds the column, so 3 at column 3 shows the old pixels are still in place.
        EXPECT_EQ(texture->GetPixel(3, 2).r, 3.0f);
        Engine::Object::DestroyImmediate(texture);
    }
    // The null check comes first, before the texture's size is read.
    EXPECT_THROW(TextureScale::Bilinear(nullptr, 2, 2), Engine::ArgumentNullException);
}

TEST(TextureScaleThreadedTest, WorkersGiveWhatOneThreadGives) {
    // 37 rows over 8 workers: seven slices of 4 on threads, the last 9 rows on the caller.
    Texture2D* single = Ramp(23, 17);
    Texture2D* split = Ramp(23, 17);
    // Neither 23 to 41 nor 17 to 37 is a whole-number step, so most texels are real blends and a
    // row written to the wrong place would show.
    TextureScale::Bilinear(single, 41, 37, 1);
    TextureScale::Bilinear(split, 41, 37, 8);
    EXPECT_EQ(TextureScale::LastStartedThreads(), 7);
    // Each texel is computed from its own x and y, with nothing carried over from the texel
    // before, so where the rows are split cannot change a value.
    EXPECT_EQ(Pixels(*split), Pixels(*single));
    Engine::Object::DestroyImmediate(single);
    Engine::Object::DestroyImmediate(split);
}

TEST(TextureScaleThreadedTest, ScalingsFromTwoThreadsRunOneAfterTheOther) {
    Texture2D* expected = Ramp(16, 16);
    // The reference is made on one thread before the others start, so it does not depend on the
    // locking under test.
    TextureScale::Bilinear(expected, 30, 20, 1);
    Texture2D* first = Ramp(16, 16);
    Texture2D* second = Ramp(16, 16);
    // Both calls use the same static state with different textures. If they overlapped, one would
    // replace the source or destination of the other halfway through.
    std::thread other([first] { TextureScale::Bilinear(first, 30, 20, 4); });
    TextureScale::Bilinear(second, 30, 20, 4);
    // Joined before `first` is read, since the other thread writes to it until then.
    other.join();
    EXPECT_EQ(Pixels(*first), Pixels(*expected));
    EXPECT_EQ(Pixels(*second), Pixels(*expected));
    for (Texture2D* texture : {expected, first, second}) Engine::Object::DestroyImmediate(texture);
}

} // namespace TextureScaleTests
