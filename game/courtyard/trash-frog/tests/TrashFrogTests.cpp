// The trash frog in a small scene: what it captures, the pull that times out into a spit, the swallow,
// munch and burp with the bottom dissolving what lies there, the bottom letting go of what leaves it,
// and the lid taking each marked object once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/trash-frog/DissolveTriggerTrashFrog.h"
#include "game/courtyard/trash-frog/TrashFrog.h"
#include "game/courtyard/trash-frog/TrashFrogDumpThroughLid.h"
#include "game/courtyard/trash-frog/TrashFrogEvents.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace TrashFrogTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using WildWeave::TrashFrog;
using State = WildWeave::TrashFrog::TrashFrogState;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;

// Every frog event raised, by kind, in order.
std::vector<int>& Heard() {
    // Static because the handlers are plain functions with no fixture to write to. The list
    // therefore outlives each test, and SetUp has to clear it.
    static std::vector<int> heard;
    return heard;
}
// Target and source are dropped, so a count covers every object in the scene, not one in
// particular.
template <class TEvent, int Kind>
void Hear(TEvent&, Entity, Entity) { Heard().push_back(Kind); }
template <class TEvent, int Kind>
using Handler = Engine::Delegate<void(TEvent&, Entity, Entity)>;
enum Kind { Inhale = 1, Munching, MunchingFinished, SpitOut, AtBottom, DumpedOut };

template <class TEvent, int K>
void Listen(bool on) {
    // Built from the same function address on both calls, so that unsubscribing names the handler
    // that was subscribed.
    const auto handler = Handler<TEvent, K>::From(&Hear<TEvent, K>);
    if (on) Verrin::Entities::Events::EntityEvents::SubscribeTo<TEvent>(handler);
    else Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<TEvent>(handler);
}
void ListenAll(bool on) {
    Listen<WildWeave::TrashFrogInhaleEvent, Inhale>(on);
    Listen<WildWeave::TrashFrogMunchingEvent, Munching>(on);
    Listen<WildWeave::TrashFrogMunchingFinishedEvent, MunchingFinished>(on);
    Listen<WildWeave::TrashFrogSpitOutEvent, SpitOut>(on);
    Listen<WildWeave::TrashFrogAtBottomEvent, AtBottom>(on);
    Listen<WildWeave::TrashFrogDumpedOutEvent, DumpedOut>(on);
}

// A frog at (0, 0, 10) with a capture sphere of radius 1, and a unit cube three below it that
// serves as both swallow zone and dissolving bottom. The sphere ends at y = -1 and the cube begins
// at y = -2.5, so a test chooses by position alone whether an object is captured or lies at the
// bottom.
class TrashFrogTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        Heard().clear();
        ListenAll(true);
        root = Node("Trash Frog", Vector3(0, 0, 10));
        // Kept inactive while components are added and wired, so the frog does not start with its
        // fields half filled; it is switched on once everything is in place.
        root->SetActive(false);
        frogEntity = EntityOf(root);
        auto* capture = root->AddComponent<Engine::SphereCollider>();
        capture->SetRadius(1.0f);
        capture->SetIsTrigger(true);
        frog = root->AddComponent<TrashFrog>();
        // All platform bits are set, so the limit of 1.0 applies whatever platform the tests run
        // on. Without a matching entry the limit would be 0 and nothing would be captured.
        frog->_platformSpecificMaxScale = {{PlatformMask{PlatformMask::IncludeExclude::Include, ~static_cast<Platform>(0)}, 1.0f}};
        // Without pull an object stays where Put left it, so each test decides whether it is
        // swallowed or times out.
        frog->_inhaleForce = 0.0f;
        frog->_mouthPoint = &Node("Mouth", Vector3(0, 0, 10), root)->transform();
        frog->_suctionTarget = &Node("Suction", Vector3(0, 0, 9.8f), root)->transform();
        Engine::SceneObject* zone = Node("Swallow Zone", Vector3(0, -3, 10), root);
        auto* zoneBox = zone->AddComponent<Engine::BoxCollider>();
        zoneBox->SetSize(Vector3(1, 1, 1));
        zoneBox->SetIsTrigger(true);
        frog->_inhaleTrigger = Engine::Handle<Engine::Collider>(zoneBox);
        Engine::SceneObject* bottom = Node("Bottom", Vector3(0, -3, 10), root);
        auto* bottomBox = bottom->AddComponent<Engine::BoxCollider>();
        bottomBox->SetSize(Vector3(1, 1, 1));
        bottomBox->SetIsTrigger(true);
        dissolve = bottom->AddComponent<WildWeave::DissolveTriggerTrashFrog>();
        root->SetActive(true);
        Steps(1);
    }
    void TearDown() override {
        // Unsubscribed before the scene goes down, so nothing raised during the teardown is
        // recorded.
        ListenAll(false);
        SceneEntityFixture::TearDown();
    }
    // A grabbable ball of `scale` far from the frog, without gravity.
    Engine::RigidBody* Object(const std::string& name, float scale = 0.5f) {
        Engine::RigidBody* body = Ball(name, Vector3(20, 0, 0));
        body->transform().SetLocalScale(Vector3(scale, scale, scale));
        // The timed tests run for seconds; under gravity a ball would drop out of the place it was
        // put.
        body->SetUseGravity(false);
        body->sceneObject().AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        SizeAs(EntityOf(&body->sceneObject()), scale);
        return body;
    }
    // The entity's size as its bounds would give it (these test balls have no renderers).
    static void SizeAs(Entity entity, float scale) {
        // The lambda captures the scale by value because it is called after this function has
        // returned.
        entity.AddOverride<Verrin::Entities::Components::ScaleComponent>(
            Engine::Delegate<void(Verrin::Entities::Components::ScaleComponent&)>::FromLambda(
                nullptr, [scale](Verrin::Entities::Components::ScaleComponent& c) { c.Scale = scale; }),
            1);
    }
    // Moves body and transform together, so physics and scene code see the same place at once. The
    // velocity is left as it was.
    static void Put(Engine::RigidBody* body, Vector3 at) {
        body->SetPosition(at);
        body->transform().SetPosition(at);
    }
    // Runs fixed steps of 0.02, so 0.2 seconds are ten steps. The small margin absorbs rounding in
    // the summed time, which could otherwise add an eleventh step.
    static void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) Engine::FrameLoop::Step(0.02f);
    }
    static int Count(int kind) { return static_cast<int>(std::count(Heard().begin(), Heard().end(), kind)); }

    Engine::SceneObject* root = nullptr;
    Entity frogEntity;
    TrashFrog* frog = nullptr;
    WildWeave::DissolveTriggerTrashFrog* dissolve = nullptr;
};

} // namespace

