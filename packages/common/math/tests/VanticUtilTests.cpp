/*
 * Checks which lines the debug drawing helpers send to the engine and how texture sizes are
 * reported. The drawing results are read from the engine's line record, so the fixture turns
 * recording on around each drawing test and the tests compare the recorded lines in order.
 * ExpectedEdges supplies the edges of one box to both bounds tests. The texture test needs no
 * recording and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderTexture.h"
#include "packages/common/math/VanticExtensions.h"
#include "packages/common/math/VanticUtil.h"
#include "packages/common/transforms/testing/TransformTestSupport.h"

namespace Verrin::Common {
namespace {

using Engine::Color;
using Engine::DebugLine;
using Engine::Quaternion;
using Engine::Vector3;
using TransformTest::Near;

class DebugDrawingTest : public ::testing::Test {
protected:
    // The record is shared by the whole process, so it is emptied before recording starts. Lines
    // left from an earlier test would upset the counts and the indices.
    void SetUp() override {
        Engine::Debug::ClearRecordedLines();
        Engine::Debug::SetRecording(true);
    }
    void TearDown() override {
        Engine::Debug::SetRecording(false);
        Engine::Debug::ClearRecordedLines();
    }

    // Direction matters: a line recorded from end to start fails. Near leaves room for the
    // rounding of rotated corners.
    static ::testing::AssertionResult Line(const DebugLine& line, Vector3 start, Vector3 end) {
        if (Near(line.start, start) && Near(line.end, end)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << line.start.ToString() << " -> " << line.end.ToString() << " vs "
                                             << start.ToString() << " -> " << end.ToString();
    }
};

// The edges of the box from (0, 0, 0) to (1, 2, 3) in drawing order: min-z face, max-z face, then the
// four edges between them.
std::vector<std::pair<Vector3, Vector3>> ExpectedEdges() {
    const Vector3 c[8] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 3}, {1, 0, 3}, {1, 2, 3}, {0, 2, 3}};
    // Edges 0 to 3 and 4 to 7 each close a loop round one face, and edge 8 + i joins corner i to
    // corner i + 4.
    return {{c[0], c[1]}, {c[1], c[2]}, {c[2], c[3]}, {c[3], c[0]}, {c[4], c[5]}, {c[5], c[6]},
            {c[6], c[7]}, {c[7], c[4]}, {c[0], c[4]}, {c[1], c[5]}, {c[2], c[6]}, {c[3], c[7]}};
}

TEST_F(DebugDrawingTest, BoundsDrawTwelveEdgesInOrder) {
    VanticUtil::DrawBounds(Vector3(0, 0, 0), Vector3(1, 2, 3), Color::red(), 1.5f);

    const auto& lines = Engine::Debug::recordedLines();
    const auto expected = ExpectedEdges();
    // Has to stop the test on a mismatch, because the loop uses the recorded count to index
    // expected.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(Line(lines[i], expected[i].first, expected[i].second)) << "edge " << i;
        EXPECT_EQ(lines[i].color, Color::red());
        EXPECT_FLOAT_EQ(lines[i].duration, 1.5f);
    }
}

TEST_F(DebugDrawingTest, RotatedBoundsTurnEveryCornerAboutTheWorldOrigin) {
    const Quaternion turn = Quaternion::AngleAxis(90.0f, Vector3::up());
    VanticUtil::DrawBounds(Vector3(0, 0, 0), Vector3(1, 2, 3), Color::green(), turn, 0.0f);

    const auto& lines = Engine::Debug::recordedLines();
    const auto expected = ExpectedEdges();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(Line(lines[i], turn * expected[i].first, turn * expected[i].second)) << "edge " << i;
    // 90 degrees about up takes +x to -z: the far corner (1, 2, 3) lands at (3, 2, -1).
    EXPECT_TRUE(Near(lines[5].end, Vector3(3, 2, -1)));
}

TEST_F(DebugDrawingTest, SegmentIsOneLine) {
    VanticUtil::DrawLineSegment(LineSegment(Vector3(1, 1, 1), Vector3(4, 5, 6)), Color::blue(), 2.0f);
    const auto& lines = Engine::Debug::recordedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Line(lines[0], Vector3(1, 1, 1), Vector3(4, 5, 6)));
    EXPECT_EQ(lines[0].color, Color::blue());
    EXPECT_FLOAT_EQ(lines[0].duration, 2.0f);
}

TEST(RenderTextureDimensionsTest, SizesAsFloats) {
    const Engine::RenderTexture flat(640, 480);
    EXPECT_TRUE(GetDimensions(flat).ExactlyEquals(Engine::Vector2(640, 480)));
    // A texture made without a third size has depth 1, so the product of the three sizes is still
    // its texel count.
    EXPECT_TRUE(GetDimensionsVolume(flat).ExactlyEquals(Vector3(640, 480, 1)));

    const Engine::RenderTexture volume(32, 16, 8);
    EXPECT_TRUE(GetDimensions(volume).ExactlyEquals(Engine::Vector2(32, 16)));
    EXPECT_TRUE(GetDimensionsVolume(volume).ExactlyEquals(Vector3(32, 16, 8)));
}

} // namespace
} // namespace Verrin::Common
