// The skull's cross-eye reflex through real contacts of its body with a wall: the interaction window,
// the speed threshold, the cooldown, the remark waiting for the skull to be held and said after its
// delay, the eye turned and released, and knocks that set the eyes right again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/entities/AudioClipComponents.h"
#include "game/skull/BonewickCrossEyeAfterHit.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using WildWeave::IsBeingInteractedWithComponent;

// The names of the clips spawned as spoken by the skull, in order.
std::vector<std::string>& Remarks() {
    // Static because OnSpawned is a free function that cannot reach the fixture; it outlives each
    // test, so SetUp clears it.
    static std::vector<std::string> remarks;
    return remarks;
}
void OnSpawned(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target, Entity) {
    WildWeave::AudioClipComponent clip;
    // Spawned entities that are not spoken or carry no clip are passed over, so other spawns are
    // not counted as remarks.
    if (target.Has<WildWeave::SpokenByComponent>() && target.TryGet(clip) && clip.AudioClip.Get() != nullptr)
        Remarks().push_back(clip.AudioClip.Get()->name());
}
using SpawnedHandler = Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>;

// Fixture with a weightless skull beside a wall, so that it moves only when a test knocks it. The
// skull is built inactive and activated once its eyes, ranges and clips are set.
class CrossEyeTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Remarks().clear();
        Verrin::Entities::Events::EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnedHandler::From(&OnSpawned));
        // The fixed seed repeats the same draws on each run, which keeps the tests that depend on
        // chance stable.
        Engine::Random::InitState(7);
        Box("Wall", {0.3f, 0.0f, 0.0f}, {0.2f, 4.0f, 4.0f});
        skull = Node("Bonewick");
        skull->SetActive(false);
        skull->AddComponent<Engine::SphereCollider>()->SetRadius(0.12f);
        body = skull->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        entity = EntityOf(skull);
        left = &Node("Left Eye", {-0.03f, 0.0f, 0.09f}, skull)->transform();
        right = &Node("Right Eye", {0.03f, 0.0f, 0.09f}, skull)->transform();
        // The right eye starts turned by 10 degrees, so a turn about its own start can be told
        // from one about no rotation.
        right->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 10.0f, 0.0f}));
        crossEye = skull->AddComponent<WildWeave::BonewickCrossEyeAfterHit>();
        // Speeds from 1 to 3 map to chances from 0.5 to 1: a knock at 5 is certain to turn an eye,
        // and one at 0.9 is below the range.
        crossEye->_velocityToChanceOfOccuringRemap = {{1.0f, 3.0f}, {0.5f, 1.0f}};
        // Equal ends fix the turn at 3 s, so a wait of 3.5 s is sure to see the eye released.
        crossEye->_durationRange = {3.0f, 3.0f};
        crossEye->_angleRange = {20.0f, 30.0f};
        crossEye->_leftEye = left;
        crossEye->_rightEye = right;
        crossEye->_initialReaction = Clip("initial");
        crossEye->_againReaction = Clip("again");
        crossEye->_fixedReaction = Clip("fixed");
        skull->SetActive(true);
    }
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnedHandler::From(&OnSpawned));
        SceneEntityFixture::TearDown();
    }

    static Engine::Handle<Verrin::Audio::AudioAsset> Clip(const std::string& name) {
        return Engine::Handle<Verrin::Audio::AudioAsset>(Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(name, 1000, 1, 1000)));
    }
    // Adding 0.5 rounds to the nearest step instead of cutting off: with a step of 0.02 s, 0.3 s
    // is 15 steps even if the division gives 14.99.
    static void Seconds(float seconds) { Steps(static_cast<int>(seconds / Engine::Time::fixedDeltaTime() + 0.5f)); }
    // The skull flies into the wall at `speed` (contact within a step or two), and is put back at rest.
    void Knock(float speed) {
        // Starts just short of the wall, so that even the slow knock at 0.9 makes contact within
        // the two steps.
        body->SetPosition({0.05f, 0.0f, 0.0f});
        body->SetVelocity({speed, 0.0f, 0.0f});
        Steps(2);
        // Stopped and moved well away from the wall, so that the skull cannot touch it again
        // during a later wait.
        body->SetVelocity(Engine::Vector3::zero());
        body->SetPosition({-1.0f, 0.0f, 0.0f});
        Steps(1);
    }
    void Held(bool held) {
        // Held sets two things: the interaction opens the window in which a knock counts, and the
        // grab lets a queued remark be said. Tests that need only one of them add it by itself.
        if (held) {
            entity.AddOrReplace(IsBeingInteractedWithComponent{});
            entity.AddOrReplace(IsGrabbedComponent{});
        } else {
            entity.Remove<IsGrabbedComponent>();
            entity.Remove<IsBeingInteractedWithComponent>();
        }
    }

    Engine::SceneObject* skull = nullptr;
    Engine::RigidBody* body = nullptr;
    Entity entity;
    Engine::Transform* left = nullptr;
    Engine::Transform* right = nullptr;
    WildWeave::BonewickCrossEyeAfterHit* crossEye = nullptr;
};

