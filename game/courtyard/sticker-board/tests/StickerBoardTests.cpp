// The board: the range with its hysteresis, picking the sticker nearest the gaze's hit (or the
// cursor's in flat-screen play), and the authoring tool's layouts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StickerBoardFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/courtyard/sticker-board/Sticker.h"
#include "game/courtyard/sticker-board/StickerBoardManager.h"
#include "game/courtyard/sticker-board/StickerBoardRandomPlacer.h"
#include "packages/input/screen/ICursor.h"

namespace StickerBoardTests {

namespace {

using Engine::Vector3;
using WildWeave::Sticker;
using WildWeave::StickerBoardManager;
using WildWeave::StickerBoardRandomPlacer;

// A free, unlocked cursor whose position the test writes directly; lock requests are refused and
// event subscriptions are ignored.
struct Cursor final : Verrin::Input::ICursor {
    bool IsLocked() const override { return false; }
    bool IsVirtual() const override { return false; }
    bool IsPhysicalMouseAvailable() const override { return true; }
    Engine::Vector2 Position() const override { return position; }
    void SetPosition(Engine::Vector2 value) override { position = value; }
    void SubscribeStateChangedEvent(const Verrin::Input::CursorStateChangedEventHandler&) override {}
    void UnsubscribeStateChangedEvent(const Verrin::Input::CursorStateChangedEventHandler&) override {}
    bool WantToSetLock(const std::string&, int, bool, bool) override { return false; }
    void RemoveLock(const std::string&) override {}
    Engine::Vector2 position;
};

// A board facing the player (-z) at (0, 1.5, 3): three stickers 0.2 m apart along x on its surface.
class StickerBoardTest : public StickerBoardTesting::StickerBoardFixture {
protected:
    void SetUp() override {
        StickerBoardFixture::SetUp();
        board = Node("Sticker Board", {0, 1.5f, 3});
        auto* back = board->AddComponent<Engine::BoxCollider>();
        // The box is 0.02 m deep and centred on z = 3, so its front face lies at z = 2.99. The
        // stickers' local z of -0.011 puts them 1 mm in front of it.
        back->SetSize({1.0f, 0.6f, 0.02f});
        container = Node("Stickers", Vector3::zero(), board);
        container->transform().SetLocalPosition(Vector3::zero());
        // The order fixes the indices used throughout: 0 is left at x = -0.2, 1 is middle at x =
        // 0, 2 is right at x = 0.2.
        for (const char* id : {"left", "middle", "right"}) rewards.push_back(Reward(id));
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            stickers.push_back(MakeSticker(rewards[i], {-0.2f + 0.2f * static_cast<float>(i), 0, -0.011f}, container));
            stickers.back()->sceneObject().SetActive(true);
        }
        // The board is off while the manager is added, so the manager wakes at the end of SetUp
        // with its container, back board, user and cursor already set.
        board->SetActive(false);
        manager = board->AddComponent<StickerBoardManager>();
        manager->_stickerContainer = &container->transform();
        manager->_stickerBackBoard = back;
        manager->_userInfo = user;
        cursor = std::make_shared<Cursor>();
        manager->_cursor = cursor;
        // The head starts 5 m away, beyond the range, so no test begins with a sticker
        // highlighted.
        Place({0, 1.5f, -2}, {0, 1.5f, 3});
        board->SetActive(true);
        Frames(2);
    }
    // The head `distance` m from the board, gazing at the board point `at`.
    void StandAndLook(float distance, Vector3 at) { Place({0, 1.5f, 3 - distance}, at); }

    Engine::SceneObject* board = nullptr;
    Engine::SceneObject* container = nullptr;
    std::vector<Verrin::Unlockables::Unlockable*> rewards;
    std::vector<Sticker*> stickers;
    StickerBoardManager* manager = nullptr;
    std::shared_ptr<Cursor> cursor;
};

} // namespace

// The steps run in sequence on one board, and each result depends on the one before. At 2.3 m the
// board is in range when the player comes from 1.9 m, but out of range when coming from 2.6 m.
// Reordering the steps changes what is expected.
TEST_F(StickerBoardTest, HighlightingStartsUnderTwoMetres_HoldsToTwoAndAHalf_AndEndsBeyond) {
    // The middle of the board's front face, so the gaze meets the middle sticker at every distance
    // and only the range decides.
    const Vector3 middle(0, 1.5f, 2.99f);
    struct Step {
        float distance;
        bool inRange;
        bool highlighted;
    };
    for (const Step& step : {Step{3.0f, false, false}, Step{2.2f, false, false}, Step{1.9f, true, true}, Step{2.3f, true, true},
                             Step{2.6f, false, false}, Step{2.3f, false, false}, Step{1.5f, true, true}}) {
        SCOPED_TRACE(step.distance);
        StandAndLook(step.distance, middle);
        Frames(3);
        EXPECT_EQ(manager->UserIsInRange(), step.inRange);
        EXPECT_EQ(stickers[1]->IsHighlighted(), step.highlighted);
    }
}

