// The voice content the scene files place, on the game as the runner composes it: the places a
// typed sentence teleports to, the give-me-this list, the snap and clap bindings, the voice tutorial's
// lines, the grimoire pages and the voice ring's text rows. Each test checks the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "apps/wild-weave/composition/DevelopmentUnlocks.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/voice/dispatch/SpeechConsoleCommand.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/voice/LabelsComponent.h"

namespace VoiceContentTests {

namespace {

using Engine::Vector3;
using Verrin::WildWeave::Voice::SpeechConsoleCommand;

Verrin::Common::WeightedItem<std::string> Word(const char* word) {
    Verrin::Common::WeightedItem<std::string> item;
    item._item = word;
    item._weight = 1.0f;
    return item;
}

// A ball the player can name ("the red ball"), floating at a place.
Engine::SceneObject* Ball(const char* colour, Vector3 position) {
    Engine::SceneObject* ball = Engine::SceneObject::Create(std::string(colour) + " Ball");
    ball->transform().SetPosition(position);
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
    ball->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    Verrin::Voice::LabelsComponent words;
    words.Labels.push_back(Word("ball"));
    words.Specifiers.push_back(Word(colour));
    Verrin::Entities::Components::EntityComponentsRegistry<Verrin::Voice::LabelsComponent>::RegisterType();
    ball->AddComponent<Verrin::Entities::EntityBehavior>(std::vector<Verrin::Entities::BoxedValue>{
        Verrin::Entities::BoxedValue::Of(words)});
    return ball;
}

// The tower's file with a red and a blue ball far from the player.
void BuildBallTower(Engine::Scene& scene) {
    GameTest::BuildMainSceneWithWords(scene, {"ball"}, {"red", "blue"});
    Ball("red", {6.0f, 1.0f, 6.0f});
    Ball("blue", {-6.0f, 1.0f, 6.0f});
}

class VoiceContentTest : public GameTest::GameBoot, public ::testing::WithParamInterface<bool> {
protected:
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }
    static Vector3 HeadPosition() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform().position(); }
    static float Horizontal(Vector3 a, Vector3 b) {
        a.y = b.y = 0.0f;
        return Vector3::Distance(a, b);
    }
    // Frames until the scene is `name` (at most 20 s).
    static bool WaitForScene(const std::string& name) {
        for (int frames = 0; frames < 1000 && ActiveScene() != name; ++frames) Frame();
        Frames(30);
        return ActiveScene() == name;
    }
    // A development run's boot: every area, the tutorial and voice magic unlocked.
    void BootUnlocked() {
        Boot(GetParam(), WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
        WildWeave::UnlockForDevelopment();
    }
};

TEST_P(VoiceContentTest, ATypedSentenceTeleportsToTheCourtyardAndASynonymBackToTheTower) {
    BootUnlocked();
    ASSERT_EQ(ActiveScene(), "Main");
    const Vector3 towerArrival = HeadPosition();
    SpeechConsoleCommand::Say("teleport me to the courtyard");
    ASSERT_TRUE(WaitForScene(WildWeave::CourtyardSceneName));
    EXPECT_LT(Horizontal(HeadPosition(), WildWeave::CourtyardDefaultSpawn), 0.01f) << "at the courtyard's arrival";

    // Each scene blocks voice magic as it starts.
    WildWeave::UnlockForDevelopment();
    SpeechConsoleCommand::Say("take me to the wizard tower");
    ASSERT_TRUE(WaitForScene(WildWeave::MainSceneName));
    EXPECT_LT(Horizontal(HeadPosition(), towerArrival), 0.01f) << "where the tower places a player";
}

TEST_P(VoiceContentTest, GiveMeThisBringsTheNamedBallAndNotTheOther) {
    BootUnlocked();
    Engine::SceneManager::RegisterScene(WildWeave::MainSceneName, &BuildBallTower);
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::MainSceneName));
    Frames(2);
    WildWeave::UnlockForDevelopment();
    Engine::SceneObject* red = Engine::SceneObject::Find("red Ball");
    Engine::SceneObject* blue = Engine::SceneObject::Find("blue Ball");
    ASSERT_TRUE(red != nullptr && blue != nullptr);
    const Vector3 head = HeadPosition();
    const float before = Vector3::Distance(red->transform().position(), head);
    SpeechConsoleCommand::Say("give me the red ball");
    Frames(150);
    EXPECT_LT(Vector3::Distance(red->transform().position(), head), before - 2.0f) << "the red ball flew to the player";
    EXPECT_NEAR(blue->transform().position().x, -6.0f, 1e-3f);
    EXPECT_NEAR(blue->transform().position().z, 6.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Platforms, VoiceContentTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Headset" : "FlatScreen"; });

} // namespace

} // namespace VoiceContentTests
