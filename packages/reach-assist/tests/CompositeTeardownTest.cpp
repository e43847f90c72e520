// A hand's reach-assist selection on the real physics, with one of its parts destroyed while it is
// selected or being pulled and the frames and physics steps run on: nothing freed is read, nothing is
// logged, the hand ends the selection or the pull and gives back what it changed, and a new object can
// be selected wherever a hand is left to select it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/reach-assist/ReachAssistComponents.h"
#include "packages/reach-assist/testing/ReachAssistTestScene.h"

namespace CompositeTeardownTest {

namespace {

using namespace Verrin::ReachAssist;
using namespace Verrin::ReachAssist::Tests;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::ZeroGravityComponent;
using Verrin::Interaction::Interactables::Grabbable;

enum class Part { Grabbable, SceneObject, Collider, ReachAssistBehaviour, Pull, Hand };
enum class Phase { Selected, Pulling };

struct Row {
    const char* name;
    Part destroyed;
    Phase phase;
};

constexpr float Drag = 0.5f;

std::size_t Problems(const Engine::LogCapture& log) {
    return log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception) +
           log.Count(Engine::LogType::Warning) + log.Count(Engine::LogType::Assert);
}
std::string First(const Engine::LogCapture& log) {
    const auto entries = log.Entries();
    return entries.empty() ? std::string() : entries.front().message;
}

class ReachAssistCompositeTeardownTest : public ::testing::TestWithParam<Row> {};

TEST_P(ReachAssistCompositeTeardownTest, APartDestroyedWhileSelectedOrPulledEndsItCleanly) {
    const Row& row = GetParam();
    ReachAssistScene scene;
    Grabbable* ball = ReachAssistScene::Ball("Ball", Ahead);
    Engine::SceneObject* ballObject = &ball->sceneObject();
    Engine::RigidBody* body = ballObject->GetComponent<Engine::RigidBody>();
    Engine::Collider* collider = ball->sceneObject().GetComponent<Engine::Collider>();
    body->SetDrag(Drag);
    const Entity entity = ReachAssistScene::EntityOf(ball);
    scene.PointAt(Ahead);
    scene.Step(3);
    ASSERT_EQ(scene.behaviour->CurrentGrabbable(), ball);
    ASSERT_TRUE(scene.handEntity.Has<HandTriggeringHighlightComponent>());
    if (row.phase == Phase::Pulling) {
        scene.Press();
        scene.Step(2);
        ASSERT_EQ(scene.pull->Grabbable(), ball);
        ASSERT_TRUE(entity.Has<ZeroGravityComponent>());
        ASSERT_TRUE(scene.handColliders->ignored[collider]);
    }

    Engine::LogCapture log;
    switch (row.destroyed) {
    case Part::Grabbable: Engine::Object::Destroy(ball); break;
    case Part::SceneObject: Engine::Object::Destroy(ballObject); break;
    case Part::Collider: Engine::Object::Destroy(collider); break;
    case Part::ReachAssistBehaviour: Engine::Object::Destroy(scene.behaviour); break;
    case Part::Pull:
        // Unbound from the container: nothing holds the pull any more.
        scene.behaviour->SetReachAssistGrabHandler(nullptr);
        scene.pull.reset();
        break;
    case Part::Hand: Engine::Object::Destroy(scene.hand); break;
    }
    const bool objectLives = row.destroyed != Part::SceneObject;
    const bool behaviourLives = row.destroyed != Part::Hand && row.destroyed != Part::ReachAssistBehaviour;
    // Without its collider the object is no longer found, but a pull of it flies on into the hand.
    const bool handedOver = row.phase == Phase::Pulling && row.destroyed == Part::Collider;
    // Without the pull the object is still (or, once grab is let go, again) selected, but grab cannot pull it.
    const bool stillSelected = row.destroyed == Part::Pull;

    scene.Step(15);
    if (handedOver) {
        for (int i = 0; i < 300 && !scene.grabHandler->IsGrabbing(); ++i) scene.Step();
        EXPECT_EQ(scene.grabHandler->Grabbed(), ball);
        EXPECT_TRUE(scene.behaviour->IsObjectGrabbed());
    }
    if (row.phase == Phase::Pulling) scene.Release();
    scene.Step(5);
    EXPECT_EQ(Problems(log), 0u) << First(log);

    // The selection went, and so did its markers.
    if (behaviourLives) {
        EXPECT_EQ(scene.behaviour->CurrentGrabbable(), stillSelected ? ball : nullptr);
        EXPECT_FALSE(scene.behaviour->IsReachAssistGrabbing());
    }
    EXPECT_EQ(scene.handEntity.Has<HandTriggeringHighlightComponent>(), stillSelected);
    EXPECT_EQ(entity.Has<ReachAssistSelectedComponent>(), stillSelected);
    if (stillSelected) {
        scene.Press();
        scene.Step(5);
        // Nothing pulls it.
        EXPECT_FALSE(entity.Has<IsBeingReachAssisted>());
        EXPECT_FALSE(entity.Has<ZeroGravityComponent>());
        EXPECT_FALSE(scene.handEntity.Has<HandIsReachAssistingComponent>());
        scene.Release();
        scene.Step();
    }

    // The pull ended (or handed the object over) and gave back what it changed.
    EXPECT_FALSE(scene.handEntity.Has<HandIsReachAssistingComponent>());
    EXPECT_FALSE(scene.haptics->executing);
    if (scene.pull != nullptr) {
        EXPECT_EQ(scene.pull->Grabbable(), nullptr);
    }
    if (objectLives) {
        EXPECT_FALSE(entity.Has<IsBeingReachAssisted>());
        EXPECT_FALSE(entity.Has<ZeroGravityComponent>());
        EXPECT_FLOAT_EQ(body->drag(), Drag);
        if (row.destroyed != Part::Collider) {
            EXPECT_FALSE(scene.handColliders->ignored[collider]);
        }
    }

    // What is left goes on: a hand that still has its reach assist and pull selects and pulls a new object.
    if (behaviourLives && row.destroyed != Part::Pull) {
        if (objectLives) Engine::Object::Destroy(ballObject);
        Grabbable* next = ReachAssistScene::Ball("Next", Ahead + Vector3(0.3f, 0, 0));
        scene.PointAt(next->transform().position());
        scene.Step(3);
        EXPECT_EQ(scene.behaviour->CurrentGrabbable(), next);
        HandTriggeringHighlightComponent highlight;
        ASSERT_TRUE(scene.handEntity.TryGet(highlight));
        EXPECT_EQ(highlight.HighlightedEntity, ReachAssistScene::EntityOf(next));
        scene.Press();
        scene.Step(2);
        EXPECT_EQ(scene.pull->Grabbable(), next);
    }
    scene.Step(5);
    EXPECT_EQ(Problems(log), 0u) << First(log);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReachAssistCompositeTeardownTest,
    ::testing::Values(Row{"GrabbableWhileSelected", Part::Grabbable, Phase::Selected},
                      Row{"GrabbableWhilePulling", Part::Grabbable, Phase::Pulling},
                      Row{"SceneObjectWhileSelected", Part::SceneObject, Phase::Selected},
                      Row{"SceneObjectWhilePulling", Part::SceneObject, Phase::Pulling},
                      Row{"ColliderWhileSelected", Part::Collider, Phase::Selected},
                      Row{"ColliderWhilePulling", Part::Collider, Phase::Pulling},
                      Row{"ReachAssistBehaviourWhileSelected", Part::ReachAssistBehaviour, Phase::Selected},
                      Row{"ReachAssistBehaviourWhilePulling", Part::ReachAssistBehaviour, Phase::Pulling},
                      Row{"PullHandlerWhileSelected", Part::Pull, Phase::Selected},
                      Row{"PullHandlerWhilePulling", Part::Pull, Phase::Pulling},
                      Row{"HandWhileSelected", Part::Hand, Phase::Selected},
                      Row{"HandWhilePulling", Part::Hand, Phase::Pulling}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace CompositeTeardownTest
