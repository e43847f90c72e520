// The skull's answers in the tower as the runner composes it: "what is this" while the player looks at
// one of the tower's props makes the skull name it, "repeat that" makes it acknowledge, rewind as a
// playback and say that line again, asked again it asks back, "what can this do" says what the prop
// is for, and "what can I do" gives one of the tower's tips.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "apps/wild-weave/composition/PlayScript.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/BonewickPlaybackEffectHandler.h"
#include "game/skull/Skull.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace SkullQuestionBootTests {

namespace {

using Verrin::Entities::Entity;

// The tower booted on the headset, the player standing at its start, with every line the skull starts
// recorded by its clip's name.
class SkullQuestionBootTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Boot(true);
        headset.Stand();
        // The hands hang down, pointing at nothing the skull could be asked about.
        ASSERT_EQ(headset.PointAt(WildWeave::PlayHand::Left, "Floor"), "");
        ASSERT_EQ(headset.PointAt(WildWeave::PlayHand::Right, "Floor"), "");
        const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
        ASSERT_EQ(skulls.size(), 1u);
        skull = skulls.front();
        bonewick = skull->entity();
        ASSERT_FALSE(bonewick.IsNull());
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
        report.Poll(); // the voice ring's consent dialog, opened as the scene started
    }
    void LookAt(const char* prop) {
        ASSERT_EQ(headset.LookAt(prop), "");
        Frames(2);
    }
    std::string LastSpoken() const {
        if (!bonewick.Has<WildWeave::LastSpokenAudioClipComponent>()) return "nothing";
        Engine::AudioClip* clip = bonewick.Get<WildWeave::LastSpokenAudioClipComponent>().Clip.Get();
        return clip == nullptr ? "nothing" : clip->name();
    }

    WildWeave::ScriptedHeadset headset;
    WildWeave::PlayReport report;
    WildWeave::Skull* skull = nullptr;
    Entity bonewick;
    std::vector<std::string> lines;
};

TEST_F(SkullQuestionBootTest, WhatIsThisNamesTheCrateLookedAt_RepeatThatSaysItAgainAsAPlayback_TheApplesHaveTheirOwnComment_AskedAgainItAsksBack) {
    LookAt("Wooden Crate");
    report.Type("what is this");
    For(0.2f);
    ASSERT_TRUE(skull->IsTalking());
    EXPECT_EQ(lines, (std::vector<std::string>{"Bonewick This Is A Crate"}));
    EXPECT_EQ(LastSpoken(), "Bonewick This Is A Crate");
    For(2.0f);
    ASSERT_FALSE(skull->IsTalking());

    lines.clear();
    report.Type("repeat that");
    bool rewoundAsPlayback = false;
    bool repeatedAsPlayback = false;
    for (int frame = 0; frame < 400 && lines.size() < 3; ++frame) {
        Frame();
        const bool effect = bonewick.Has<WildWeave::BonewickPlaybackEffectComponent>();
        if (!lines.empty() && lines.back() == "Bonewick Rewind") rewoundAsPlayback = rewoundAsPlayback || effect;
        if (lines.size() == 3) repeatedAsPlayback = effect;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Bonewick Repeat Sure", "Bonewick Rewind", "Bonewick This Is A Crate"}));
    EXPECT_TRUE(rewoundAsPlayback);
    EXPECT_TRUE(repeatedAsPlayback);
    For(2.5f);
    EXPECT_FALSE(skull->IsTalking());
    EXPECT_FALSE(bonewick.Has<WildWeave::BonewickPlaybackEffectComponent>()) << "the effect ends with the repeated line";

    lines.clear();
    LookAt("Box Of Apples");
    report.Type("what is this");
    For(0.2f);
    EXPECT_EQ(lines, (std::vector<std::string>{"Bonewick This Is Apples"})) << "found by the box's identifier";
    For(3.0f);

    // The skull remembers what it was asked about: the crate's comment once, then it asks back.
    lines.clear();
    LookAt("Wooden Crate");
    report.Type("what is this");
    For(0.2f);
    EXPECT_EQ(lines, (std::vector<std::string>{"Bonewick You Asked That Already"}));
    For(2.0f);
    lines.clear();
    report.Type("what can this do");
    For(0.2f);
    EXPECT_EQ(lines, (std::vector<std::string>{"Bonewick A Crate Holds Things"})) << "its own question, its own count";
}

TEST_F(SkullQuestionBootTest, WhatCanIDoGivesATipOfTheTower_WhatElseGivesAnother) {
    report.Type("what can i do");
    For(0.2f);
    ASSERT_EQ(lines.size(), 1u);
    const std::set<std::string> tower = {"Bonewick Tip Pick Things Up", "Bonewick Tip Ask Me About Things",
                                         "Bonewick Tip Look Around The Tower"};
    EXPECT_EQ(tower.count(lines.front()), 1u) << lines.front() << " (the ring's tip waits for its tutorial)";
    const std::string first = lines.front();
    For(4.0f);
    lines.clear();
    report.Type("what else");
    For(0.2f);
    ASSERT_EQ(lines.size(), 1u) << "the tip question asked again";
    EXPECT_EQ(tower.count(lines.front()), 1u) << lines.front();
    EXPECT_NE(lines.front(), first) << "a tip not played yet";
}

} // namespace

} // namespace SkullQuestionBootTests
