// The courtyard's articulated props as the runner plays them with the scripted headset's right hand:
// the door pulled open by its handle (it creaks) and its bell swung until it rings, the lever pulled up
// through its grab processor, and the hanging chain kept floating while any of two pulled links is still
// being pulled.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/articulated/ArticulationDoor.h"
#include "game/courtyard/articulated/ArticulationPoster.h"
#include "game/courtyard/articulated/ArticulationReachAssistHandler.h"
#include "game/courtyard/articulated/BellRinging.h"
#include "game/courtyard/articulated/LeverGrabProcessor.h"
#include "game/dungeon/mechanisms/DoorCollisionDetection.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/reach-assist/ReachAssistComponents.h"

namespace DoorBellLeverPlayTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using Verrin::Interaction::Interactables::Grabbable;

class DoorBellLeverPlayTest : public GameTest::GameBoot {
protected:
    // A failed ASSERT returns from this helper only, so the calling test carries on to its own
    // checks of the objects it looks up.
    void BootInCourtyard() {
        Boot(true);
        ASSERT_TRUE(EnterCourtyard()) << "the courtyard loads";
    }
    // The player stands at `at`, facing along +z.
    void StandAt(Vector3 at) {
        // Moving the player moves the tracking space that ControllerFor reads, so tests stand the
        // player in place before they send the hand anywhere.
        Scene().Resolve<Verrin::Locomotion::ILocomotionManager>()->SetPosition(at, Quaternion::identity());
        Frames(3);
    }
    // Turns a world point into the controller position that Move takes: the point is expressed in
    // the tracking space and then set back 0.05 along that space's z. With the space unrotated at
    // the origin, (0, 1.2, 0.5) becomes (0, 1.2, 0.45). The space is looked up on every call, so a
    // moved player is taken into account, but the scene must already be loaded.
    static Vector3 ControllerFor(Vector3 world) {
        const Engine::Transform& space = Engine::SceneObject::Find("TrackingSpace")->transform();
        return space.InverseTransformPoint(world) - Vector3(0, 0, 0.05f);
    }
    // The right hand goes from `from` to `to` in `frames` even steps.
    static void Glide(Vector3 from, Vector3 to, int frames) {
        // Counting from 1 makes the last step land exactly on `to`, while `from` itself is not
        // visited: with 10 frames the fractions run 0.1, 0.2 and so on to 1.0.
        for (int i = 1; i <= frames; ++i) {
            Move(InputSource::RightHand, ControllerFor(Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames))));
            Frame();
        }
    }
    // The right hand comes to `at` from 0.3 m nearer the player and closes there.
    static void GrabAt(Vector3 at) {
        Glide(at + Vector3(0, 0, 0.3f), at, 10);
        // The hand rests at the spot before it closes, and the wait after closing gives the grab
        // time to take hold before the caller asserts it.
        For(0.2f);
        Close(InputSource::RightHand, true);
        For(0.2f);
    }
    // Counts the sources playing a clip of this name at this moment, so a short sound has to be
    // polled each frame to be caught. A source without a clip is passed over before its name is
    // read.
    static int PlayingClip(const std::string& name) {
        int playing = 0;
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name() == name) ++playing;
        return playing;
    }
    // The lookup's result is not checked, so an object without an entity does not fail here; it
    // shows up in the caller's comparisons instead.
    static Entity EntityOf(const Engine::SceneObject& object) {
        Entity entity;
        Verrin::Entities::TryGetEntity(object, entity);
        return entity;
    }
};

} // namespace

