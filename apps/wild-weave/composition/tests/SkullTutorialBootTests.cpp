// The skull's voice tutorial as the runner composes it: asked what can be said, the tower's skull says
// its scripted lines, corrects a wrong command on the wrong object, goes on with the right one, moves to
// its next section and, when the player stays silent on the last one, ends and frees the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/DevelopmentUnlocks.h"
#include "apps/wild-weave/composition/GameDataAssets.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/save/TutorialSaveData.h"
#include "game/entities/SkullStateComponents.h"
#include "game/skull/Skull.h"
#include "game/skull/idle/BonewickIdleBehaviorManager.h"
#include "game/skull/tutorial/BonewickVoiceTutorial.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace SkullTutorialBootTests {

namespace {

using Verrin::Entities::Entity;

float MassOf(const char* object) {
    Engine::SceneObject* found = Engine::SceneObject::Find(object);
    return found != nullptr ? found->GetComponent<Engine::RigidBody>()->mass() : -1.0f;
}

float SizeOf(const char* object) {
    Engine::SceneObject* found = Engine::SceneObject::Find(object);
    Entity entity;
    if (found == nullptr || !Verrin::Entities::TryGetEntity(*found, entity)) return -1.0f;
    return WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<WildWeave::SizeConcept>(entity);
}

class SkullTutorialBootTest : public GameTest::GameBoot {
protected:
    // Frames until the skull has started `count` lines (at most `seconds`).
    bool UntilSaid(std::size_t count, float seconds = 12.0f) {
        for (float t = 0.0f; t < seconds && lines.size() < count; t += FrameDelta) Frame();
        return lines.size() >= count;
    }

    std::vector<std::string> lines;
};

TEST_F(SkullTutorialBootTest, AskedWhatCanBeSaidTheSkullTeaches_CorrectsAWrongCommandGoesOnWithTheRightOneAndEnds) {
    // A development run whose ring tutorial is behind it: while both tutorials wait for a command, one
    // command runs only one of their reactions.
    Boot(false, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
    WildWeave::UnlockForDevelopment();
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::MainSceneName));
    WildWeave::UnlockForDevelopment();
    Frames(5);

    const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
    ASSERT_EQ(skulls.size(), 1u);
    WildWeave::Skull* skull = skulls.front();
    auto* tutorial = skull->sceneObject().GetComponent<WildWeave::BonewickVoiceTutorial>();
    ASSERT_NE(tutorial, nullptr) << "the skull's template places the tutorial";
    // Left calm through the long wait below, the skull would idle, and each idle line starts the
    // line's time-out over, as any line of the skull does (its idling: SkullIdleBootTests).
    auto* idle = skull->sceneObject().GetComponent<WildWeave::BonewickIdleBehaviorManager>();
    ASSERT_NE(idle, nullptr);
    idle->SetEnabled(false);
    const auto record = Scene().Resolve<Verrin::WildWeave::Save::TutorialSaveData>();
    EXPECT_EQ(tutorial->saveData(), record) << "the scene's session record";
    skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
        this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
    WildWeave::PlayReport report;
    report.Poll();
    For(1.0f);
    EXPECT_FALSE(record->IsInTutorial());

    report.Type("what can i say");
    ASSERT_TRUE(UntilSaid(2)) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "Bonewick Tutorial Welcome");
    EXPECT_EQ(lines[1], "Bonewick Tutorial Make The Red Ball Heavier");
    EXPECT_TRUE(record->IsInTutorial());
    EXPECT_EQ(record->PreviousSection(), 0);
    EXPECT_TRUE(skull->entity().Has<WildWeave::BonewickIsInTutorialComponent>());
    EXPECT_EQ(tutorial->CurrentLine(), 1);
    For(3.0f); // the line is said

    // Neither the command nor the object: corrected, and the same line waits.
    const float crateMass = MassOf("Wooden Crate");
    report.Type("make the wooden crate lighter");
    EXPECT_LT(MassOf("Wooden Crate"), crateMass) << "the command itself still works";
    ASSERT_TRUE(UntilSaid(3, 4.0f)) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[2], "Bonewick Tutorial Wrong Command Wrong Object");
    For(4.0f);
    EXPECT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(tutorial->CurrentLine(), 1);

    const float ballMass = MassOf("Red Ball");
    report.Type("make the red ball heavier");
    EXPECT_GT(MassOf("Red Ball"), ballMass);
    ASSERT_TRUE(UntilSaid(5)) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[3], "Bonewick Tutorial Well Done");
    EXPECT_EQ(lines[4], "Bonewick Tutorial Make It Bigger");
    EXPECT_EQ(tutorial->CurrentLine(), 2);
    For(3.0f);

    // "It" is the ball the last command was about; the line's reaction moves on to the next section.
    report.Type("make it bigger");
    EXPECT_GT(SizeOf("Red Ball"), 1.0f);
    ASSERT_TRUE(UntilSaid(7)) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[5], "Bonewick Tutorial Splendid");
    EXPECT_EQ(lines[6], "Bonewick Tutorial Cast Fireworks");
    EXPECT_EQ(record->PreviousSection(), 1);
    EXPECT_EQ(tutorial->CurrentLine(), 0);
    EXPECT_TRUE(record->IsInTutorial());

    // No spell cast: the line's time-out moves on, and after the section's last line the tutorial ends.
    ASSERT_TRUE(UntilSaid(9, 40.0f)) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[7], "Bonewick Tutorial Lets Move On");
    EXPECT_EQ(lines[8], "Bonewick Tutorial Thats All");
    For(4.0f);
    EXPECT_FALSE(record->IsInTutorial());
    EXPECT_EQ(record->PreviousSection(), 0);
    EXPECT_FALSE(skull->entity().Has<WildWeave::BonewickIsInTutorialComponent>());
    EXPECT_EQ(tutorial->CurrentLine(), -1);

    // Asked again, it starts over.
    report.Type("what can i say");
    ASSERT_TRUE(UntilSaid(10)) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[9], "Bonewick Tutorial Welcome");
    EXPECT_TRUE(record->IsInTutorial());
}

} // namespace

} // namespace SkullTutorialBootTests
