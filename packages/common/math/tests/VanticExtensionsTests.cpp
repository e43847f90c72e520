/*
 * Checks free helper functions for text, vectors, engine objects, layer masks, boxes and spherical
 * harmonics. The pure functions use plain TEST, while the null and component tests create scene
 * objects and so run on EngineFixture. Many vector results that involve no rounding are compared
 * with ExactlyEquals, and those that go through a normalisation or a blend with Near.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/SphericalHarmonicsL2.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/math/Extensions.h"
#include "packages/common/math/VanticExtensions.h"
#include "packages/common/transforms/testing/TransformTestSupport.h"

namespace Verrin::Common {
namespace {

using Engine::Bounds;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::Vector3Int;
using TransformTest::Near;

// A word is a run of characters between white space, so leading, trailing and repeated spaces add
// nothing. Empty text has 0 words, but a null pointer raises an exception.
TEST(ExtensionsTest, CountWords) {
    struct Case {
        const char* text;
        int words;
    };
    const Case cases[] = {
        {"", 0},
        {"   \t\n ", 0},
        {"word", 1},
        {"  two   words  ", 2},
        {"tab\tand\nnew line", 4},
        {"no\u00A0break\u3000ideographic", 3}, // no-break and ideographic spaces are white space
        {"caf\u00E9 na\u00EFve", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(CountWords(c.text), c.words) << '"' << c.text << '"';
    EXPECT_EQ(CountWords(std::string("  from a string ")), 3);
    const char* noText = nullptr;
    EXPECT_THROW(CountWords(noText), Engine::NullReferenceException);
}

// Flattened drops the height and scales the rest to length 1: (3, 7, 4) becomes (3, 0, 4) / 5.
// When the remainder is as short as 1e-6 the result is exactly zero, so callers must expect a
// vector without direction.
TEST(ExtensionsTest, DotAndFlattened) {
    EXPECT_FLOAT_EQ(Dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);
    EXPECT_FLOAT_EQ(Dot(Engine::Vector2(1, 2), Engine::Vector2(3, -1)), 1.0f);
    EXPECT_TRUE(Flattened(Vector3(0, 5, 0)).ExactlyEquals(Vector3::zero()));
    EXPECT_TRUE(Near(Flattened(Vector3(3, 7, 4)), Vector3(0.6f, 0, 0.8f)));
    EXPECT_TRUE(Flattened(Vector3(1e-6f, 1, 0)).ExactlyEquals(Vector3::zero()));
}

struct Plain {
    int value = 0;
};
struct Marker : Engine::Component {};
struct Other : Engine::Component {};

class EngineExtensionsTest : public TransformTest::EngineFixture {};

TEST_F(EngineExtensionsTest, IsNullKnowsDestroyedEngineObjects) {
    SceneObject* live = SceneObject::Create("Live");
    SceneObject* doomed = SceneObject::Create("Doomed");
    // The handle is taken while the object still exists. After DestroyImmediate the raw pointer
    // must not be used, and the handle is what can still answer for the object.
    const Engine::Handle<SceneObject> doomedHandle(doomed);
    Engine::Object::DestroyImmediate(doomed);

    EXPECT_FALSE(IsNull(live));
    EXPECT_FALSE(IsNull(Engine::Handle<SceneObject>(live)));
    EXPECT_TRUE(IsNull(doomedHandle));
    EXPECT_TRUE(IsNull(static_cast<SceneObject*>(nullptr)));

    const Plain plain;
    EXPECT_FALSE(IsNull(&plain));
    EXPECT_TRUE(IsNull(std::shared_ptr<Plain>()));
    EXPECT_FALSE(IsNull(std::make_shared<Plain>()));
}

TEST_F(EngineExtensionsTest, ComponentPresence) {
    SceneObject* object = SceneObject::Create("Object");
    Marker* marker = object->AddComponent<Marker>();
    EXPECT_TRUE(HasComponent<Marker>(*object));
    EXPECT_FALSE(HasComponent<Other>(*marker));
    // A component stands for the object it sits on, so Other is added beside Marker on the same
    // object.
    Other* other = AddComponent<Other>(*marker);
    EXPECT_EQ(&other->sceneObject(), object);
    EXPECT_TRUE(HasComponent<Other>(*marker));
}

TEST(VanticExtensionsTest, VectorArithmetic) {
    EXPECT_TRUE(ClampMagnitude(Vector3(3, 4, 0), 10).ExactlyEquals(Vector3(3, 4, 0)));
    EXPECT_TRUE(ClampMagnitude(Vector3(3, 4, 0), 5).ExactlyEquals(Vector3(3, 4, 0)));
    EXPECT_TRUE(Near(ClampMagnitude(Vector3(3, 4, 0), 1), Vector3(0.6f, 0.8f, 0)));
    EXPECT_TRUE(DividedBy(Vector3(2, 9, -4), Vector3(2, 3, 4)).ExactlyEquals(Vector3(1, 3, -1)));
    EXPECT_TRUE(MultipliedBy(Vector3(2, 9, -4), Vector3(2, 3, 4)).ExactlyEquals(Vector3(4, 27, -16)));
    // Each axis has its own weight, clamped to 0..1 before blending: -1 acts as 0 and 2 as 1.
    EXPECT_TRUE(Near(Lerp(Vector3(0, 0, 0), Vector3(10, 10, 10), Vector3(0.5f, -1, 2)), Vector3(5, 0, 10)));
    EXPECT_TRUE(XY(Vector3(1, 2, 3)).ExactlyEquals(Engine::Vector2(1, 2)));

    Vector3 normalized;
    float magnitude = 0;
    GetNormalizedAndMagnitude(Vector3(0, 0, 5), normalized, magnitude);
    EXPECT_TRUE(normalized.ExactlyEquals(Vector3(0, 0, 1)));
    EXPECT_FLOAT_EQ(magnitude, 5.0f);
    // This vector is too short to be given a direction, so normalized is zero, yet its true length
    // is still reported. Multiplying the two does not restore the input here.
    GetNormalizedAndMagnitude(Vector3(0, 0, 1e-6f), normalized, magnitude);
    EXPECT_TRUE(normalized.ExactlyEquals(Vector3::zero()));
    EXPECT_FLOAT_EQ(magnitude, 1e-6f);
}

// Layer 33 is read as 33 - 32 = 1, and -1 wraps to 31, the sign bit of the mask. Out-of-range
// layer numbers therefore alias a real layer instead of failing.
TEST(VanticExtensionsTest, LayerMaskContainsTakesTheLayerModulo32) {
    const Engine::LayerMask mask(0b10); // layer 1
    EXPECT_TRUE(Contains(mask, 1));
    EXPECT_TRUE(Contains(mask, 33));
    EXPECT_FALSE(Contains(mask, 0));
    EXPECT_FALSE(Contains(mask, 32));
    EXPECT_TRUE(Contains(Engine::LayerMask(static_cast<int32_t>(0x80000000u)), 31));
    EXPECT_TRUE(Contains(Engine::LayerMask(static_cast<int32_t>(0x80000000u)), -1));
}

TEST(VanticExtensionsTest, BoxCornersAndEdges) {
    Bounds box;
    box.SetMinMax(Vector3(-1, -2, -3), Vector3(1, 2, 3));
    const Vector3 lo = box.min(), hi = box.max();
    // Corners 0 to 3 go round the min-z face and 4 to 7 repeat that order on the max-z face, so i
    // and i + 4 differ in z alone.
    const Vector3 expected[8] = {
        {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
        {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z},
    };
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(GetCorner(box, i).ExactlyEquals(expected[i])) << i;

    EXPECT_TRUE(GetCorner(box, Vector3Int(0, 0, 0)).ExactlyEquals(lo));
    EXPECT_TRUE(GetCorner(box, Vector3Int(-1, -1, -1)).ExactlyEquals(lo));
    EXPECT_TRUE(GetCorner(box, Vector3Int(1, 1, 1)).ExactlyEquals(hi));
    // On each axis a positive entry picks the max side, and 0 or a negative entry picks the min
    // side.
    EXPECT_TRUE(GetCorner(box, Vector3Int(1, -1, 0)).ExactlyEquals(Vector3(hi.x, lo.y, lo.z)));

    LineSegment x, y, z;
    GetEdges(box, Vector3Int(1, 1, 1), x, y, z);
    EXPECT_TRUE(x == LineSegment(hi, Vector3(lo.x, hi.y, hi.z)));
    EXPECT_TRUE(y == LineSegment(hi, Vector3(hi.x, lo.y, hi.z)));
    EXPECT_TRUE(z == LineSegment(hi, Vector3(hi.x, hi.y, lo.z)));

    // The box measures 2 by 4 by 6. The 0 on y collapses that edge to a point, while x and z keep
    // their full lengths.
    GetEdges(box, Vector3Int(1, 0, -1), x, y, z);
    EXPECT_FLOAT_EQ(x.Length(), 2.0f);
    EXPECT_FLOAT_EQ(y.Length(), 0.0f) << "an axis at 0 has no edge";
    EXPECT_FLOAT_EQ(z.Length(), 6.0f);

    EXPECT_TRUE(Near(Lerp(box, Vector3(0.5f, 0, 1)), Vector3(0, -2, 3)));
    EXPECT_TRUE(Near(Lerp(box, Vector3(-4, 9, 0.25f)), Vector3(-1, 2, -1.5f)));
}

TEST(VanticExtensionsTest, SphericalHarmonicsDifference) {
    Engine::SphericalHarmonicsL2 a, b;
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 9; ++k) {
            // The fill makes the difference depend on the channel alone: at (2, 5) it is 25 - 5 =
            // 20. Swapped operands would turn it negative, and mixed-up coefficient indices would
            // leave a remainder.
            a(c, k) = static_cast<float>(c * 10 + k);
            b(c, k) = static_cast<float>(k);
        }
    }
    const Engine::SphericalHarmonicsL2 d = Subtract(a, b);
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 9; ++k) EXPECT_FLOAT_EQ(d(c, k), static_cast<float>(c * 10)) << c << "," << k;
    }
}

} // namespace
} // namespace Verrin::Common