TEST_F(DoorBellLeverPlayTest, TheHandPullsTheDoorOpenByItsHandleWithACreakAndSwingsTheBellUntilItRings) {
    BootInCourtyard();
    WildWeave::ArticulationDoor* door = Only<WildWeave::ArticulationDoor>();
    WildWeave::BellRinging* bell = Only<WildWeave::BellRinging>();
    ASSERT_NE(door, nullptr) << "the courtyard places one door";
    ASSERT_NE(bell, nullptr) << "and its bell";
    Engine::ArticulationBody* leaf = door->Leaf();
    ASSERT_NE(leaf, nullptr);
    Engine::SceneObject* handle = Engine::SceneObject::Find("Door Handle");
    ASSERT_NE(handle, nullptr);
    const Vector3 grip = handle->transform().position();
    // The hinge is worked out from the leaf's own pose, 0.45 back along its right axis, and the
    // hand's whole circular path is built round this point.
    const Vector3 hinge = leaf->transform().position() - leaf->transform().right() * 0.45f;
    StandAt(hinge + Vector3(0.5f, 0, 1.0f));
    EXPECT_NEAR(leaf->jointPosition()[0], 0.0f, 0.01f) << "the door stands shut";

    GrabAt(grip);
    ASSERT_TRUE(handle->GetComponent<Grabbable>()->IsGrabbed()) << "the right hand holds the handle";
    // The hand walks the handle round the hinge, toward the player, through 60 degrees in a second.
    const float radius = (grip - hinge).magnitude();
    // The angle is measured in the x-z plane from +x towards +z, the side where the player stands.
    // Starting from the handle's own angle avoids a jump on the first step. For a handle 0.8 out
    // along +x the start is 0, and the last step, at 1.047 radians, lies at about (0.4, 0.69) from
    // the hinge.
    const float start = std::atan2(grip.z - hinge.z, grip.x - hinge.x);
    bool creaked = false;
    for (int i = 1; i <= 90; ++i) {
        const float angle = start + 1.047f * static_cast<float>(i) / 90.0f;
        Move(InputSource::RightHand, ControllerFor(hinge + Vector3(radius * std::cos(angle), grip.y - hinge.y, radius * std::sin(angle))));
        Frame();
        // The result is latched, because the creak may have ended by the time the loop does.
        creaked = creaked || PlayingClip("Door Creak") > 0;
    }
    // The bound of 0.6 radians, about 34 degrees, leaves room for the leaf to lag behind the
    // hand's 60, and the absolute value accepts either sign of joint angle.
    EXPECT_GT(std::fabs(leaf->jointPosition()[0]), 0.6f) << "the leaf turned on its hinge (radians)";
    EXPECT_TRUE(creaked) << "the moving door creaks";
    // The same hand takes the bell next, so it has to let go of the handle first.
    Close(InputSource::RightHand, false);
    For(0.5f);

    // The bell: grabbed and swung sideways, it rings once it has come 0.1 m from where it hung.
    Engine::SceneObject& bellObject = bell->sceneObject();
    // Stored by value before the grab, as both the hand's path and the final distance are measured
    // from where the bell hung at rest.
    const Vector3 hung = bellObject.transform().position();
    GrabAt(hung);
    ASSERT_TRUE(bellObject.GetComponent<Grabbable>()->IsGrabbed()) << "the right hand holds the bell";
    bool rang = false;
    float seconds = 0.0f;
    // The hand covers 0.2 m in 30 steps, so it passes 0.1 m at step 15. Stopping at the first ring
    // keeps the bell's position below close to the one that set it off.
    for (int i = 1; i <= 30 && !rang; ++i) {
        Move(InputSource::RightHand, ControllerFor(hung + Vector3(0.2f * static_cast<float>(i) / 30.0f, 0, 0)));
        Frame();
        seconds += FrameDelta;
        rang = PlayingClip("Bell Dong") > 0;
    }
    EXPECT_TRUE(rang) << "the swung bell rings";
    EXPECT_FALSE(bell->CanRingAgain()) << "and holds back its next ring";
    // Compared with the bell's own threshold, so this check follows if that distance is tuned.
    EXPECT_GE((bellObject.transform().position() - hung).magnitude(), bell->_distanceNeeded);
}

