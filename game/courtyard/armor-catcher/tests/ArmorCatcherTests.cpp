// The armor catcher's throw maths (the launch angles and the one-in-N flat throw) and, in a small
// scene, a held object caught and thrown: the scale limit, the start-up and after-throw pauses, the
// marks and the event around the throw, and the thrown body's excluded layers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/armor-catcher/ArmorCatcher.h"
#include "game/courtyard/armor-catcher/ArmorCatcherComponents.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/interaction/artificial/ArtificialGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace ArmorCatcherTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using WildWeave::ArmorCatcher;
using State = WildWeave::ArmorCatcher::State;

// What OnThrow recorded. markedThen starts as true, so a later check for false passes only if the
// handler really ran and found the mark gone.
struct ThrowSeen {
    int count = 0;
    bool markedThen = true;
};
// OnThrow is a free function without access to the fixture, so the record lives in a static. It
// outlasts a single test, which is why SetUp resets it.
ThrowSeen& Throws() {
    static ThrowSeen seen;
    return seen;
}
// Runs while the event is being raised, so it sees the entity as it is at that moment and not as
// it is after the whole throw.
void OnThrow(WildWeave::ArmorCatcherThrowEvent&, Entity target, Entity) {
    ++Throws().count;
    Throws().markedThen = target.Has<WildWeave::GrabbedByArmorCatcherComponent>();
}
using ThrowHandler = Engine::Delegate<void(WildWeave::ArmorCatcherThrowEvent&, Entity, Entity)>;

// Builds an armour with a trigger sphere, a hand bone and an effector, and listens for throws.
// Tests then put a held ball inside the sphere and step time forward.
class ArmorCatcherTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        Throws() = {};
        Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::ArmorCatcherThrowEvent>(ThrowHandler::From(&OnThrow));
        Engine::SceneObject* armour = Node("Armour", Vector3(0, 0, 0));
        // The armour stays inactive while its components are added and its fields set. It is
        // switched on last, so the catcher starts with its hand, effector, grab handler and layer
        // mask in place.
        armour->SetActive(false);
        auto* reach = armour->AddComponent<Engine::SphereCollider>();
        // Held places its ball 0.2 m from the centre, well inside this radius.
        reach->SetRadius(1.0f);
        reach->SetIsTrigger(true);
        catcher = armour->AddComponent<ArmorCatcher>();
        Engine::SceneObject* hand = Node("Hand Bone", Vector3(0.3f, 0, 0), armour);
        catcher->_HandBone_R = hand;
        catcher->_HandEffector_R = &Node("Effector", Vector3(0.3f, 0, 0), armour)->transform();
        catcher->_artificialGrabHandler = hand->AddComponent<Verrin::Interaction::Handlers::ArtificialGrabHandler>();
        catcher->_excludeGrabbedObjectLayers = Engine::LayerMask(1 << 5);
        armour->SetActive(true);
    }
    void TearDown() override {
        // The delegate is built again from the same function to name the subscription made in
        // SetUp. It must go, or throws in later tests would still reach it.
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<WildWeave::ArmorCatcherThrowEvent>(ThrowHandler::From(&OnThrow));
        SceneEntityFixture::TearDown();
    }
    // A grabbable ball of `scale` held by someone, at the armour.
    Engine::RigidBody* Held(float scale) {
        Engine::RigidBody* body = Ball("Ball", Vector3(0.2f, 0, 0));
        body->transform().SetLocalScale(Vector3(scale, scale, scale));
        // Without gravity the ball stays within reach during the waits, however long they last.
        body->SetUseGravity(false);
        body->sceneObject().AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        const Entity entity = EntityOf(&body->sceneObject());
        // The size its bounds would give it (the test ball has no renderer).
        entity.AddOverride<Verrin::Entities::Components::ScaleComponent>(
            Engine::Delegate<void(Verrin::Entities::Components::ScaleComponent&)>::FromLambda(
                nullptr, [scale](Verrin::Entities::Components::ScaleComponent& c) { c.Scale = scale; }),
            1);
        // No hand exists in this scene; this component alone makes the ball count as held.
        entity.Add(Verrin::Entities::Components::Interaction::IsGrabbedComponent{});
        return body;
    }
    // Advances in steps of 0.02 s. The margin of 1e-4 absorbs rounding in the sum: 0.1 s gives
    // five steps (t = 0 to 0.08) and not a sixth when t lands just under 0.1.
    static void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) Engine::FrameLoop::Step(0.02f);
    }

    ArmorCatcher* catcher = nullptr;
};

} // namespace

