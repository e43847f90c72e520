// A sticker on its own: its resting colours, the presentation of a new unlock, the highlight with its
// delayed label, and what a disable or another platform does to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "StickerBoardFixture.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "game/courtyard/sticker-board/Sticker.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace StickerTests {

namespace {

using Engine::Color;
using Engine::Vector3;
using Verrin::Unlockables::UnlockablesManager;
using WildWeave::Sticker;

// Compares red, green and blue only; a difference in alpha goes unnoticed.
bool Near(Color a, Color b) { return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f; }

class StickerTest : public StickerBoardTesting::StickerBoardFixture {
protected:
    // Finds the first direct child whose name contains `name`, or null. Matching a part of the
    // name lets a spawned copy be found even if something is added to its template's name.
    static Engine::SceneObject* ChildNamed(const Sticker& sticker, const std::string& name) {
        const Engine::Transform& t = sticker.transform();
        for (std::size_t i = 0; i < t.childCount(); ++i)
            if (t.GetChild(i).sceneObject().name().find(name) != std::string::npos) return &t.GetChild(i).sceneObject();
        return nullptr;
    }
    // Counts where ChildNamed would stop at the first match, so a doubled effect or label shows.
    static int ChildrenNamed(const Sticker& sticker, const std::string& name) {
        int count = 0;
        const Engine::Transform& t = sticker.transform();
        for (std::size_t i = 0; i < t.childCount(); ++i)
            count += t.GetChild(i).sceneObject().name().find(name) != std::string::npos ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(StickerTest, ItRestsAtTheColourOfItsState) {
    auto* locked = Reward("locked");
    auto* seen = Reward("seen");
    auto* hidden = Reward("hidden");
    // Unlocked and then observed straight in the record, so the reward is already seen and its
    // sticker has nothing to present when it wakes.
    record->Unlock(*seen);
    record->Observed(*seen);
    Sticker* lockedSticker = MakeSticker(locked);
    Sticker* seenSticker = MakeSticker(seen);
    Sticker* hiddenSticker = MakeSticker(hidden);
    // Set while the sticker is still switched off, so the flag is in force when it first picks its
    // look.
    hiddenSticker->_disabledUntilUnlocked = true;
    for (Sticker* s : {lockedSticker, seenSticker, hiddenSticker}) s->sceneObject().SetActive(true);
    Frames(2);
    EXPECT_TRUE(Near(lockedSticker->Sprite()->color(), lockedSticker->_notVisibleColor));
    EXPECT_TRUE(Near(seenSticker->Sprite()->color(), seenSticker->_visibleColor));
    EXPECT_FALSE(seenSticker->IsQueuedForUnlock());
    EXPECT_FALSE(hiddenSticker->Sprite()->enabled()) << "locked and hidden until unlocked";

    // Its unlock arrives: it appears and presents the new reward.
    UnlockablesManager::Unlock(hidden);
    // No frame passes between the unlock and these checks: the manager's unlock has to reach the
    // waiting sticker at once.
    EXPECT_TRUE(hiddenSticker->Sprite()->enabled());
    EXPECT_TRUE(hiddenSticker->IsQueuedForUnlock());
    EXPECT_FALSE(lockedSticker->IsQueuedForUnlock()) << "another reward's unlock is not its own";
}

TEST_F(StickerTest, AQueuedRewardBreathesUntilLookedAt_ThenPlaysItsUnlockOnceAndIsSeenForGood) {
    auto* reward = Reward("ring");
    // Unlocked before the sticker exists, so the sticker must learn of it on waking and cannot
    // depend on hearing the unlock happen.
    UnlockablesManager::Unlock(reward);
    Sticker* sticker = MakeSticker(reward);
    sticker->sceneObject().SetActive(true);
    Frames(1);
    ASSERT_TRUE(sticker->IsQueuedForUnlock()) << "unlocked while the player was elsewhere";
    // Queued stickers begin after a delay of up to 0.5 s, so 0.6 s is enough for the colour to
    // have arrived.
    For(0.6f);
    EXPECT_TRUE(Near(sticker->Sprite()->color(), sticker->_queuedUnlockColor));
    Engine::SceneObject* effect = ChildNamed(*sticker, "Queued Effect");
    ASSERT_NE(effect, nullptr);
    auto* particles = effect->GetComponent<Engine::ParticleSystem>();
    EXPECT_TRUE(particles->isEmitting());
    EXPECT_EQ(particles->shape().shapeType, Engine::ParticleSystemShapeType::SpriteRenderer);
    EXPECT_EQ(particles->shape().spriteRenderer.Get(), sticker->Sprite());
    float smallest = 1.0f;
    // Samples the scale on each of 150 frames, 3 s in all, to catch the low point of the
    // breathing. The tolerance of 0.02 allows for the lowest moment falling between two frames.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        smallest = std::min(smallest, sticker->transform().localScale().x);
    }
    EXPECT_NEAR(smallest, 0.7f, 0.02f) << "it breathes down to 0.7 of its size";
    // Time on the board alone does not count as seen: the reward stays in the display queue until
    // the highlight.
    EXPECT_TRUE(record->IsQueuedForDisplay(*reward));

    // Called directly, as no board manager takes part here. The state, the record and the unlock
    // effect are checked before the next frame, so they must change within the call.
    sticker->Highlight();
    EXPECT_FALSE(sticker->IsQueuedForUnlock());
    EXPECT_TRUE(record->IsFullyUnlocked(*reward)) << "observed: out of the display queue";
    EXPECT_EQ(ChildrenNamed(*sticker, "Unlock Effect"), 1);
    For(0.4f);
    EXPECT_TRUE(Near(sticker->Sprite()->color(), sticker->_visibleColor)) << "a queued sticker highlights in its visible colour";
    EXPECT_NEAR(sticker->transform().localScale().x, 1.1f, 1e-3f) << "no breathing left under the highlight";
    // The queued effect stops emitting early but its object stays for a while; its removal is
    // checked further down.
    EXPECT_FALSE(particles->isEmitting());
    // Together with the 0.4 s above this makes 5.6 s since the highlight, just past the effects' 5
    // s.
    For(5.2f);
    EXPECT_EQ(ChildNamed(*sticker, "Queued Effect"), nullptr);
    EXPECT_EQ(ChildNamed(*sticker, "Unlock Effect"), nullptr) << "both effects go after 5 s";

    // Unhighlighted and looked at again, and in the next run: no second unlock.
    sticker->Unhighlight();
    For(0.3f);
    sticker->Highlight();
    Frames(1);
    EXPECT_EQ(ChildrenNamed(*sticker, "Unlock Effect"), 0);
    // The manager's state is reset but the record stays, so the new sticker can know only from the
    // record that the reward was already seen.
    StartRun();
    Sticker* again = MakeSticker(reward);
    again->sceneObject().SetActive(true);
    // Twice the longest start delay, so a presentation wrongly begun would show by now.
    For(1.0f);
    EXPECT_FALSE(again->IsQueuedForUnlock());
    EXPECT_TRUE(Near(again->Sprite()->color(), again->_visibleColor));
}

TEST_F(StickerTest, TheLabelShowsOnlyAfterHalfASecondOfGazeAndFadesForTwoSeconds) {
    auto* reward = Reward("ring");
    Sticker* sticker = MakeSticker(reward, {0.3f, 1.2f, 2.0f});
    sticker->sceneObject().SetActive(true);
    Frames(2);

    sticker->Highlight();
    For(0.3f);
    sticker->Unhighlight();
    // The label would have been due 0.5 s after the highlight, well within this second. Its
    // absence shows that looking away cancelled the wait and did not merely hide the result.
    For(1.0f);
    EXPECT_EQ(sticker->ActiveText(), nullptr) << "looked away before the label was due";
    EXPECT_FALSE(sticker->IsShowingText());

    sticker->Highlight();
    // The wait starts afresh with each highlight: if the earlier 0.3 s still counted, 0.6 s would
    // have passed and the label would already be there.
    For(0.3f);
    EXPECT_NEAR(sticker->transform().localScale().x, 1.1f, 1e-3f);
    // The sticker was made at a local z of 2.0, yet -0.001 is expected here and 0 after the
    // highlight ends, so the lift is a fixed local z and not an offset from the starting one.
    EXPECT_NEAR(sticker->transform().localPosition().z, -0.001f, 1e-5f) << "lifted off the board";
    EXPECT_TRUE(Near(sticker->Sprite()->color(), sticker->_lockedHighlightColor));
    EXPECT_EQ(sticker->ActiveText(), nullptr);
    For(0.3f);
    Engine::SceneObject* text = sticker->ActiveText();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(sticker->IsShowingText());
    EXPECT_EQ(&text->transform().parent()->sceneObject(), &sticker->sceneObject());
    // Sticker minus label, so a positive y means that the label hangs below the sticker, here by
    // 0.015 m.
    const Vector3 below = sticker->transform().position() - text->transform().position();
    EXPECT_NEAR(below.y, 0.015f, 1e-4f);
    EXPECT_NEAR(below.x, 0.0f, 1e-4f);
    EXPECT_EQ(text->GetComponent<Engine::RichText>()->text(), "Name of ring");

    // The handle reads null once the object is destroyed, which a raw pointer could not tell.
    // ActiveText is no substitute, as it speaks for the sticker's current label and not for this
    // object.
    const Engine::Handle<Engine::SceneObject> shown(text);
    sticker->Unhighlight();
    For(1.0f);
    EXPECT_NE(shown.Get(), nullptr) << "it fades out first";
    // With the second before it this makes 2.2 s, just past the 2 s fade.
    For(1.2f);
    EXPECT_EQ(shown.Get(), nullptr);
    EXPECT_NEAR(sticker->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(sticker->transform().localPosition().z, 0.0f, 1e-5f);
    EXPECT_TRUE(Near(sticker->Sprite()->color(), sticker->_notVisibleColor));
}

TEST_F(StickerTest, LookedAtAgainWhileItsLabelFadesTheOldLabelGoesAndOneNewOneShows) {
    Sticker* sticker = MakeSticker(Reward("ring"));
    sticker->sceneObject().SetActive(true);
    Frames(2);
    sticker->Highlight();
    For(0.7f);
    const Engine::Handle<Engine::SceneObject> first(sticker->ActiveText());
    ASSERT_NE(first.Get(), nullptr);
    sticker->Unhighlight();
    // A quarter of the way into the 2 s fade, so the old label would still be there if the new
    // highlight did not remove it.
    For(0.5f);
    sticker->Highlight();
    Frames(1);
    EXPECT_EQ(first.Get(), nullptr);
    For(0.7f);
    EXPECT_NE(sticker->ActiveText(), nullptr);
    // Exactly one label: the new one must not stand beside a leftover of the first.
    EXPECT_EQ(ChildrenNamed(*sticker, "Label"), 1);
}

TEST_F(StickerTest, DisablingAHighlightedStickerDropsItsLabelAndRestoresItAtOnce) {
    auto* reward = Reward("ring");
    // Unlocked and seen beforehand, so the resting colour to return to is the visible one and no
    // presentation interferes.
    record->Unlock(*reward);
    record->Observed(*reward);
    Sticker* sticker = MakeSticker(reward);
    sticker->sceneObject().SetActive(true);
    Frames(2);
    sticker->Highlight();
    For(0.7f);
    const Engine::Handle<Engine::SceneObject> text(sticker->ActiveText());
    ASSERT_NE(text.Get(), nullptr);

    // The label, the scale and the colour are checked without stepping a frame, so the disable has
    // to restore them at once and cannot leave it to an animation.
    sticker->SetEnabled(false);
    EXPECT_EQ(text.Get(), nullptr);
    EXPECT_FALSE(sticker->IsHighlighted());
    EXPECT_FALSE(sticker->IsShowingText());
    EXPECT_NEAR(sticker->transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_TRUE(Near(sticker->Sprite()->color(), sticker->_visibleColor));
    sticker->Highlight();
    // Longer than the label's delay and the highlight's animation, so a highlight that was only
    // postponed would show too.
    For(1.0f);
    EXPECT_FALSE(sticker->IsHighlighted()) << "a disabled sticker takes no highlight";
}

TEST_F(StickerTest, ADisableDuringThePresentationEndsItsBreathing_EnabledAgainItPresentsAgain) {
    auto* reward = Reward("ring");
    UnlockablesManager::Unlock(reward);
    Sticker* sticker = MakeSticker(reward);
    sticker->sceneObject().SetActive(true);
    For(1.0f);
    ASSERT_TRUE(sticker->IsQueuedForUnlock());
    // Switches off the whole object, not just the component. The breathing may be at any scale at
    // this moment, so the size of 1 checked afterwards has to be restored.
    sticker->sceneObject().SetActive(false);
    For(1.0f);
    EXPECT_NEAR(sticker->transform().localScale().x, 1.0f, 1e-5f) << "no breathing while away";
    sticker->sceneObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(sticker->IsQueuedForUnlock()) << "still unseen: presented again";
    // Neither the disable nor the second presentation marks the reward as seen; only looking at it
    // does.
    EXPECT_TRUE(record->IsQueuedForDisplay(*reward));
}

TEST_F(StickerTest, ARewardNotOfferedOnThisPlatformTakesItsStickerOffTheBoard) {
    auto* elsewhere = Reward("touch");
    // Included for one platform only, which is not the Quest2 that the fixture reports, so the
    // sticker switches its own object off. The other reward excludes a single platform, again not
    // Quest2, and so stays.
    elsewhere->_platform = {Verrin::WildWeave::PlatformMask::IncludeExclude::Include, Verrin::WildWeave::Platform::MobileScreenMode};
    auto* here = Reward("ring");
    here->_platform = {Verrin::WildWeave::PlatformMask::IncludeExclude::Exclude, Verrin::WildWeave::Platform::PlayStation};
    Sticker* gone = MakeSticker(elsewhere);
    Sticker* kept = MakeSticker(here);
    gone->sceneObject().SetActive(true);
    kept->sceneObject().SetActive(true);
    Frames(2);
    EXPECT_FALSE(gone->sceneObject().activeSelf());
    EXPECT_TRUE(kept->sceneObject().activeSelf());
}

TEST_F(StickerTest, SeveralQueuedStickersStartOutOfStep) {
    std::vector<Sticker*> stickers;
    for (const char* id : {"a", "b", "c", "d"}) {
        auto* reward = Reward(id);
        UnlockablesManager::Unlock(reward);
        stickers.push_back(MakeSticker(reward));
    }
    // All four wake before the same frame, so a difference in their start comes from their own
    // delays.
    for (Sticker* s : stickers) s->sceneObject().SetActive(true);
    // Holds the first frame at which each sticker shows the queued colour, or -1 while it has not.
    // Thirty frames are 0.6 s, enough for the longest delay of 0.5 s.
    std::vector<int> started(stickers.size(), -1);
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < stickers.size(); ++i)
            if (started[i] < 0 && Near(stickers[i]->Sprite()->color(), stickers[i]->_queuedUnlockColor)) started[i] = frame;
    }
    for (int frame : started) EXPECT_GE(frame, 0) << "every one starts within 0.5 s";
    // Counts how many share the first sticker's start frame and fails only if all four do; two
    // stickers may still start together.
    EXPECT_NE(std::count(started.begin(), started.end(), started.front()), static_cast<long>(started.size()));
}

} // namespace StickerTests
