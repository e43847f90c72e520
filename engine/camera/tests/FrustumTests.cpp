/*
 * Turns a camera's view into six planes, tests boxes against them, and checks how cameras run
 * their callbacks in a frame and what pixel rectangle and eye matrices they report. Planes are
 * extracted first and then handed to the box test, so they are a snapshot: after a change of pose
 * or projection they must be extracted again. Cameras, static camera events, clock and screen size
 * are process-wide state, which the fixture sets to a known start before a test runs. Frames
 * advance when a test steps the frame loop by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

class FrustumFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        RenderStep::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        // 1600 x 900 gives the 16:9 aspect from which the box cases are worked out, and the 800
        // pixel half width expected of the pixel rectangle.
        Screen::SetResolution(1600, 900);
    }
    void TearDown() override {
        Application::Reset();
        RenderStep::Reset();
    }
    // Depth orders the cameras within a frame, lower first: the callback test relies on 0
    // rendering before 1.
    static Camera* MakeCamera(const std::string& name, float depth = 0.0f) {
        auto* camera = SceneObject::Create(name)->AddComponent<Camera>();
        camera->SetDepth(depth);
        return camera;
    }
};

// A camera at the origin looking along +z: fov 60, aspect 16:9, near 0.3, far 1000. At z = 10 the
// right edge of the view is at x = 10 * tan(30) * 16/9, about 10.26.
TEST_F(FrustumFixture, TheBoxTestKeepsBoxesInsideOrCrossingAndDropsBoxesOutside) {
    Camera* camera = MakeCamera("Eye");
    std::array<Plane, 6> planes;
    GeometryUtility::CalculateFrustumPlanes(*camera, planes);
    struct Case {
        const char* what;
        Vector3 center, size;
        bool visible;
    };
    // Boxes are given as centre and full size, so half the size counts on either side. "Just past
    // the right edge" spans x 11.5 to 12.5 and reaches z = 10.5, where the edge is at about 10.78,
    // so it is out. "Larger than the view" has its corners at x = 250 either side while the view
    // at its depth is less than 60 wide either side, so a test that looked for corners inside the
    // planes would drop it wrongly.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"around the camera", {0, 0, 0}, {4, 4, 4}, true},
        {"wholly between camera and near plane", {0, 0, 0.15f}, {0.1f, 0.1f, 0.1f}, false},
        {"crossing the near plane", {0, 0, 0.3f}, {0.1f, 0.1f, 0.1f}, true},
        {"beyond the far plane", {0, 0, 1500}, {10, 10, 10}, false},
        {"crossing the far plane", {0, 0, 1000}, {2, 2, 2}, true},
        {"crossing the right edge", {10.26f, 0, 10}, {1, 1, 1}, true},
        {"just past the right edge", {12, 0, 10}, {1, 1, 1}, false},
        {"past the left edge", {-12, 0, 10}, {1, 1, 1}, false},
        {"above the top edge", {0, 7, 10}, {1, 1, 1}, false},
        {"crossing the bottom edge", {0, -5.77f, 10}, {1, 1, 1}, true},
        {"larger than the view", {0, 0, 50}, {500, 500, 10}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.center, c.size)), c.visible) << c.what;

    // Planes face inward in the order left, right, bottom, top, near, far.
    EXPECT_NEAR(planes[4].GetDistanceToPoint({0, 0, 0.3f}), 0.0f, 1e-3f);
    // Near faces +z and far faces -z, so a point between them has a positive distance to both.
    EXPECT_GT(planes[4].normal().z, 0.99f);
    // The far plane gets a looser tolerance than the near one: far is more than 3000 times near,
    // and 0.5 at 1000 is still just 0.05 percent.
    EXPECT_NEAR(planes[5].GetDistanceToPoint({0, 0, 1000}), 0.0f, 0.5f);
    EXPECT_LT(planes[5].normal().z, -0.99f);
    // The side planes tilt with the field of view, so the sign of the inward component is what
    // gets checked.
    EXPECT_GT(planes[0].normal().x, 0.0f);
    EXPECT_LT(planes[1].normal().x, 0.0f);
    EXPECT_GT(planes[2].normal().y, 0.0f);
    EXPECT_LT(planes[3].normal().y, 0.0f);
}

TEST_F(FrustumFixture, PlanesFollowTheCameraPoseAndProjection) {
    Camera* camera = MakeCamera("Eye");
    camera->transform().SetPosition({5, 0, 0});
    camera->transform().SetRotation(Quaternion::Euler(0, 90, 0)); // now looking along +x
    std::array<Plane, 6> planes;
    GeometryUtility::CalculateFrustumPlanes(*camera, planes);
    // From x = 5 looking along +x, this box is 10 ahead. The next one is where "ahead" would be
    // had the rotation been ignored, and the last is 10 behind.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds({15, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds({5, 0, 10}, {1, 1, 1})));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds({-5, 0, 0}, {1, 1, 1})));

    // Orthographic: a box beside the view axis but inside the size is seen, no matter how near.
    camera->SetOrthographic(true);
    // The size is half the view's height, so y runs from -2 to 2: the box at 1.5 is in and the one
    // at 2.5 is out. In perspective the view one unit ahead reaches up to about 0.58, so both
    // would be out.
    camera->SetOrthographicSize(2.0f);
    GeometryUtility::CalculateFrustumPlanes(*camera, planes);
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds({6, 1.5f, 0}, {0.2f, 0.2f, 0.2f})));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds({6, 2.5f, 0}, {0.2f, 0.2f, 0.2f})));
}

TEST_F(FrustumFixture, AMatrixWithoutAFrustumIsAnErrorAndLeavesThePlanes) {
    std::array<Plane, 6> planes;
    // The distance 7 is a marker: it must survive both refused calls, which shows that nothing is
    // written before the matrix is accepted.
    planes.fill(Plane(Vector3(0, 1, 0), 7.0f));
    Matrix4x4 bad = Matrix4x4::Perspective(60, 1, 0.3f, 100);
    bad.m00 = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(GeometryUtility::CalculateFrustumPlanes(bad, planes), ArgumentException);
    EXPECT_THROW(GeometryUtility::CalculateFrustumPlanes(Matrix4x4(), planes), ArgumentException);
    for (const Plane& p : planes) EXPECT_EQ(p.distance(), 7.0f);
}

TEST_F(FrustumFixture, EachCameraCullsThenRendersInOrderEveryFrame) {
    std::vector<std::string> calls;
    auto note = [&calls](const std::string& what) {
        // The text is copied because the handler runs long after this call has returned, while the
        // list is referred to and has to outlive the frames stepped below.
        return Delegate<void(Camera&)>::FromLambda(&calls, [&calls, what](Camera& c) { calls.push_back(what + ":" + c.sceneObject().name()); });
    };
    Camera* left = MakeCamera("L", 0.0f);
    Camera* right = MakeCamera("R", 1.0f);
    Camera::onPreCull().Add(note("cull"));
    Camera::onPreRender().Add(note("pre"));
    left->preCull().Add(note("ownCull"));
    right->preCull().Add(note("ownCull"));
    right->beforeRender().Add(note("before"));

    FrameLoop::Step(0.02f);
    FrameLoop::Step(0.02f);
    // The two cameras are interleaved: L finishes its render callbacks before R starts to cull.
    // Within a camera the static event comes before the camera's own. L has no before-render
    // handler, hence no "before:L".
    const std::vector<std::string> frame{"cull:L", "ownCull:L", "pre:L", "cull:R", "ownCull:R", "pre:R", "before:R"};
    std::vector<std::string> two = frame;
    two.insert(two.end(), frame.begin(), frame.end());
    EXPECT_EQ(calls, two);

    // A camera switched off by its own pre-cull is not rendered, and the next one still is.
    calls.clear();
    // Added after the noting handler, so "ownCull:L" is still recorded before the camera goes off;
    // "pre:L" is what disappears.
    left->preCull().Add(Delegate<void(Camera&)>::FromLambda(left, [](Camera& c) { c.SetEnabled(false); }));
    const int64_t leftRenders = left->renderCount();
    FrameLoop::Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"cull:L", "ownCull:L", "cull:R", "ownCull:R", "pre:R", "before:R"}));
    EXPECT_EQ(left->renderCount(), leftRenders);
}

TEST_F(FrustumFixture, PixelRectAndStereoMatricesPerEye) {
    Camera* camera = MakeCamera("Eye");
    // The rectangle is in fractions of the screen: x = 0.5 * 1600 = 800, width 800, and the full
    // height of 900.
    camera->SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    const Rect px = camera->pixelRect();
    EXPECT_EQ(px.x(), 800.0f);
    EXPECT_EQ(px.y(), 0.0f);
    EXPECT_EQ(px.width(), 800.0f);
    EXPECT_EQ(px.height(), 900.0f);

    using Eye = Camera::StereoscopicEye;
    // An eye without a matrix of its own answers with the camera's, and setting the left eye below
    // must not disturb that for the right.
    EXPECT_EQ(camera->GetStereoViewMatrix(Eye::Right), camera->worldToCameraMatrix());
    const Matrix4x4 shifted = Matrix4x4::Translate({-0.032f, 0, 0}) * camera->worldToCameraMatrix();
    camera->SetStereoViewMatrix(Eye::Left, shifted);
    EXPECT_EQ(camera->GetStereoViewMatrix(Eye::Left), shifted);
    EXPECT_EQ(camera->GetStereoViewMatrix(Eye::Right), camera->worldToCameraMatrix());
    Matrix4x4 bad = shifted;
    bad.m03 = std::numeric_limits<float>::infinity();
    EXPECT_THROW(camera->SetStereoProjectionMatrix(Eye::Right, bad), ArgumentException);
    // The refused matrix was not stored, so the right eye still falls back to the camera's
    // projection.
    EXPECT_EQ(camera->GetStereoProjectionMatrix(Eye::Right), camera->projectionMatrix());
    EXPECT_THROW(camera->GetStereoViewMatrix(static_cast<Eye>(2)), ArgumentOutOfRangeException);
    camera->ResetStereoViewMatrices();
    EXPECT_EQ(camera->GetStereoViewMatrix(Eye::Left), camera->worldToCameraMatrix());
}

} // namespace
} // namespace Engine