// Each case: when the player last had the skull (seconds before the knock, or never), and whether the
// knock (at a speed whose chance is 1) turns an eye.
TEST_F(CrossEyeTest, OnlyAKnockInsideTheInteractionWindowTurnsAnEye) {
    struct Case {
        const char* name;
        bool everHeld;
        float secondsSinceLetGo;
        bool turns;
    };
    // A negative time means the skull is still held when the knock comes. The cases at 3 s and 5 s
    // lie on either side of the window's end.
    for (const Case& c : {Case{"never held", false, 0.0f, false}, Case{"held now", true, -1.0f, true},
                          Case{"let go 3 s ago", true, 3.0f, true}, Case{"let go 5 s ago", true, 5.0f, false}}) {
        SCOPED_TRACE(c.name);
        skull->SetActive(false);
        // The timestamp tells when the last interaction ended; it is removed while the skull is
        // inactive, so that a case does not inherit the hold of the one before.
        entity.Remove<WildWeave::EntityComponentRemoveMonitor<IsBeingInteractedWithComponent>::LastTimestamp>();
        skull->SetActive(true);
        if (c.everHeld) Held(true);
        if (c.secondsSinceLetGo >= 0.0f) {
            Held(false);
            Seconds(c.secondsSinceLetGo);
        }
        Knock(5.0f);
        EXPECT_EQ(crossEye->isActive(), c.turns);
        EXPECT_EQ(crossEye->impactCooldown() > 0.0f, c.turns) << "an ignored knock leaves the cooldown alone";
        Held(false);
        Seconds(4.0f); // the eye is released, the cooldown over
        ASSERT_FALSE(crossEye->isActive());
    }
}

TEST_F(CrossEyeTest, AKnockNotFasterThanTheThresholdChangesNothing_ASecondKnockWithinASecondIsIgnored) {
    Held(true);
    Knock(0.9f);
    EXPECT_FALSE(crossEye->isActive());
    EXPECT_FLOAT_EQ(crossEye->impactCooldown(), 0.0f);

    Knock(5.0f);
    ASSERT_TRUE(crossEye->isActive());
    Engine::Transform* first = crossEye->eye();
    const float remaining = crossEye->durationRemaining();
    // Still inside the one-second cooldown, with the turn of 3 s far from over.
    Seconds(0.4f);
    Knock(5.0f);
    EXPECT_EQ(crossEye->eye(), first);
    // A new draw would have put the duration back to 3 s, so the time that has run off shows that
    // the old one was kept.
    EXPECT_LT(crossEye->durationRemaining(), remaining - 0.3f) << "the second knock drew no new duration";
    // One second less the 0.4 s waited and the steps of the knock is below 0.6; a restart would
    // have put it back near 1.
    EXPECT_LT(crossEye->impactCooldown(), 0.6f) << "and did not restart the cooldown";
}

TEST_F(CrossEyeTest, TheRemarkWaitsUntilTheSkullIsHeldAndIsSaidAfterItsDelay_AReleasedEyeDropsIt) {
    Held(true);
    Held(false); // let go just now: inside the window, but not held
    Knock(5.0f);
    ASSERT_TRUE(crossEye->isActive());
    EXPECT_EQ(crossEye->queuedReaction(), crossEye->_initialReaction.Get());
    Seconds(1.0f);
    EXPECT_TRUE(Remarks().empty()) << "not held: the remark waits";

    // Only the grab is added, which shows that the queued remark waits for it and not for the
    // interaction.
    entity.AddOrReplace(IsGrabbedComponent{});
    Steps(1);
    EXPECT_FALSE(crossEye->hasQueuedReaction()) << "taken off the queue";
    EXPECT_TRUE(Remarks().empty()) << "but said only after the delay";
    // The flag goes up when the remark is said, not when it leaves the queue.
    EXPECT_FALSE(crossEye->hasPlayedInitialReaction());
    Seconds(0.25f);
    EXPECT_EQ(Remarks(), std::vector<std::string>{"initial"});
    EXPECT_TRUE(crossEye->hasPlayedInitialReaction());

    // A knock while not held queues a remark that the end of the turn drops.
    entity.Remove<IsGrabbedComponent>();
    // The interaction without the grab lets the knock count while its remark has to stay queued.
    entity.AddOrReplace(IsBeingInteractedWithComponent{});
    // The first remark has been said, so a knock could set the eyes right instead of turning one
    // again; a chance of 0 rules that out.
    crossEye->_chanceOfResetting = 0.0f;
    Knock(5.0f);
    EXPECT_EQ(crossEye->queuedReaction(), crossEye->_againReaction.Get()) << "turned again after the first remark";
    Seconds(3.5f);
    EXPECT_FALSE(crossEye->isActive());
    EXPECT_FALSE(crossEye->hasQueuedReaction());
    // Grabbed again after the turn has ended: the count must stay at 1, so the dropped remark is
    // not said late.
    entity.AddOrReplace(IsGrabbedComponent{});
    Seconds(0.5f);
    EXPECT_EQ(Remarks().size(), 1u);
}

