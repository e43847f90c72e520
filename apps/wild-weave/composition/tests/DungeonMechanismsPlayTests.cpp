// The start room's mechanisms as the runner plays them on the flat screen: the wall button rises when
// the player steps up to it, its press (the flat screen's interaction) opens the prison cell and the
// opened door switches the frame's lights; walking into the sliding doors' trigger slides their leaves
// open.
#include <gtest/gtest.h>

#include <vector>

#include "DungeonLevels.h"
#include "GameBoot.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/ArticulationButtonPress.h"
#include "game/dungeon/mechanisms/MechanicalButton.h"
#include "game/dungeon/mechanisms/MechanicalCellDoor.h"
#include "game/dungeon/mechanisms/MechanicalDoor.h"
#include "game/dungeon/mechanisms/MechanicalDoorFrame.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/user/IUserInfo.h"

namespace DungeonMechanismsPlayTests {

namespace {

using Engine::Vector3;
using Verrin::WildWeave::TESSERA::Code::Snippets::MechanicalDoor;
using Verrin::WildWeave::TESSERA::Prototypes::MechanicalButton;
using Verrin::WildWeave::TESSERA::Prototypes::MechanicalCellDoor;
using Verrin::WildWeave::TESSERA::Prototypes::MechanicalDoorFrame;

class DungeonMechanismsPlayTest : public GameTest::DungeonGame {
protected:
    Engine::Transform& RigRoot() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform(); }
    Vector3 Head() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform().position(); }
    // Stands the player so that the head is `distance` metres (on the floor plane) in front of `at`,
    // along `ahead`.
    void StandBefore(Vector3 at, Vector3 ahead, float distance) {
        const Vector3 head = Head();
        const Vector3 root = RigRoot().position();
        const Vector3 wanted = at + ahead * distance;
        RigRoot().SetPosition({root.x + wanted.x - head.x, root.y, root.z + wanted.z - head.z});
    }
    static float Planar(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, 0, a.z - b.z).magnitude(); }
};

} // namespace

TEST_F(DungeonMechanismsPlayTest, TheWallButtonRisesItsPressOpensTheCellAndTheDoorSwitchesTheFrameLights) {
    Boot(false);
    ASSERT_GT(LoadMuralLevelWith<MechanicalButton>(0), 0) << "the start room holds the prison cell";
    const std::vector<MechanicalButton*> buttons = Engine::SceneManager::FindObjectsOfType<MechanicalButton>();
    ASSERT_EQ(buttons.size(), 1u);
    MechanicalButton& button = *buttons.front();
    Engine::Transform* cell = button.transform().parent();
    ASSERT_NE(cell, nullptr);
    auto* door = cell->sceneObject().GetComponentInChildren<MechanicalCellDoor>();
    auto* frame = cell->sceneObject().GetComponentInChildren<MechanicalDoorFrame>();
    auto* cap = button.sceneObject().GetComponentInChildren<WildWeave::ArticulationButtonPress>(true);
    ASSERT_TRUE(door && frame && cap);
    auto* light = frame->_warningLightSide.Get();
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(button.IsOpen()) << "closed while the player is across the room";
    EXPECT_FALSE(cap->enabled());

    // The player steps up to it: within 0.9 m it rises and frees its push button.
    const Vector3 facing = cell->forward();
    StandBefore(button.transform().position(), facing, 0.6f);
    ASSERT_LT(Planar(Head(), button.transform().position()), 0.9f);
    For(2.0f);
    EXPECT_TRUE(button.IsOpen());
    EXPECT_TRUE(cap->enabled());

    // The flat screen's interaction pushes the cap in: the cell door moves and opens, and its opened
    // event lights the frame.
    Verrin::Entities::Entity entity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(cap->transform(), entity));
    entity.Add(Verrin::Entities::Components::Interaction::IsInteractedComponent(Verrin::Entities::Entity::Null));
    For(0.5f);
    EXPECT_TRUE(door->IsMoving()) << "the press reached the cell door";
    ASSERT_NE(door->AnimState(), nullptr);
    EXPECT_GT(door->AnimState()->normalizedTime(), 0.0);
    EXPECT_EQ(light->GetBlendShapeWeight(0), 0.0f);
    For(3.0f);
    EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Open);
    EXPECT_EQ(light->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(light->GetBlendShapeWeight(1), 0.0f);

    // Walking away lowers the button again.
    StandBefore(button.transform().position(), facing, 3.0f);
    For(1.5f);
    EXPECT_FALSE(button.IsOpen());
    EXPECT_FALSE(cap->enabled());
}

TEST_F(DungeonMechanismsPlayTest, InAHeadsetAHandAtTheButtonRaisesItAndTwoSecondsAwayLowerIt) {
    Boot(true);
    ASSERT_GT(LoadMuralLevelWith<MechanicalButton>(0), 0);
    MechanicalButton& button = *Engine::SceneManager::FindObjectsOfType<MechanicalButton>().front();
    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    ASSERT_TRUE(user->IsVR());
    // The player steps up so that the right hand rests at the button's front.
    const Vector3 front = button.transform().position() + button.transform().parent()->forward() * 0.15f;
    RigRoot().SetPosition(RigRoot().position() + front - user->RightHand()->Transform().position());
    For(2.0f);
    EXPECT_TRUE(button.IsOpen()) << "the hand entered the button's trigger";

    // Back across the room: the countdown runs two seconds, then the button sinks.
    RigRoot().SetPosition(RigRoot().position() + button.transform().parent()->forward() * 3.0f);
    For(1.0f);
    EXPECT_TRUE(button.IsOpen());
    EXPECT_TRUE(button.IsCountingDown()) << "nothing of the player's stays counted, the button's own cap neither";
    For(2.5f);
    EXPECT_FALSE(button.IsOpen());
}

TEST_F(DungeonMechanismsPlayTest, WalkingIntoTheSlidingDoorsTriggerSlidesTheLeavesOpen) {
    Boot(false);
    ASSERT_GT(LoadMuralLevelWith<MechanicalDoor>(0), 0) << "the start room holds the sliding doors";
    MechanicalDoor& doors = *Engine::SceneManager::FindObjectsOfType<MechanicalDoor>().front();
    ASSERT_EQ(doors.Doors().size(), 2u);
    std::vector<Vector3> starts;
    for (const auto& leaf : doors.Doors()) starts.push_back(leaf.doorTransform->position());
    EXPECT_EQ(doors.DoorState(), MechanicalDoor::_State::Closed);

    Engine::Transform* trigger = doors.transform().Find("Trigger");
    ASSERT_NE(trigger, nullptr);
    StandBefore(trigger->position(), Vector3::zero(), 0.0f);
    For(0.5f);
    EXPECT_EQ(doors.DoorState(), MechanicalDoor::_State::Opening) << "the player's colliders entered the trigger";
    For(4.0f);
    EXPECT_EQ(doors.DoorState(), MechanicalDoor::_State::Open);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto& leaf = doors.Doors()[i];
        EXPECT_NEAR(Vector3::Distance(leaf.doorTransform->position(), starts[i]), leaf.doorMovement, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(leaf.doorTransform->position(), leaf.doorGoal), 0.0f, 1e-3f);
    }
}

} // namespace DungeonMechanismsPlayTests
