// The spacing of the floating suggestion texts in the camera's space: the relaxation's factors per
// pass and per frame, the pushes between texts, the core segments, the scale, and the frame's placing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/voice/suggestions/SuggestionTextContainerComponent.h"
#include "game/voice/suggestions/text/VoiceSuggestion2DPhysics.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace SuggestionSpacingTests {

using Engine::Vector2;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Platform;
using namespace Verrin::WildWeave::Voice;
using Entry = VoiceSuggestion2DPhysics::ViewportSuggestion;

// A text of the smallest size (segment from x -0.1 to 0.1) centred at `at`.
Entry Text(Vector3 at, std::optional<Vector3> anchor, float radius, float speed, float zSpeed) {
    // The zero size is raised to the minimum of 0.3 by 0.1, so the core ends at 0.15 - 0.05 = 0.1
    // on either side before it is moved to the centre.
    const Verrin::Common::LineSegment core = VoiceSuggestion2DPhysics::CoreSegment({0, 0});
    Entry entry;
    entry.Center = at;
    entry.LineSegment = {core.Start + at, core.End + at};
    // Holds the anchor's position, not an entity. Without one the text has nothing to head for,
    // and only the other entries move it.
    entry.Entity = anchor;
    entry.EntityRadius = radius;
    // Each pass closes half of this share of the in-plane error, so 0.01 leaves 0.995 of it;
    // ZSpeed does the same for the depth. With 0 the entry starts no movement itself but can still
    // be pushed by another entry's turn.
    entry.Speed = speed;
    entry.ZSpeed = zSpeed;
    return entry;
}

// Gives each test a loaded user rig and one enabled VoiceSuggestion2DPhysics. The head is no main
// camera until a test tags it and adds a camera, so tests of the frame's placing have to do both
// first.
class SpacingSceneTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        Engine::SceneObject* holder = Node("Voice Suggestions");
        // Inactive while the component is added, so that it is enabled only once it has its user
        // info.
        holder->SetActive(false);
        spacing = holder->AddComponent<VoiceSuggestion2DPhysics>();
        spacing->SetUserInfo(user);
        holder->SetActive(true);
    }

    // A text container about `target` at `at`, its words laid out at `size`.
    Engine::SceneObject* Container(Entity target, Vector3 at, Vector2 size = {0.6f, 0.1f}) {
        Engine::SceneObject* object = Node("Suggestion Text", at);
        const Entity entity = EntityOf(object);
        // The suggestion itself is null: the spacing is tested from the target and the size alone.
        entity.Add(SuggestionTextContainerComponent{nullptr, target, size});
        return object;
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    // Owned by the scene object it was added to.
    VoiceSuggestion2DPhysics* spacing = nullptr;
};

