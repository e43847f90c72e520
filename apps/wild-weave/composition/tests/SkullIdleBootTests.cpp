// The tower's skull idling as the runner composes it: left calm, it grows bored after its cooldown and
// says one of the tower's idle lines as its own line, then cools down again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/wild-weave/composition/tests/GameBoot.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/SceneComponent.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/Skull.h"
#include "game/skull/idle/BonewickIdleBehaviorManager.h"
#include "game/skull/idle/question/BonewickRiddleIdleQuestion.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace SkullIdleBootTests {

namespace {

using Verrin::Entities::Entity;

const std::vector<std::string> TowerLines = {"Bonewick Idle So Quiet Up Here", "Bonewick Idle Counting The Books Again"};

bool IsTowerLine(const std::string& name) {
    for (const std::string& line : TowerLines)
        if (line == name) return true;
    return false;
}

class SkullIdleBootTest : public GameTest::GameBoot {};

TEST_F(SkullIdleBootTest, TheCalmSkullSaysATowerIdleLineAfterItsCooldownAndBoredom) {
    Boot(false);
    const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
    ASSERT_EQ(skulls.size(), 1u);
    WildWeave::Skull* skull = skulls.front();
    const Entity bonewick = skull->entity();
    auto* manager = skull->sceneObject().GetComponent<WildWeave::BonewickIdleBehaviorManager>();
    ASSERT_NE(manager, nullptr);
    // The riddle question, offered too while the voice may be used, set aside: its own test
    // (SkullIdleQuestionBootTests).
    auto* question = skull->sceneObject().GetComponent<WildWeave::BonewickRiddleIdleQuestion>();
    ASSERT_NE(question, nullptr);
    question->SetEnabled(false);
    Verrin::WildWeave::SceneComponent scene;
    ASSERT_TRUE(Entity::Scene().TryGet(scene));
    EXPECT_EQ(scene.Scene, Verrin::WildWeave::ThraneScene::Tower);
    EXPECT_EQ(manager->EnabledIdleBehaviors().size(), TowerLines.size()) << "the tower's lines, not the courtyard's";
    EXPECT_TRUE(manager->IsCoolingDown());

    std::vector<std::string> lines;
    skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
        &lines, [&lines](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));

    // Nobody excites it: its arousal decays below the limit while the cooldown runs.
    float seconds = 0.0f;
    while (manager->Triggers() == 0 && seconds < 60.0f) {
        For(0.5f);
        seconds += 0.5f;
    }
    ASSERT_EQ(manager->Triggers(), 1) << "bored within one cooldown and one bored duration";
    EXPECT_GE(seconds, 31.0f - 0.5f) << "not before the shortest cooldown and bored duration";
    WildWeave::EntityEmotionComponent emotion;
    ASSERT_TRUE(bonewick.TryGet(emotion));
    EXPECT_LE(emotion.Arousal, manager->_maxArousalToBeBored);
    EXPECT_TRUE(manager->IsCoolingDown()) << "cooling down again after the trigger";

    For(0.3f); // past the skull's start delay
    Engine::AudioClip* current = skull->CurrentClip();
    ASSERT_NE(current, nullptr) << "the skull is saying its idle line";
    EXPECT_TRUE(IsTowerLine(current->name())) << current->name();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), current->name());
    EXPECT_EQ(manager->EnabledIdleBehaviors().size(), TowerLines.size()) << "the scene's lines stay offered";
}

} // namespace

} // namespace SkullIdleBootTests
