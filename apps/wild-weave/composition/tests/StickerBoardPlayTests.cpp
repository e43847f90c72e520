// The courtyard's sticker board through the game's own composition: a reward unlocked through the
// unlockables service waits on the board until the player walks up and looks at its sticker, which then
// plays its unlock once, is seen for good in the "unlockables" record, enlarges and shows its name;
// from afar nothing is highlighted. On the flat screen the cursor picks the sticker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputDevices.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/courtyard/sticker-board/Sticker.h"
#include "game/courtyard/sticker-board/StickerBoardManager.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/input/screen/ICursor.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/unlockables/Unlockable.h"
#include "packages/unlockables/UnlockableSaveData.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace StickerBoardPlayTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Unlockables::Unlockable;
using WildWeave::Sticker;

class StickerBoardPlayTest : public GameTest::GameBoot {
protected:
    void BootInCourtyard(bool headset) {
        Boot(headset);
        ASSERT_TRUE(EnterCourtyard()) << "the courtyard loads";
        const auto boards = Engine::SceneManager::FindObjectsOfType<WildWeave::StickerBoardManager>();
        ASSERT_EQ(boards.size(), 1u) << "the courtyard hangs one sticker board";
        board = boards.front();
    }
    static Verrin::Scene::User::IUserInfo& User() { return *Scene().Resolve<Verrin::Scene::User::IUserInfo>(); }
    // The shipped reward of that id.
    static Engine::Handle<Unlockable> Reward(const std::string& id) {
        for (const auto& reward : Verrin::Unlockables::UnlockablesManager::Unlockables())
            if (reward->ID() == id) return reward;
        return {};
    }
    // The board's sticker of that reward.
    Sticker* StickerOf(const std::string& id) const {
        for (Sticker* sticker : Engine::SceneManager::FindObjectsOfType<Sticker>(true))
            if (sticker->Unlockable().Get() != nullptr && sticker->Unlockable()->ID() == id) return sticker;
        return nullptr;
    }
    // The player's feet on the courtyard floor `distance` m in front of the board, facing it.
    void StandBeforeBoard(float distance) {
        const Vector3 front = -board->transform().forward();
        Vector3 at = board->transform().position() + front * distance;
        at.y = 0.0f;
        Scene().Resolve<Verrin::Locomotion::ILocomotionManager>()->SetPosition(at, Quaternion::LookRotation(-front));
        Frames(2);
    }
    static Engine::Transform& TrackingSpace() { return Engine::SceneObject::Find("TrackingSpace")->transform(); }
    static void LookAt(Vector3 world) {
        const Vector3 head = User().Head()->Transform().position();
        const Vector3 local = TrackingSpace().InverseTransformDirection(world - head);
        // The eyes for the camera, the head node for the gaze ray.
        for (Engine::HeadsetNode node : {Engine::HeadsetNode::EyeCenter, Engine::HeadsetNode::Head})
            TrackNode(node, Runtime({0.0f, 1.6f, 0.0f}), Runtime(Quaternion::LookRotation(local)));
    }
    static std::vector<std::string> SoundsPlaying(const std::string& name) {
        std::vector<std::string> playing;
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name() == name) playing.push_back(name);
        return playing;
    }
    static int HighlightedCount() {
        int count = 0;
        for (Sticker* sticker : Engine::SceneManager::FindObjectsOfType<Sticker>()) count += sticker->IsHighlighted() ? 1 : 0;
        return count;
    }

    WildWeave::StickerBoardManager* board = nullptr;
};

} // namespace

