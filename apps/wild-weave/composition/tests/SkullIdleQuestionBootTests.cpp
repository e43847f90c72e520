// The tower's skull's idle riddle question as the runner composes it: on the headset with the voice
// allowed, a calm skull at one of its idle moments asks whether the player wants a riddle, a typed
// "yes" gets its reply and then the riddle game without its introduction, and the question is never
// asked again in this run.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "apps/wild-weave/composition/PlayScript.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneManager.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/skull/Skull.h"
#include "game/skull/idle/BonewickIdleBehaviorManager.h"
#include "game/skull/idle/BonewickSceneIdleBehavior.h"
#include "game/skull/idle/question/BonewickRiddleIdleQuestion.h"
#include "game/skull/riddles/BonewickRiddleHandler.h"

namespace SkullIdleQuestionBootTests {

namespace {

using Lines = std::vector<std::string>;

class SkullIdleQuestionBootTest : public GameTest::GameBoot {};

TEST_F(SkullIdleQuestionBootTest, TheCalmSkullAsksForARiddleOnce_AndAYesStartsTheGameWithoutItsIntroduction) {
    Boot(true);
    WildWeave::ScriptedHeadset headset;
    headset.Stand();
    WildWeave::PlayReport report;
    report.Poll();
    const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
    ASSERT_EQ(skulls.size(), 1u);
    WildWeave::Skull* skull = skulls.front();
    auto* manager = skull->sceneObject().GetComponent<WildWeave::BonewickIdleBehaviorManager>();
    auto* question = skull->sceneObject().GetComponent<WildWeave::BonewickRiddleIdleQuestion>();
    auto* riddles = skull->sceneObject().GetComponent<WildWeave::BonewickRiddleHandler>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(question, nullptr);
    ASSERT_NE(riddles, nullptr);
    const auto mic = Scene().Resolve<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData>();
    ASSERT_TRUE(mic->MicrophoneCanBeUsed()) << "the voice is allowed on the headset";
    const auto session = Scene().Resolve<WildWeave::BonewickRiddleIdleQuestion::SessionSave>();
    EXPECT_FALSE(session->HasPlayedRiddleOrAskedQuestion);
    EXPECT_TRUE(manager->IsOffered(Engine::Ref<WildWeave::IIdleBehavior>(question)));

    // The tower's idle lines set aside (their own test: SkullIdleBootTests), the question is the one
    // behaviour offered, so the first idle moment asks it.
    std::vector<WildWeave::BonewickSceneIdleBehavior*> sceneLines;
    skull->sceneObject().GetComponents(sceneLines);
    ASSERT_EQ(sceneLines.size(), 3u);
    for (WildWeave::BonewickSceneIdleBehavior* line : sceneLines) line->SetEnabled(false);
    ASSERT_EQ(manager->EnabledIdleBehaviors().size(), 1u);

    Lines lines;
    skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
        &lines, [&lines](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));

    // Nobody excites it: one cooldown and one bored duration after the start it idles.
    for (float seconds = 0.0f; !question->IsAsking() && seconds < 60.0f; seconds += 0.5f) For(0.5f);
    ASSERT_TRUE(question->IsAsking()) << ::testing::PrintToString(lines);
    EXPECT_EQ(manager->Triggers(), 1);
    EXPECT_TRUE(session->HasPlayedRiddleOrAskedQuestion);
    EXPECT_FALSE(manager->IsOffered(Engine::Ref<WildWeave::IIdleBehavior>(question))) << "asked at most once";
    For(3.0f);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Bonewick Idle Fancy A Riddle");
    ASSERT_TRUE(question->IsWaitingForAnswer());

    report.Type("yes");
    For(0.5f);
    EXPECT_EQ(lines.back(), "Bonewick Idle Riddle Yes");
    EXPECT_FALSE(riddles->IsInRoutine());
    For(2.0f);
    ASSERT_TRUE(riddles->IsInRoutine()) << ::testing::PrintToString(lines);
    ASSERT_NE(riddles->CurrentRiddle(), nullptr);
    For(0.5f);
    EXPECT_EQ(lines.back(), riddles->CurrentRiddle()->RiddleAudio.Get()->name()) << "the riddle, without the introduction";
    EXPECT_FALSE(question->IsAsking());
    EXPECT_FALSE(manager->IsOffered(Engine::Ref<WildWeave::IIdleBehavior>(question)));
}

} // namespace

} // namespace SkullIdleQuestionBootTests