TEST(TrashFrogRules, OpeningAngleAndLargestScaleByPlatform) {
    // 0.5 * 20 = 10 degrees. The next two leave the range: 3 is clamped to 1 and gives 20, -1 is
    // clamped to 0 and gives 0.
    EXPECT_FLOAT_EQ(TrashFrog::Openness(0.5f, 20.0f, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(TrashFrog::Openness(3.0f, 20.0f, 1.0f), 20.0f);
    EXPECT_FLOAT_EQ(TrashFrog::Openness(-1.0f, 20.0f, 1.0f), 0.0f);
    using E = PlatformMask::IncludeExclude;
    const std::vector<TrashFrog::PlatformSpecificMaxScale> entries = {
        {PlatformMask{E::Include, Platform::Quest2}, 0.8f}, {PlatformMask{E::Include, Platform::Quest2}, 0.6f},
        {PlatformMask{E::Include, Platform::PCVR}, 1.2f}};
    EXPECT_FLOAT_EQ(TrashFrog::MaxScaleFor(entries, Platform::Quest2), 0.6f) << "the last match wins";
    // SteamVR has no entry of its own; the PCVR entry covers it, so matching goes by mask and not
    // by equality.
    EXPECT_FLOAT_EQ(TrashFrog::MaxScaleFor(entries, Platform::SteamVR), 1.2f);
    EXPECT_FLOAT_EQ(TrashFrog::MaxScaleFor(entries, Platform::PSVR2), 0.0f) << "no match: nothing is captured";
    // The reference is a triangle wave of period 2: phase 0.5 gives 0.5, phase 1 gives the peak 1,
    // phase 1.5 is back at 0.5, and 3.25 gives |0.25 - 1| = 0.75.
    for (const float phase : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 3.25f})
        EXPECT_NEAR(TrashFrog::PingPong(phase), std::abs(std::fmod(phase + 1.0f, 2.0f) - 1.0f), 1e-5f) << phase;
}

// The limit is inclusive: with a largest scale of 1.0, an object of 1.01 is ignored and one of
// exactly 1.0 is taken.
TEST_F(TrashFrogTest, AnObjectOfTheLargestScaleIsCapturedAndALargerOneIgnored) {
    Engine::RigidBody* large = Object("Large", 1.01f);
    Put(large, Vector3(0, 0, 10));
    Steps(2);
    EXPECT_EQ(frog->frogState(), State::Idle);

    Put(large, Vector3(20, 0, 0));
    Steps(2);
    Engine::RigidBody* fits = Object("Fits", 1.0f);
    const Entity fitsEntity = EntityOf(&fits->sceneObject());
    // Added beforehand so that its removal by the capture can be seen.
    fitsEntity.Add(Verrin::Entities::Components::MakeFloatableComponent{});
    Put(fits, Vector3(0, 0, 10));
    Steps(2);
    EXPECT_EQ(frog->frogState(), State::Inhaling);
    EXPECT_EQ(frog->inhalingEntity(), fitsEntity);
    // Scale 1.0 times the default maximum rotation of 20 degrees.
    EXPECT_FLOAT_EQ(frog->currentOpenness(), 20.0f);
    EXPECT_FALSE(fitsEntity.Has<Verrin::Entities::Components::MakeFloatableComponent>()) << "it stops floating";
    EXPECT_EQ(Count(Inhale), 1);

    // A second object while the first is pulled is ignored.
    Engine::RigidBody* second = Object("Second", 0.5f);
    // 0.3 beside the centre is well inside the capture sphere, so the object does enter the
    // trigger and is turned down only because the frog is busy.
    Put(second, Vector3(0.3f, 0, 10));
    Steps(2);
    EXPECT_EQ(frog->inhalingEntity(), fitsEntity);
}

TEST_F(TrashFrogTest, AnObjectThatNeverReachesTheSwallowZoneIsSpatOutAfterTwoSecondsAndTheFrogRestsASecondLater) {
    Engine::RigidBody* ball = Object("Ball");
    Put(ball, Vector3(0, 0, 10));
    Steps(1);
    ASSERT_EQ(frog->frogState(), State::Inhaling);
    // 1.9 seconds stay just under the default _maxInhalingTime of 2; the further 0.2 below cross
    // it.
    Seconds(1.9f);
    EXPECT_EQ(Count(SpitOut), 0);
    Seconds(0.2f);
    EXPECT_EQ(Count(SpitOut), 1);
    EXPECT_EQ(frog->frogState(), State::Spit);
    EXPECT_GT(ball->velocity().magnitude(), 1.0f) << "pushed out of the mouth";
    // The default pause between states is 1 second, so 1.1 is enough to reach rest.
    Seconds(1.1f);
    EXPECT_EQ(frog->frogState(), State::Idle);
}

TEST_F(TrashFrogTest, ASwallowedObjectIsMunchedDissolvedAtTheBottomAndTheFrogBurpsBackToRest) {
    Engine::RigidBody* ball = Object("Ball");
    const Entity ballEntity = EntityOf(&ball->sceneObject());
    // The ball has to enter the capture sphere first; put straight into the zone, it would never
    // become the frog's object.
    Put(ball, Vector3(0, 0, 10));
    Steps(1);
    ASSERT_EQ(frog->frogState(), State::Inhaling);
    // Into the swallow zone, which the dissolving bottom shares here.
    Put(ball, Vector3(0, -3, 10));
    Steps(2);
    EXPECT_TRUE(ball->isKinematic()) << "the bottom holds it";
    EXPECT_EQ(Count(AtBottom), 1);
    // The swallow delay of 0.5 and the pause of 1.0 end at 1.5 seconds, so munching has just
    // begun.
    Seconds(1.6f);
    EXPECT_EQ(frog->frogState(), State::Munching) << "after the swallow delay and the pause";
    EXPECT_EQ(Count(Munching), 1);
    Seconds(1.1f);
    EXPECT_TRUE(ballEntity.IsDestroyed()) << "dissolved at the bottom";
    EXPECT_TRUE(dissolve->dissolveObjectsList().empty());
    // About 7.7 seconds after the move into the zone. Munching began near 1.5 and lasts 5, so it
    // ended near 6.5 although its object was gone long before.
    Seconds(5.0f);
    EXPECT_EQ(Count(MunchingFinished), 0) << "the object is gone, so nothing is raised on it";
    EXPECT_EQ(frog->frogState(), State::Burp);
    Seconds(3.1f);
    EXPECT_EQ(frog->frogState(), State::Idle);
}

TEST_F(TrashFrogTest, TheBottomListsAnObjectOnceGivesBackItsKinematicStateAndSkipsDestroyedOnes) {
    Engine::RigidBody* ball = Object("Ball");
    // A second collider of the same object.
    Engine::SceneObject* part = Node("Part", Vector3(20, 0, 0), &ball->sceneObject());
    // As a child it moves with the ball, so one object enters and leaves the bottom with two
    // colliders. The list and the announcement still have to count it once.
    part->AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
    Put(ball, Vector3(0, -3, 10));
    Steps(2);
    ASSERT_EQ(dissolve->dissolveObjectsList().size(), 1u);
    EXPECT_TRUE(ball->isKinematic());
    EXPECT_EQ(Count(AtBottom), 1);
    Put(ball, Vector3(20, 0, 0));
    Steps(2);
    EXPECT_TRUE(dissolve->dissolveObjectsList().empty());
    EXPECT_FALSE(ball->isKinematic()) << "let go as it was";

    // One listed object destroyed before the munching: the other still dissolves.
    Engine::RigidBody* doomed = Object("Doomed");
    Engine::RigidBody* kept = Object("Kept");
    Put(doomed, Vector3(0, -3, 10));
    // 0.2 to the side keeps both balls inside the unit cube, which reaches 0.5 from its centre.
    Put(kept, Vector3(0.2f, -3, 10));
    Steps(2);
    ASSERT_EQ(dissolve->dissolveObjectsList().size(), 2u);
    const Entity doomedEntity = EntityOf(&doomed->sceneObject());
    const Entity keptEntity = EntityOf(&kept->sceneObject());
    doomedEntity.Destroy();
    Steps(1);
    // Raised by hand, so the bottom is tried without the frog's own states: neither ball ever
    // touched the capture sphere.
    keptEntity.Event(WildWeave::TrashFrogMunchingEvent{}).From(frogEntity).Invoke();
    // No step has run since the event, so the list is emptied while the event is being handled,
    // not when the dissolving ends.
    EXPECT_TRUE(dissolve->dissolveObjectsList().empty());
    Seconds(0.5f);
    EXPECT_LT(kept->transform().localScale().x, 0.5f) << "shrinking";
    Seconds(0.6f);
    EXPECT_TRUE(keptEntity.IsDestroyed());
}

TEST_F(TrashFrogTest, TheLidTakesEachMarkedObjectOnceAndLetsThemOutWhenItOpens) {
    Engine::SceneObject* lidObject = Node("Lid Trigger", Vector3(5, -3, 10), root);
    auto* lidBox = lidObject->AddComponent<Engine::BoxCollider>();
    lidBox->SetSize(Vector3(1, 1, 1));
    lidBox->SetIsTrigger(true);
    auto* lid = lidObject->AddComponent<WildWeave::TrashFrogDumpThroughLid>();
    // Set before the first step because the lid's Start reads the resting rotation from this
    // transform.
    lid->_lid = &Node("Lid", Vector3(5, -3.5f, 10), root)->transform();
    // Equal ends turn the random wait into exactly one second.
    lid->_delayUntilLidOpens = {1.0f, 1.0f};
    Steps(1);

    Engine::RigidBody* unmarked = Object("Unmarked");
    Engine::RigidBody* marked = Object("Marked");
    const Entity markedEntity = EntityOf(&marked->sceneObject());
    // Marked before it is moved, since the mark is checked only on entering the trigger.
    markedEntity.Add(WildWeave::DumpThroughTrashfrogLidComponent{});
    Put(unmarked, Vector3(5, -3, 10));
    Put(marked, Vector3(5.2f, -3, 10));
    Steps(2);
    ASSERT_EQ(lid->entitiesToDump().size(), 1u);
    EXPECT_TRUE(markedEntity.Has<Verrin::Entities::Components::KinematicComponent>());
    // The flag already covers the wait before the opening, while the lid is still shut.
    EXPECT_TRUE(lid->isAnimatingLid());
    // Out and back in while listed: still once.
    Put(marked, Vector3(20, 0, 0));
    // The lid has no handler for leaving, so the entry stays and the return is recognised as a
    // duplicate.
    Steps(2);
    Put(marked, Vector3(5.2f, -3, 10));
    Steps(2);
    EXPECT_EQ(lid->entitiesToDump().size(), 1u);
    EXPECT_EQ(Count(AtBottom), 1);

    Seconds(1.1f);
    EXPECT_EQ(Count(DumpedOut), 1);
    EXPECT_FALSE(markedEntity.Has<Verrin::Entities::Components::KinematicComponent>()) << "let go";
    // Closing begins one second after the release, and the list and flag are cleared a frame
    // later: a little over 2 seconds after the first entry, within the 2.3 run here.
    Seconds(1.2f);
    EXPECT_FALSE(lid->isAnimatingLid());
    EXPECT_TRUE(lid->entitiesToDump().empty());
}

} // namespace TrashFrogTests