// The cases share one board, so each also checks that the former highlight is given up. The last
// case leaves the middle sticker highlighted, which the check without gaze after the loop relies
// on.
TEST_F(StickerBoardTest, TheStickerNearestTheGazePointIsHighlighted_OffTheBoardNone) {
    StandAndLook(1.5f, {0, 1.5f, 3});
    Frames(2);
    struct Case {
        const char* name;
        Vector3 at;
        int highlighted; // -1: none
    };
    // From 1.5 m, aiming at x = 0.12 meets the front face at about x = 0.119: 0.081 from the right
    // sticker and 0.119 from the middle one, so the right one wins. Aiming at (0.08, 1.55) lands
    // about 0.094 from the middle and 0.13 from the right. Aiming at y = 2.5 passes over the
    // board, whose top edge is at 1.8.
    for (const Case& c : {Case{"nearer the right one", {0.12f, 1.5f, 3}, 2}, Case{"nearer the middle one", {0.08f, 1.55f, 3}, 1},
                          Case{"right on the left one", {-0.2f, 1.5f, 3}, 0}, Case{"above the board", {0, 2.5f, 3}, -1},
                          Case{"back at the middle", {0.0f, 1.45f, 3}, 1}}) {
        SCOPED_TRACE(c.name);
        StandAndLook(1.5f, c.at);
        Frames(2);
        // All three are checked, so a second sticker left highlighted fails the case too.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(stickers[static_cast<std::size_t>(i)]->IsHighlighted(), i == c.highlighted) << i;
        EXPECT_EQ(manager->HighlightedSticker(), c.highlighted < 0 ? nullptr : stickers[static_cast<std::size_t>(c.highlighted)]);
    }
    // The head now turns to the right sticker while the gaze is unavailable. The middle one must
    // stay highlighted; falling back to the head's direction would move the highlight to the
    // right.
    gaze->available = false;
    StandAndLook(1.5f, {0.2f, 1.5f, 3});
    Frames(2);
    EXPECT_TRUE(stickers[1]->IsHighlighted()) << "a frame without gaze changes nothing";
}

// The head looks at the middle sticker while the cursor lies over the left one, so the two ways of
// picking give different answers.
TEST_F(StickerBoardTest, InFlatScreenPlayTheCursorPicksTheSticker) {
    manager->_cursorBasedSelection = true;
    StandAndLook(1.5f, {0, 1.5f, 3});
    // Projected through the head's camera, so this has to follow StandAndLook: moving the head
    // afterwards would leave the cursor over another spot of the board.
    cursor->position = Engine::RectTransformUtility::WorldToScreenPoint(camera, stickers[0]->transform().position());
    Frames(3);
    EXPECT_TRUE(stickers[0]->IsHighlighted()) << "the cursor's sticker, not the view centre's";
    EXPECT_FALSE(stickers[1]->IsHighlighted());
}

TEST_F(StickerBoardTest, ADisabledBoardReleasesItsHighlight) {
    StandAndLook(1.5f, {0, 1.5f, 3});
    Frames(2);
    ASSERT_TRUE(stickers[1]->IsHighlighted());
    // No frame is stepped before the checks, so the release has to happen within the disable
    // itself and not in a later update.
    manager->SetEnabled(false);
    EXPECT_FALSE(manager->UserIsInRange());
    EXPECT_FALSE(stickers[1]->IsHighlighted());
}

// Runs the placer on a bare container, without a board manager. Three rewards lie in the placer's
// default folder and one in another folder, so a layout that ignored the folder would show an
// extra sticker.
class StickerPlacerTest : public StickerBoardTesting::StickerBoardFixture {
protected:
    void SetUp() override {
        StickerBoardFixture::SetUp();
        stickerTemplate = MakeSticker(nullptr, Vector3::zero(), templates);
        // Sets the template's own active flag. It still does not wake, because its parent, the
        // templates' node, is switched off.
        stickerTemplate->sceneObject().SetActive(true);
        for (const char* id : {"one", "two", "three"}) rewards.push_back(Reward(id));
        Reward("not-a-sticker", "Unlockables/Bonewick");
        Engine::SceneObject* object = Node("Board");
        container = Node("Stickers", Vector3::zero(), object);
        placer = object->AddComponent<StickerBoardRandomPlacer>();
        placer->_stickerPrefab = &stickerTemplate->sceneObject();
        placer->_stickerContainer = &container->transform();
    }
    // A copy of one sticker's values, so a layout can still be compared after the placer has
    // destroyed the stickers it was read from. The angle is in degrees about z.
    struct Laid {
        std::string id;
        Vector3 position;
        float angle;
    };
    // Reads the container in sibling order, which the tests compare with the folder's order. It
    // expects a Sticker on every child; one without an unlockable gets an empty id.
    std::vector<Laid> Layout() const {
        std::vector<Laid> laid;
        for (std::size_t i = 0; i < container->transform().childCount(); ++i) {
            const Engine::Transform& child = container->transform().GetChild(i);
            const Sticker* sticker = child.sceneObject().GetComponent<Sticker>();
            laid.push_back({sticker->Unlockable().Get() != nullptr ? sticker->Unlockable()->ID() : "", child.localPosition(),
                            child.localEulerAngles().z});
        }
        return laid;
    }
    // Brings an angle from 0..360 to a signed one, so a turn of -3 degrees that reads back as 357
    // passes the check against 5.
    static float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