// Feeds each returned angle back into the equations of flight. The two failing cases are out of
// reach: at 5 m/s the longest level throw is 25 / 9.81, about 2.5 m, short of 10, and 2.5 m/s
// straight up climbs 6.25 / 19.62, about 0.32 m, short of 0.4.
TEST(ArmorCatcherThrow, LaunchAnglesReachTheAimPointOrFail) {
    struct Case {
        float x, y, v;
        bool reaches;
    };
    const float g = 9.81f;
    for (const Case c : {Case{4, 0, 10, true}, Case{3, 1, 8, true}, Case{10, 0, 5, false}, Case{0, 0.4f, 2.5f, false}}) {
        SCOPED_TRACE(c.x);
        // Starting from -1 shows that a failed call writes zeros itself and doesn't just leave its
        // outputs untouched.
        float plus = -1, minus = -1;
        EXPECT_EQ(ArmorCatcher::TryGetLaunchAngle(c.x, c.y, c.v, g, plus, minus), c.reaches);
        if (!c.reaches) {
            EXPECT_EQ(plus, 0.0f);
            EXPECT_EQ(minus, 0.0f);
            continue;
        }
        // For x = 4, y = 0 and v = 10, sin(2a) is 0.3924, which gives about 78.4 and 11.6 degrees.
        // Both land on the same point.
        EXPECT_GT(plus, minus) << "the lobbed angle is the higher";
        for (const float angle : {plus, minus}) {
            // Where the projectile is when it has travelled x: at height y.
            const float t = c.x / (c.v * std::cos(angle));
            EXPECT_NEAR(c.v * std::sin(angle) * t - 0.5f * g * t * t, c.y, 1e-3f);
        }
    }
}

TEST(ArmorCatcherThrow, OneThrowInNUsesTheFlatAngle) {
    // The draw 0 is the flat throw and the draws 1 to n - 1 are lobbed, so with n = 5 one draw in
    // five is flat.
    EXPECT_FALSE(ArmorCatcher::ThrowsLobbed(0, 5));
    for (int r = 1; r < 5; ++r) EXPECT_TRUE(ArmorCatcher::ThrowsLobbed(r, 5));
    EXPECT_FALSE(ArmorCatcher::ThrowsLobbed(0, 1)) << "one in one: always flat";
    // The draws the catcher makes reach 0 as well as the others.
    Engine::Random::InitState(3);
    std::set<bool> lobbed;
    // The set ends with two members only if both outcomes came up. The fixed seed makes the 200
    // draws the same in each run.
    for (int i = 0; i < 200; ++i) lobbed.insert(ArmorCatcher::ThrowsLobbed(Engine::Random::Range(0, 5), 5));
    EXPECT_EQ(lobbed.size(), 2u);
}

