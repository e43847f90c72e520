// Context steering in the game as the runner composes it: an object template that places it on a body
// is read and instantiated in the running main scene, and the game's frame loop refreshes its result
// as its goal moves.
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "packages/ai/steering/ContextSteering.h"

namespace SteeringBootTests {

using namespace GameTest;
using Verrin::AI::SensorySystem::Steering::ContextSteering;

namespace {

constexpr const char* SteeredBody = R"({"format": 1, "template": "Steered Body", "root": {
    "name": "Steered Body", "components": [
        {"type": "Engine.RigidBody", "fields": {"mass": 20, "useGravity": false}},
        {"type": "Engine.SphereCollider", "fields": {"radius": 0.3}},
        {"type": "Verrin.AI.SensorySystem.Steering.ContextSteering", "fields": {
            "_ContextResolution": 8, "_ObstacleAvoidanceRange": [0.75, 3], "_LayerMask": 1}}]}})";

class SteeringBootTest : public GameBoot {};

} // namespace

TEST_F(SteeringBootTest, ATemplatePlacesItOnABodyAndTheGameRefreshesItsResult) {
    Boot(false);
    const Engine::TemplateLoadResult loaded = Engine::TemplateLibrary::LoadText(SteeredBody, "steered-body.json");
    for (const Engine::SceneFileError& error : loaded.errors) ADD_FAILURE() << error.ToString();
    Engine::ObjectTemplate* body = Engine::TemplateLibrary::Find("Steered Body");
    ASSERT_NE(body, nullptr);
    // High above the tower, where no ray finds a wall.
    const Vector3 at(0, 200, 0);
    Engine::SceneObject* agent = Engine::Instantiate(*body, at, Quaternion::identity());
    ASSERT_NE(agent, nullptr);
    auto* steering = agent->GetComponent<ContextSteering>();
    ASSERT_NE(steering, nullptr);

    Frames(10);
    EXPECT_FALSE(steering->GetSelectedDirection()) << "no goal yet";
    steering->SetTarget(at + Vector3(0, 0, 10));
    Frames(10);
    ASSERT_TRUE(steering->GetSelectedDirection());
    EXPECT_LT((*steering->GetSelectedDirection() - Vector3(0, 0, 10)).magnitude(), 0.01f);
    steering->SetTarget(at + Vector3(6, 0, 0));
    Frames(10);
    EXPECT_LT((*steering->GetSelectedDirection() - Vector3(6, 0, 0)).magnitude(), 0.01f);
}

} // namespace SteeringBootTests
