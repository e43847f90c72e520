// The skull's riddle game in the tower as the runner composes it, played by typed sentences: asked for a
// riddle, the skull introduces the game and asks one; a wrong guess gets its reply, the answer solves
// the riddle and earns the first reward (a lantern, summoned free), a "no" ends the game, and the solved
// riddle stays solved after the game is started again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "apps/wild-weave/composition/PlayScript.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/TempFolder.h"
#include "game/save/RiddlesSaveData.h"
#include "game/skull/Skull.h"
#include "game/skull/riddles/BonewickRiddleHandler.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/voice/SummonedObjectComponent.h"

namespace SkullRiddleBootTests {

namespace {

using Verrin::Entities::Entity;
using Lines = std::vector<std::string>;

class SkullRiddleBootTest : public GameTest::GameBoot {
protected:
    // The persistent data outlives a restart (TearDown and SetUp) in a folder of the test's own.
    void SetUp() override {
        GameBoot::SetUp();
        Engine::Folders::SetPersistentDataPath(_persistent.path());
    }
    // Boots on the headset and records every line the skull starts by its clip's name.
    void Start() {
        lines.clear();
        Boot(true);
        headset.Stand();
        const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
        ASSERT_EQ(skulls.size(), 1u);
        skull = skulls.front();
        const auto handlers = Engine::SceneManager::FindObjectsOfType<WildWeave::BonewickRiddleHandler>();
        ASSERT_EQ(handlers.size(), 1u);
        riddles = handlers.front();
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
        report.Poll(); // the voice ring's consent dialog, opened as the scene started
    }
    // Frames until the skull is silent, at most the given seconds.
    void UntilSilent(float seconds = 10.0f) {
        for (float t = 0; t < seconds && (skull->IsTalking() || t < 0.3f); t += FrameDelta) Frame();
    }
    static std::vector<Entity> SummonedLanterns() {
        std::vector<Entity> found;
        for (const Entity e : Verrin::Entities::Components::EntityComponentsRegistry<Verrin::Voice::SummonedObjectComponent>::GetEntities()) {
            Verrin::Voice::LabelsComponent labels;
            if (e.IsDestroyed() || !e.TryGet(labels)) continue;
            for (const auto& word : labels.Labels)
                if (word._item == "lantern") found.push_back(e);
        }
        return found;
    }

    EngineTesting::TempFolder _persistent{"ww-riddles-game"};
    WildWeave::ScriptedHeadset headset;
    WildWeave::PlayReport report;
    WildWeave::Skull* skull = nullptr;
    WildWeave::BonewickRiddleHandler* riddles = nullptr;
    Lines lines;
};

TEST_F(SkullRiddleBootTest, ARiddlePlayedByTypedSentences_WrongGuessThenTheAnswer_EarnsAFreeLantern_AndStaysSolvedAfterARestart) {
    Start();
    ASSERT_EQ(riddles->AvailableRiddles().size(), 6u);
    report.Type("tell me a riddle");
    UntilSilent();
    ASSERT_TRUE(riddles->IsInRoutine());
    ASSERT_NE(riddles->CurrentRiddle(), nullptr);
    const WildWeave::BonewickRiddleHandler::Riddle riddle = *riddles->CurrentRiddle();
    UntilSilent();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Bonewick Riddle Intro First Time");
    EXPECT_EQ(lines[1], riddle.RiddleAudio.Get()->name());

    report.Type("is it a potato");
    UntilSilent();
    EXPECT_EQ(lines.back(), "Bonewick Riddle Incorrect");
    EXPECT_TRUE(riddles->CurrentRiddle() != nullptr) << "the riddle is still being asked";

    report.Type("it is a " + riddle.Answers.front());
    For(0.3f);
    const std::string reply = lines.back();
    EXPECT_TRUE(reply == "Bonewick Riddle Correct Reward" || reply == "Bonewick Riddle Correct Reward Gift") << reply;
    EXPECT_EQ(riddles->CurrentRiddle(), nullptr);
    For(2.0f);
    const std::vector<Entity> lanterns = SummonedLanterns();
    ASSERT_EQ(lanterns.size(), 1u) << "the first solved riddle's reward";
    EXPECT_TRUE(lanterns.front().Get<Verrin::Voice::SummonedObjectComponent>().WasFree);
    UntilSilent();

    report.Type("no");
    UntilSilent();
    EXPECT_EQ(lines.back(), "Bonewick Riddle Stop");
    EXPECT_FALSE(riddles->IsInRoutine());
    auto record = Scene().Resolve<Verrin::WildWeave::Save::RiddlesSaveData>();
    EXPECT_TRUE(record->RiddlesFinished.contains(riddle.Identifier));
    record.reset();

    // The game quits and starts again on the same persistent data.
    TearDown();
    SetUp();
    Start();
    auto loaded = Scene().Resolve<Verrin::WildWeave::Save::RiddlesSaveData>();
    EXPECT_EQ(loaded->RiddlesFinished, (Verrin::Common::SerializableHashSet<std::string>{riddle.Identifier}));
    EXPECT_EQ(riddles->AvailableRiddles().size(), 5u);
    for (const auto* available : riddles->AvailableRiddles()) EXPECT_NE(available->Identifier, riddle.Identifier);
}

} // namespace

} // namespace SkullRiddleBootTests