TEST_F(DoorBellLeverPlayTest, TheHandPullsTheLeverUpThroughItsGrabProcessorAndItStaysUp) {
    BootInCourtyard();
    WildWeave::LeverGrabProcessor* lever = Only<WildWeave::LeverGrabProcessor>();
    ASSERT_NE(lever, nullptr) << "the courtyard places one lever";
    Engine::ArticulationBody* arm = lever->ArticulationBody();
    ASSERT_NE(arm, nullptr);
    int up = 0, down = 0;
    // Both counters are attached before the lever is touched, so an event sent at any point of the
    // pull or after the release is counted.
    lever->LeverPulledUpEvent().Add(Engine::Action::FromLambda(this, [&] { ++up; }));
    lever->LeverPulledDownEvent().Add(Engine::Action::FromLambda(this, [&] { ++down; }));
    const Vector3 pivot = lever->transform().position();
    StandAt(pivot + Vector3(0.3f, 0, -0.8f));
    // The drive holds it down at rest.
    EXPECT_NEAR(lever->PointingAngle(), -40.0f, 3.0f);
    EXPECT_FALSE(lever->IsInUpPosition());
    // The hinge's turn is judged against this resting value, so the joint's zero need not match
    // either end of the lever's travel.
    const float rest = arm->jointPosition()[0];

    // Zero degrees is straight up from the pivot, and positive angles lean towards +z. At -40 the
    // point lies about 0.23 above the pivot and 0.19 towards the player; at 40 it is as high but
    // on the far side.
    const auto onArc = [&](float degrees) {
        const float radians = degrees * 3.14159265f / 180.0f;
        return pivot + Vector3(0, 0.3f * std::cos(radians), 0.3f * std::sin(radians));
    };
    GrabAt(onArc(-40.0f));
    ASSERT_TRUE(lever->sceneObject().GetComponent<Grabbable>()->IsGrabbed()) << "the right hand holds the lever";
    for (int i = 1; i <= 90; ++i) {
        // One degree per frame from -40 to 50, which is 10 past the lever's upper end, so the
        // check below shows that the lever stops at its limit and does not follow the hand.
        Move(InputSource::RightHand, ControllerFor(onArc(-40.0f + 90.0f * static_cast<float>(i) / 90.0f)));
        Frame();
    }
    For(0.5f);
    EXPECT_NEAR(lever->CurrentAngle(), 40.0f, 0.5f) << "the hand drove it to its upper end, no further";
    // One radian is about 57 degrees, comfortably inside the 80 degrees between the two ends.
    EXPECT_GT(arm->jointPosition()[0], rest + 1.0f) << "the hinge turned (radians)";
    EXPECT_TRUE(lever->IsInUpPosition());
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 0);

    Close(InputSource::RightHand, false);
    For(1.0f);
    EXPECT_NEAR(lever->PointingAngle(), 40.0f, 3.0f) << "let go past the middle, it springs up and stays";
    // Checked again after the release, since springing to the upper end must not send a second
    // event.
    EXPECT_EQ(up, 1);
}

TEST_F(DoorBellLeverPlayTest, TheChainFloatsUntilTheLastOfTwoPulledLinksIsLetGo) {
    BootInCourtyard();
    WildWeave::ArticulationReachAssistHandler* handler = Only<WildWeave::ArticulationReachAssistHandler>();
    ASSERT_NE(handler, nullptr) << "the courtyard places one chain";
    // Held as an entity because the floating state is read from the chain's root, while the pull
    // marks go on the links.
    const Entity chain = EntityOf(handler->sceneObject());
    Engine::SceneObject* first = Engine::SceneObject::Find("Chain Link 2");
    Engine::SceneObject* second = Engine::SceneObject::Find("Chain Link 4");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(EntityOf(*first).GetRootParent(), chain) << "the links are parts of the chain's entity";
    EXPECT_EQ(handler->PhysicsBodies().size(), 6u) << "the mount and five links";
    ASSERT_NE(handler->ForceMultiplier(), nullptr) << "one multiplier the links share";
    auto* linkBody = second->GetComponent<Engine::ArticulationBody>();
    EXPECT_TRUE(linkBody->useGravity());

    // Reach assist marks the objects it pulls: two links at once, then one let go.
    using Verrin::Entities::Components::ZeroGravityComponent;
    using Verrin::ReachAssist::IsBeingReachAssisted;
    // The marks are added by hand in place of a real pull, which lets the test control exactly
    // which links count as pulled.
    EntityOf(*first).Add(IsBeingReachAssisted{});
    EntityOf(*second).Add(IsBeingReachAssisted{});
    // The frames give the handler time to react to the marks before its effect is read, and the
    // same wait follows each removal.
    Frames(2);
    EXPECT_TRUE(chain.Has<ZeroGravityComponent>());
    // Read on the second link's body; after the first link is let go the same body must still
    // float, and only the last removal may bring its gravity back.
    EXPECT_FALSE(linkBody->useGravity()) << "the whole chain floats";
    EntityOf(*first).Remove<IsBeingReachAssisted>();
    Frames(2);
    EXPECT_TRUE(chain.Has<ZeroGravityComponent>()) << "the other link is still pulled";
    EXPECT_FALSE(linkBody->useGravity());
    EntityOf(*second).Remove<IsBeingReachAssisted>();
    Frames(2);
    EXPECT_FALSE(chain.Has<ZeroGravityComponent>());
    EXPECT_TRUE(linkBody->useGravity()) << "gravity back once the last pull ended";
}