TEST_F(ArmorCatcherTest, AHeldObjectIsCaughtAfterTheStartUpPauseAndThrownWithTheMarksAndLayersAroundTheThrow) {
    Engine::RigidBody* large = Held(0.8f);
    // This wait also outlasts the start-up pause, so staying Idle here can be put down to the
    // scale. It is also why the next ball is caught within two steps.
    Seconds(2.5f);
    EXPECT_EQ(catcher->_CurrentState, State::Idle) << "scale 0.8 is never caught";
    // Taken out of the scene so that the smaller ball is the only candidate.
    large->sceneObject().SetActive(false);
    Steps(2);

    // With 0.8 refused and 0.7 taken, the pair brackets the scale limit.
    Engine::RigidBody* ball = Held(0.7f);
    const Entity entity = EntityOf(&ball->sceneObject());
    Steps(2);
    ASSERT_EQ(catcher->_CurrentState, State::Grabbing);
    Seconds(0.1f);
    EXPECT_TRUE(entity.Has<WildWeave::GrabbedByArmorCatcherComponent>()) << "taken into the armour's hand";
    EXPECT_EQ(catcher->_CurrentState, State::GettingReady);
    Seconds(0.8f);
    EXPECT_EQ(Throws().count, 1);
    EXPECT_FALSE(Throws().markedThen) << "the mark is gone before the throw";
    EXPECT_FALSE(entity.Has<WildWeave::GrabbedByArmorCatcherComponent>());
    EXPECT_EQ(catcher->_CurrentState, State::ThrowEnd);
    // No player to aim at: no angle reaches 0.4 m up at the least speed, so it is flung 4 m up instead.
    EXPECT_GT(ball->velocity().y, 3.0f);
    // Equality, and not a test of one bit, shows that the ball had no excluded layers of its own
    // before the throw.
    EXPECT_EQ(ball->excludeLayers(), 1 << 5);
    Seconds(0.6f);
    EXPECT_EQ(ball->excludeLayers(), 0) << "collides as before";
    Seconds(0.6f);
    EXPECT_EQ(catcher->_CurrentState, State::Idle);
    // Held again at once: the pause after a throw keeps it.
    Engine::Vector3 back(0.2f, 0, 0);
    // The ball is in flight by now. Unless it is put back and stopped it would be out of reach,
    // and Idle would prove nothing about the pause.
    ball->SetPosition(back);
    ball->SetVelocity(Vector3::zero());
    // _delayForThrowingAgain keeps its default in this test, so shortening that default can make
    // this wait too long.
    Seconds(1.5f);
    EXPECT_EQ(catcher->_CurrentState, State::Idle);
    EXPECT_EQ(Throws().count, 1);
}

TEST_F(ArmorCatcherTest, BoltHitsClankWithTheClipsInTurn) {
    Engine::SceneObject& armour = catcher->sceneObject();
    // Bolts need something solid to strike, since the reach sphere is a trigger. The front face of
    // this box lies at z = 0.25.
    armour.AddComponent<Engine::BoxCollider>()->SetSize(Vector3(0.5f, 2.0f, 0.5f));
    catcher->_REF_AudioSource = armour.AddComponent<Engine::AudioSource>();
    for (const char* name : {"Clank 0", "Clank 1", "Clank 2"})
        catcher->_AUDIO_Clips.emplace_back(Engine::AudioClip::Create(name, 100, 1, 1000));
    Engine::RigidBody* bolt = Ball("Bolt", Vector3(0, 0, 3));
    bolt->transform().SetLocalScale(Vector3(0.2f, 0.2f, 0.2f));
    bolt->SetUseGravity(false);
    const Entity boltEntity = EntityOf(&bolt->sceneObject());
    // A plain ball first: no clank.
    std::vector<int> after;
    for (int hit = 0; hit < 5; ++hit) {
        // The first hit is made without the component as a control. Once added it stays on, so
        // hits 1 to 4 count as bolts.
        if (hit == 1) boltEntity.Add(WildWeave::CrossbowBoltComponent{});
        // Body and transform are both moved, so neither keeps the place where the last hit ended.
        bolt->SetPosition(Vector3(0, 0, 1.5f));
        bolt->transform().SetPosition(Vector3(0, 0, 1.5f));
        bolt->SetVelocity(Vector3(0, 0, -10));
        // From z = 1.5 at 10 m/s the face is reached in at most 0.125 s, so 0.3 s leaves room for
        // the contact to be handled.
        Seconds(0.3f);
        // Read after the hit, the index is that of the clip to play next: it reads 1 once clip 0
        // has sounded, and wraps to 0 after clip 2.
        after.push_back(catcher->audioIndex());
    }
    EXPECT_EQ(after, (std::vector<int>{0, 1, 2, 0, 1})) << "four bolt hits play clips 0, 1, 2, 0";
}

} // namespace ArmorCatcherTests