// With the default passes of a frame, the kept shares follow from the speeds: sixteen passes at
// speed 0.01 leave 0.995^16 = 0.923 of the error, 0.1 leaves 0.95^16 = 0.440, 0.2 leaves 0.9^16 =
// 0.185 and 0.5 leaves 0.75^16 = 0.010. A change to a default speed or to the pass count has to be
// matched in this table.
TEST_F(SpacingSceneTest, AlonePerFrameATextKeepsItsShareOfTheErrorFromItsRingAndItsDepth) {
    VoiceSuggestion2DPhysics& spacing = *this->spacing;
    struct Case {
        const char* name;
        float speed, zSpeed, radius;
        float inPlaneKept, depthKept;
    };
    const Case cases[] = {
        {"object", spacing._speed, spacing._zSpeed, 0.2f, 0.923f, 0.440f},
        {"user or general", spacing._userAndGlobalSpeed, spacing._userAndGlobalZSpeed, 0.0f, 0.185f, 0.010f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The anchor straight above the text: the error is the height less the radius.
        std::vector<Entry> entries{Text({0, 0, 1}, Vector3(0, 1, 3), c.radius, c.speed, c.zSpeed)};
        spacing.Relax(entries);
        // For the object this starts at 1 - 0.2 = 0.8; 0.8 * 0.923 = 0.738 remains, which puts the
        // centre at about y = 0.062.
        const float inPlane = (1.0f - entries[0].Center.y) - c.radius;
        // The tolerance covers the table's rounding to three decimals.
        EXPECT_NEAR(inPlane / (1.0f - c.radius), c.inPlaneKept, 5e-4f);
        EXPECT_NEAR((3.0f - entries[0].Center.z) / 2.0f, c.depthKept, 5e-4f);
        EXPECT_FLOAT_EQ(entries[0].Center.x, 0.0f);
        EXPECT_FLOAT_EQ(entries[0].LineSegment.Start.y, entries[0].Center.y) << "the segment moves with the centre";
    }
}

// One pass only, so each expected move is a single step: error * 0.5 * speed. The error is the
// distance from the anchor to the nearest point of the segment, less the radius, and a negative
// one pushes the text away.
TEST_F(SpacingSceneTest, TheRingAndAnAnchorOnTheSegment) {
    VoiceSuggestion2DPhysics& spacing = *this->spacing;
    spacing._iterations = 1;
    struct Case {
        const char* name;
        Vector3 anchor;
        float radius;
        Vector3 move;
    };
    const float s = 0.01f;
    // Inside the ring the error is 0.1 - 0.3 = -0.2, a move of 0.001 downward. On the segment the
    // distance is 0 and gives no direction, so up is expected, by 0.3 * 0.5 * 0.01 = 0.0015.
    // Beside the end the distance runs from x 0.1 to 0.6, and 0.5 - 0.3 = 0.2 is left to close.
    const Case cases[] = {
        {"on its ring: only the depth moves", {0, 0.3f, 2}, 0.3f, {0, 0, 1 * 0.5f * 0.1f}},
        {"inside its ring: pushed away", {0, 0.1f, 1}, 0.3f, {0, -0.2f * 0.5f * s, 0}},
        {"anchor on the segment: straight up", {0.05f, 0, 1}, 0.3f, {0, 0.3f * 0.5f * s, 0}},
        {"beside the segment's end: pulled sideways", {0.6f, 0, 1}, 0.3f, {0.2f * 0.5f * s, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Entry> entries{Text({0, 0, 1}, c.anchor, c.radius, s, 0.1f)};
        spacing.Relax(entries);
        EXPECT_NEAR(entries[0].Center.x, c.move.x, 1e-6f);
        EXPECT_NEAR(entries[0].Center.y, c.move.y, 1e-6f);
        EXPECT_NEAR(entries[0].Center.z, 1.0f + c.move.z, 1e-6f);
    }
}

// The gap is measured between the segments, not the centres, and both texts move by the same
// amount in opposite directions.
TEST_F(SpacingSceneTest, TextsApartByLessThanTheMinimumArePushedByAsFactorTouchingOnesAreNot) {
    VoiceSuggestion2DPhysics& spacing = *this->spacing;
    spacing._iterations = 1;
    struct Case {
        const char* name;
        Vector3 b;
        float push;
        Vector2 direction;
    };
    const float s = 0.2f;
    // A's segment ends at x 0.1. B at 0.25 starts at 0.15, so the gap is 0.05 and each text moves
    // 0.05 * 0.5 * 0.2 = 0.005, widening it to 0.06. B at 0.2 starts right at 0.1, a gap of 0, and
    // is expected to stay; at 0.35 the gap of 0.15 already exceeds the minimum of 0.1.
    const Case cases[] = {
        {"0.05 apart side by side", {0.25f, 0, 1}, (0.1f - 0.05f) * 0.5f * s, {1, 0}},
        {"0.05 apart one above the other", {0, 0.05f, 1}, (0.1f - 0.05f) * 0.5f * s, {0, 1}},
        {"touching end to end", {0.2f, 0, 1}, 0.0f, {0, 0}},
        {"crossing", {0.05f, 0, 1}, 0.0f, {0, 0}},
        {"far enough apart", {0.35f, 0, 1}, 0.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // B has no factor of its own, so only A's turn moves the pair.
        std::vector<Entry> entries{Text({0, 0, 1}, std::nullopt, 0, s, 0), Text(c.b, std::nullopt, 0, 0, 0)};
        spacing.Relax(entries);
        EXPECT_NEAR(entries[0].Center.x, -c.direction.x * c.push, 1e-6f);
        EXPECT_NEAR(entries[0].Center.y, -c.direction.y * c.push, 1e-6f);
        EXPECT_NEAR(entries[1].Center.x, c.b.x + c.direction.x * c.push, 1e-6f);
        EXPECT_NEAR(entries[1].Center.y, c.b.y + c.direction.y * c.push, 1e-6f);
        EXPECT_FLOAT_EQ(entries[1].Center.z, 1.0f) << "depth is not pushed";
    }
}

// Fixes the order within one turn: the text is first pushed from its neighbour, and its distance
// to the neighbour's object is measured from where that push left it.
TEST_F(SpacingSceneTest, ATextKeepsClearOfAnotherTextsObject) {
    VoiceSuggestion2DPhysics& spacing = *this->spacing;
    spacing._iterations = 1;
    const float s = 0.2f;
    // B, 0.05 to the right, anchored 0.06 right of A's segment end: A is pushed from B and from its object.
    std::vector<Entry> entries{Text({0, 0, 1}, std::nullopt, 0.0f, s, 0), Text({0.25f, 0, 1}, Vector3(0.16f, 0, 1), 0, 0, 0)};
    spacing.Relax(entries);
    const float separate = (0.1f - 0.05f) * 0.5f * s;
    // The first push is 0.005, so A's end moves from 0.1 to 0.095 and the object is 0.16 - 0.095 =
    // 0.065 away. Measured before the push it would be 0.06, and the expected second move would be
    // larger.
    const float afterSeparate = 0.16f - (0.1f - separate);
    const float clear = (spacing._targetEntityDistance - afterSeparate) * 0.5f * s;
    EXPECT_NEAR(entries[0].Center.x, -separate - clear, 1e-6f);
}

// The end lies at half the width less half the height, after each is raised to its minimum on its
// own: 0.5 by 0.02 counts as 0.5 by 0.1 and gives 0.25 - 0.05 = 0.2.
TEST_F(SpacingSceneTest, CoreSegmentsLeaveAHalfHeightCapAtEachEndOfAtLeastTheMinimumSize) {
    struct Case {
        Vector2 size;
        float end;
    };
    const Case cases[] = {
        {{1.0f, 0.2f}, 0.4f},   // 0.5 - 0.1
        {{0.1f, 0.05f}, 0.1f},  // treated as 0.3 by 0.1
        {{0.5f, 0.02f}, 0.2f},  // only the height is raised
        {{0.6f, 0.6f}, 0.0f},   // as wide as high: a point
        {{0.3f, 0.5f}, -0.1f},  // higher than wide: the ends swap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        const Verrin::Common::LineSegment segment = VoiceSuggestion2DPhysics::CoreSegment(c.size);
        EXPECT_NEAR(segment.End.x, c.end, 1e-6f);
        EXPECT_NEAR(segment.Start.x, -c.end, 1e-6f);
        EXPECT_FLOAT_EQ(segment.Start.y + segment.End.y + segment.Start.z + segment.End.z, 0.0f);
    }
}

// Distances 1 to 3 map linearly to scales 0.5 to 1.5 and are held at the ends, so 0.5 gives 0.5, 2
// gives 1.0 and 9 gives 1.5.
TEST_F(SpacingSceneTest, ScaleFollowsTheDistanceAndDoublesForObjectTextsOnTheHandheldFlatScreens) {
    VoiceSuggestion2DPhysics& spacing = *this->spacing;
    spacing._distanceRange = {1.0f, 3.0f};
    spacing._scaleRange = {0.5f, 1.5f};
    struct Case {
        float distance;
        bool world;
        Platform platform;
        bool deck;
        float scale;
    };
    // The doubled 2.0 lies above the range's end of 1.5, so the doubling has to come after the
    // clamping. The deck flag counts only together with SteamScreenMode: with SteamVR it changes
    // nothing, and iOSScreenMode doubles without it.
    const Case cases[] = {
        {0.5f, false, Platform::Quest2, false, 0.5f},           {2.0f, false, Platform::Quest2, false, 1.0f},
        {9.0f, true, Platform::Quest2, false, 1.5f},            {2.0f, false, Platform::SteamScreenMode, true, 2.0f},
        {2.0f, true, Platform::SteamScreenMode, true, 1.0f},    {2.0f, false, Platform::SteamScreenMode, false, 1.0f},
        {2.0f, false, Platform::iOSScreenMode, false, 2.0f},    {2.0f, true, Platform::iOSScreenMode, false, 1.0f},
        {2.0f, false, Platform::SteamVR, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.world ? " world " : " object ") << static_cast<int>(c.platform)
                                        << (c.deck ? " deck" : ""));
        EXPECT_FLOAT_EQ(spacing.ScaleFor(c.distance, c.world, c.platform, c.deck), c.scale);
    }
}

// The object sits 1.4 above the text, so there is a pull that would show if the placing ran.
// Position and scale are compared exactly for that reason.
TEST_F(SpacingSceneTest, WithoutAMainCameraNothingMoves) {
    const Entity thing = Entity::CreateEmpty();
    thing.Add(Verrin::Entities::Components::CenterOfMassComponent(Vector3(0, 3, 2)));
    Engine::SceneObject* text = Container(thing, {0, 1.6f, 2});
    Steps(2);
    EXPECT_EQ(text->transform().position(), Vector3(0, 1.6f, 2));
    EXPECT_EQ(text->transform().localScale(), Vector3::one());
}

TEST_F(SpacingSceneTest, EachFramePlacesTurnsAndScalesTheMarkedContainers) {
    // Equal ranges make the scale the distance itself, so a text 2 ahead of the head must come out
    // at scale 2.
    spacing->_distanceRange = {0.0f, 4.0f};
    spacing->_scaleRange = {0.0f, 4.0f};
    rig.head->SetTag("MainCamera");
    rig.head->AddComponent<Engine::Camera>();
    const Vector3 head = rig.head->transform().position();
    const Entity thing = Entity::CreateEmpty();
    thing.Add(Verrin::Entities::Components::CenterOfMassComponent(head + Vector3(0, 2, 2)));
    Engine::SceneObject* text = Container(thing, head + Vector3(0, 0, 2));
    Engine::SceneObject* unmarked = Node("Gone Text", head + Vector3(0, 0, 3));
    // It has an entity but no SuggestionTextContainerComponent, which is the mark the placing goes
    // by.
    EntityOf(unmarked);

    Steps(1);
    // Pulled up toward its object's ring, once per pass of the frame; scaled by its distance before the move.
    const Vector3 at = text->transform().position();
    // Only the direction is checked, as the exact share per frame has its own tests. Text and
    // object are both 2 ahead, so the depth has no error and must stay.
    EXPECT_GT(at.y, head.y);
    EXPECT_NEAR(at.z, head.z + 2.0f, 1e-5f);
    EXPECT_NEAR(text->transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_LT(Vector3::Angle(text->transform().forward(), at - head), 0.01f) << "it faces away from the camera";
    EXPECT_EQ(unmarked->transform().position(), head + Vector3(0, 0, 3)) << "a container without its mark is left alone";
    // The working list is empty again after the frame, so no entry is carried over into the next
    // one.
    EXPECT_TRUE(spacing->ViewportSuggestions().empty());
}

// Each case puts a single text in the scene, runs one frame and checks which share of its distance
// to the goal is left. Starts and goals all lie 2 ahead of the head, so the plain 3D distance is
// the distance in the image plane.
TEST_F(SpacingSceneTest, OnTheFlatScreenThePlayersAndGeneralTextsGoToTheViewportPointObjectTextsToTheirRing) {
    rig.head->SetTag("MainCamera");
    rig.head->AddComponent<Engine::Camera>();
    // The middle of the viewport at depth 2, which is the point called ahead below.
    spacing->_desktopUserOffset = {0.5f, 0.5f, 2.0f};
    const Vector3 head = rig.head->transform().position();
    const Vector3 ahead = head + Vector3(0, 0, 2);
    const Entity person = Entity::CreateEmpty();
    person.Add(Verrin::Entities::Components::UserComponent{});
    const Entity thing = Entity::CreateEmpty();
    thing.Add(Verrin::Entities::Components::CenterOfMassComponent(head + Vector3(-3, 0, 2)));
    // Half of this scale, 0.4, is the object's part of the ring's radius; the target distance is
    // added to it.
    thing.Add(Verrin::Entities::Components::ScaleComponent(0.8f));
    struct Case {
        const char* name;
        Entity target;
        Vector3 start;
        Vector3 goal;     // where the text's nearest point heads in the image plane
        float radius;     // held this far from it
        float keptPerFrame;
    };
    // The exponent is the number of passes in a frame, each of which leaves 1 - 0.5 * speed of the
    // error.
    const float objectKept = std::pow(1.0f - 0.5f * spacing->_speed, 16.0f);
    const float userKept = std::pow(1.0f - 0.5f * spacing->_userAndGlobalSpeed, 16.0f);
    // The moving cases start straight above or below their goal, so the nearest point of the level
    // segment is its centre and the centre's distance can be compared. The last target is neither
    // the user nor the world and has no centre of mass; start and goal coincide there, so the
    // check is that the text stays put.
    const Case cases[] = {
        {"player", person, ahead + Vector3(0, 1, 0), ahead, 0.0f, userKept},
        {"world", Entity::World, ahead + Vector3(0, -1, 0), ahead, 0.0f, userKept},
        {"object", thing, head + Vector3(-3, 2, 2), head + Vector3(-3, 0, 2), 0.4f + spacing->_targetEntityDistance, objectKept},
        {"nothing to follow", Entity::CreateEmpty(), ahead + Vector3(3, 0, 0), ahead + Vector3(3, 0, 0), 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject* text = Container(c.target, c.start);
        Steps(1);
        const float before = Vector3::Distance(c.start, c.goal) - c.radius;
        const float after = Vector3::Distance(text->transform().position(), c.goal) - c.radius;
        EXPECT_NEAR(after, before * c.keptPerFrame, 1e-3f);
        // Destroyed at once, so that it cannot push the next case's text.
        Engine::Object::DestroyImmediate(text);
    }
}

} // namespace SuggestionSpacingTests