TEST_F(CrossEyeTest, TheTurnedEyeBlendsTowardItsTurnAboutItsOwnStartAndIsLeftWhereItIsWhenReleased) {
    Held(true);
    // The eye is drawn at random, so knocks repeat until the right one is chosen, each after the
    // last turn has run out. If both eyes are equally likely, 20 misses in a row happen about once
    // in a million, and the assert below would show it.
    for (int attempt = 0; attempt < 20 && crossEye->eye() != right; ++attempt) {
        Seconds(3.5f);
        Knock(5.0f);
    }
    ASSERT_EQ(crossEye->eye(), right);
    const Engine::Quaternion start = Engine::Quaternion::Euler({0.0f, 10.0f, 0.0f});
    const float turn = Engine::Quaternion::Angle(start, crossEye->randomRotation());
    // The angle is drawn from 20 to 30 degrees; the extra 0.1 on each side allows for rounding.
    EXPECT_GE(turn, 19.9f);
    EXPECT_LE(turn, 30.1f);
    // Multiplying by the inverse of the start leaves only the turn, whose axis can then be read;
    // otherwise the 10 degrees the eye began with would be mixed in.
    Engine::Vector3 axis;
    float angle = 0.0f;
    (crossEye->randomRotation() * Engine::Quaternion::Inverse(start)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(axis.z, 0.0f, 1e-3f) << "turned about an axis of the eye's XY plane";
    const Engine::Quaternion leftBefore = left->localRotation();
    Steps(3);
    EXPECT_LT(Engine::Quaternion::Angle(right->localRotation(), crossEye->randomRotation()), 0.1f);
    EXPECT_EQ(left->localRotation(), leftBefore) << "the other eye stays";
    // Taken while the eye is still turned, to show below that the release does not move it back.
    const Engine::Quaternion turned = right->localRotation();
    Seconds(3.5f);
    EXPECT_FALSE(crossEye->isActive());
    EXPECT_EQ(right->localRotation(), turned) << "released, the eye is left to the other animation";
}

TEST_F(CrossEyeTest, AboutThreeInTenKnocksOfATurnedSkullWhoseRemarkWasSaidSetTheEyesRight) {
    Held(true);
    // Turns of 100 s do not run out between knocks, so an eye found released after a knock was set
    // right by it.
    crossEye->_durationRange = {100.0f, 100.0f};
    int knocks = 0, resets = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // The first trial, and each one after a reset, needs a fresh turn; the wait lets the
        // cooldown of the last knock pass first.
        if (!crossEye->isActive()) {
            Seconds(1.0f);
            Knock(5.0f);
            ASSERT_TRUE(crossEye->isActive());
        }
        Seconds(1.05f); // the remark is said; the cooldown is over
        ASSERT_TRUE(crossEye->hasPlayedInitialReaction());
        // The eye is turned and the first remark said, so this knock may either set the eyes right
        // or leave the skull cross-eyed.
        Knock(5.0f);
        ++knocks;
        if (!crossEye->isActive()) {
            ++resets;
            // A reset also clears this flag, so the next turn begins with the initial remark
            // again.
            EXPECT_FALSE(crossEye->hasPlayedInitialReaction());
            Seconds(0.3f);
            ASSERT_FALSE(Remarks().empty());
            EXPECT_EQ(Remarks().back(), "fixed");
        }
    }
    // Each trial counts one knock, so of 300 about 90 should reset and the limits are 60 and 120.
    // The standard deviation is about 8, which puts both limits nearly four deviations away.
    EXPECT_GT(resets, knocks * 2 / 10);
    EXPECT_LT(resets, knocks * 4 / 10);
}

} // namespace