TEST_F(StickerBoardPlayTest, ANewRewardWaitsOnTheBoardUntilThePlayerWalksUpAndLooksAtIt) {
    // A second-generation standalone headset, which the phones' rewards are not offered on.
    Feed().headsetType = 9;
    BootInCourtyard(true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<Sticker>(true).size(), 8u) << "one sticker per reward of the collection";
    ASSERT_NE(StickerOf("task-touch-tutorial"), nullptr);
    EXPECT_FALSE(StickerOf("task-touch-tutorial")->sceneObject().activeSelf()) << "a phone-only reward is off the headset's board";

    const Engine::Handle<Unlockable> ring = Reward("task-find-the-ring");
    ASSERT_NE(ring.Get(), nullptr);
    Sticker* sticker = StickerOf("task-find-the-ring");
    ASSERT_NE(sticker, nullptr);
    const Engine::Handle<Sticker> alive(sticker);
    const auto record = Scene().Resolve<Verrin::Unlockables::UnlockableSaveData>();
    ASSERT_FALSE(record->IsUnlocked(*ring));
    EXPECT_NEAR(sticker->Sprite()->color().r, sticker->_notVisibleColor.r, 1e-3f) << "locked";

    Verrin::Unlockables::UnlockablesManager::Unlock(ring);
    For(0.6f);
    EXPECT_TRUE(sticker->IsQueuedForUnlock()) << "its presentation runs";
    EXPECT_TRUE(record->IsQueuedForDisplay(*ring));

    // From afar, looking straight at it: nothing.
    StandBeforeBoard(4.0f);
    LookAt(sticker->transform().position());
    For(1.0f);
    EXPECT_FALSE(board->UserIsInRange());
    EXPECT_EQ(HighlightedCount(), 0);
    EXPECT_TRUE(sticker->IsQueuedForUnlock());

    // Walked up and looked at: the unlock plays once and the reward is seen for good.
    StandBeforeBoard(1.2f);
    LookAt(sticker->transform().position());
    Until([&] { return alive.Get() != nullptr && sticker->IsHighlighted(); }, 1.0f);
    ASSERT_TRUE(sticker->IsHighlighted());
    EXPECT_FALSE(sticker->IsQueuedForUnlock());
    EXPECT_TRUE(record->IsFullyUnlocked(*ring)) << "marked seen in the record";
    Frames(2);
    EXPECT_EQ(SoundsPlaying("Sticker Unlock").size(), 1u);
    For(0.7f);
    EXPECT_NEAR(sticker->transform().localScale().x, 1.1f, 0.01f) << "enlarged";
    EXPECT_NEAR(sticker->Sprite()->color().g, sticker->_visibleColor.g, 1e-3f);
    ASSERT_NE(sticker->ActiveText(), nullptr) << "its name shows after the gaze rested";
    EXPECT_EQ(sticker->ActiveText()->GetComponent<Engine::RichText>()->text(), "Reality Ring");

    // Looking at the next sticker hands the highlight over; the ring's unlock does not play again.
    Sticker* next = StickerOf("task-voice-tutorial");
    ASSERT_NE(next, nullptr);
    LookAt(next->transform().position());
    Until([&] { return next->IsHighlighted(); }, 1.0f);
    EXPECT_TRUE(next->IsHighlighted());
    EXPECT_FALSE(sticker->IsHighlighted());
    LookAt(sticker->transform().position());
    Until([&] { return sticker->IsHighlighted(); }, 1.0f);
    Frames(2);
    EXPECT_EQ(SoundsPlaying("Sticker Unlock").size(), 1u) << "only the first sound, still playing";

    // Stepping back beyond 2.5 m releases it.
    StandBeforeBoard(2.3f);
    LookAt(sticker->transform().position());
    For(0.5f);
    EXPECT_TRUE(sticker->IsHighlighted()) << "between 2 and 2.5 m nothing changes";
    StandBeforeBoard(3.0f);
    LookAt(sticker->transform().position());
    For(0.5f);
    EXPECT_EQ(HighlightedCount(), 0);
}

TEST_F(StickerBoardPlayTest, OnTheFlatScreenTheCursorPicksTheSticker) {
    BootInCourtyard(false);
    if (HasFatalFailure()) return;
    StandBeforeBoard(1.2f);
    Sticker* sticker = StickerOf("task-cast-a-spell");
    ASSERT_NE(sticker, nullptr);
    const Engine::Camera* camera = User().Head()->Camera();
    ASSERT_NE(camera, nullptr);
    // The mouse moved onto the sticker; the game's cursor follows it.
    Engine::Mouse* mouse = Engine::Mouse::current();
    ASSERT_NE(mouse, nullptr);
    for (int i = 0; i < 20 && !sticker->IsHighlighted(); ++i) {
        mouse->MoveTo(Engine::RectTransformUtility::WorldToScreenPoint(camera, sticker->transform().position()));
        Frame();
    }
    const Engine::Vector2 screenCentre(static_cast<float>(camera->pixelWidth()) / 2, static_cast<float>(camera->pixelHeight()) / 2);
    EXPECT_GT((Scene().Resolve<Verrin::Input::ICursor>()->Position() - screenCentre).magnitude(), 50.0f) << "away from the view centre";
    EXPECT_TRUE(sticker->IsHighlighted()) << "the cursor's sticker, wherever the view centre is";
    EXPECT_EQ(HighlightedCount(), 1);
}

} // namespace StickerBoardPlayTests