TEST_F(DoorBellLeverPlayTest, TheCourtyardHangsTwoPostersAndACellDoorWithItsSafetyStop) {
    BootInCourtyard();
    const std::vector<WildWeave::ArticulationPoster*> posters = Engine::SceneManager::FindObjectsOfType<WildWeave::ArticulationPoster>();
    ASSERT_EQ(posters.size(), 2u);
    for (WildWeave::ArticulationPoster* poster : posters) {
        EXPECT_FALSE(poster->IsStatic()) << "the headset simulates the paper";
        EXPECT_FALSE(poster->HasRipped()) << "it hangs on its nail";
        // The lower body has to sit at least 0.3 m below the poster's own position, which shows
        // that the paper hangs down and has not folded or fallen level.
        EXPECT_LT(poster->_bottomABody.Get()->transform().position().y, poster->transform().position().y - 0.3f);
    }
    auto* stop = Only<Verrin::WildWeave::TESSERA::Prototypes::DoorCollisionDetection>();
    ASSERT_NE(stop, nullptr);
    EXPECT_NE(stop->_mechanicalCellDoor.Get(), nullptr);
}

TEST_F(DoorBellLeverPlayTest, TheHandTearsAPosterOffTheWallWithOneRip) {
    BootInCourtyard();
    WildWeave::ArticulationPoster* poster = nullptr;
    // There is more than one poster, so it is picked by object name and the order of the search
    // does not matter.
    for (WildWeave::ArticulationPoster* found : Engine::SceneManager::FindObjectsOfType<WildWeave::ArticulationPoster>())
        if (found->sceneObject().name() == "Wanted Poster") poster = found;
    ASSERT_NE(poster, nullptr);
    Engine::ArticulationBody* bottom = poster->_bottomABody.Get();
    ASSERT_NE(bottom, nullptr);
    const Vector3 end = bottom->transform().position();
    // The player's position is set 1.2 m below the paper's free end and 0.9 m out from the wall,
    // which brings that end within the hand's reach.
    StandAt(end + Vector3(0, -1.2f, 0.9f));
    GrabAt(end + Vector3(0, 0, 0.02f));
    ASSERT_TRUE(bottom->sceneObject().GetComponent<Grabbable>()->IsGrabbed()) << "the right hand holds the poster's free end";
    // A sharp pull away from the wall and down breaks the nail.
    bool ripped = false;
    // The full pull is 0.4 m down and 0.6 m out, about 0.72 m in 30 frames or 2.4 cm a frame. It
    // ends early once the rip is heard.
    for (int i = 1; i <= 30 && !ripped; ++i) {
        Move(InputSource::RightHand, ControllerFor(end + Vector3(0, -0.4f, 0.6f) * (static_cast<float>(i) / 30.0f)));
        Frame();
        ripped = PlayingClip("Poster Rip") > 0;
    }
    For(0.5f);
    EXPECT_TRUE(poster->HasRipped()) << "torn off its nail";
    // The sound may start during the pull or only in the half second after it, so either counts.
    EXPECT_TRUE(ripped || PlayingClip("Poster Rip") > 0) << "with the rip sound";
    // The clip may already be over, so zero is accepted here; two sources at once would mean that
    // the rip was played twice.
    EXPECT_LE(PlayingClip("Poster Rip"), 1) << "once";
}

} // namespace DoorBellLeverPlayTests