    Sticker* stickerTemplate = nullptr;
    std::vector<Verrin::Unlockables::Unlockable*> rewards;
    Engine::SceneObject* container = nullptr;
    StickerBoardRandomPlacer* placer = nullptr;
};

TEST_F(StickerPlacerTest, PlacingAllLaysOneStickerPerActiveRewardOfTheFolderWithinTheRanges) {
    // Switches off "two", so the expected layout is "one" and "three", still in folder order.
    rewards[1]->_isActive = false;
    Engine::Random::InitState(3);
    placer->RandomlyPlaceAllStickers();
    const std::vector<Laid> first = Layout();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].id, "one");
    EXPECT_EQ(first[1].id, "three");
    for (const Laid& l : first) {
        EXPECT_LE(std::abs(l.position.x), 2.0f);
        EXPECT_LE(std::abs(l.position.y), 1.0f);
        EXPECT_EQ(l.position.z, 0.0f);
        // The small allowance covers rounding when the rotation is read back as Euler angles.
        EXPECT_LE(std::abs(Signed(l.angle)), 5.0f + 1e-3f);
    }
    // Guards against one random draw being used for both stickers.
    EXPECT_NE(first[0].position.x, first[1].position.x);

    Engine::Random::InitState(3);
    // Placing all again replaces the layout. No frame is stepped before it is read, so the old
    // stickers must have left the container by the time the call returns.
    placer->RandomlyPlaceAllStickers();
    const std::vector<Laid> second = Layout();
    ASSERT_EQ(second.size(), 2u) << "the old ones are gone";
    EXPECT_EQ(second[0].position, first[0].position) << "the same seed, the same layout";
    EXPECT_EQ(second[1].position, first[1].position);
}

// The first layout holds "one" and "two". Then "three" becomes active and "one" inactive, so the
// second call has to drop one sticker, keep one and add one. "two" moves from index 1 to 0 in the
// container, but its position must not change.
TEST_F(StickerPlacerTest, PlacingNewOnesKeepsTheLayout_AndAnInactiveRewardLosesItsSticker) {
    rewards[2]->_isActive = false;
    placer->RandomlyPlaceAllStickers();
    const std::vector<Laid> before = Layout();
    ASSERT_EQ(before.size(), 2u);
    rewards[2]->_isActive = true;
    rewards[0]->_isActive = false;
    placer->RandomlyPlaceNewUnplacedStickers();
    const std::vector<Laid> after = Layout();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].id, "two");
    EXPECT_EQ(after[0].position, before[1].position) << "kept where it was";
    EXPECT_EQ(after[1].id, "three");
}

TEST_F(StickerPlacerTest, SyncingRebuildsInFolderOrderWithTheOldPoses_ADuplicateIsRefused) {
    placer->RandomlyPlaceAllStickers();
    // Authored out of order, one enlarged.
    container->transform().GetChild(0).SetSiblingIndex(2);
    // After the move the order is two, three, one, so the enlarged child is "two". Syncing must
    // bring it back to index 1 with its scale, which is checked after the loop.
    container->transform().GetChild(0).SetLocalScale({2, 2, 2});
    std::vector<Laid> before = Layout();
    ASSERT_TRUE(placer->SyncCurrentStickers());
    const std::vector<Laid> after = Layout();
    ASSERT_EQ(after.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].id, rewards[i]->ID());
        // Matched by id, since the indices differ before and after the sync. The position must be
        // equal exactly, while the angle is allowed a little rounding.
        for (const Laid& old : before)
            if (old.id == after[i].id) {
                EXPECT_EQ(after[i].position, old.position);
                EXPECT_NEAR(after[i].angle, old.angle, 1e-3f);
            }
    }
    EXPECT_EQ(container->transform().GetChild(1).localScale(), Vector3(2, 2, 2));

    // Adds a second sticker for "one". The layout is taken again with four stickers, as that is
    // what the refused sync must leave in place.
    placer->PlaceSticker(rewards[0]);
    before = Layout();
    // Starts capturing just before the call, so an error logged earlier cannot satisfy the check.
    Engine::LogCapture log;
    EXPECT_FALSE(placer->SyncCurrentStickers());
    bool reported = false;
    for (const Engine::LogEntry& entry : log.Entries())
        reported = reported || (entry.type == Engine::LogType::Error && entry.message.find("two stickers of the unlockable 'one'") != std::string::npos);
    EXPECT_TRUE(reported);
    const std::vector<Laid> untouched = Layout();
    ASSERT_EQ(untouched.size(), before.size()) << "the board is left as it was";
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(untouched[i].position, before[i].position);
}

} // namespace StickerBoardTests
