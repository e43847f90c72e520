// The skull's shake on a speaking skull held by a scripted hand: on the flat screen through its "Shake"
// interaction (the complaint, pauses that keep or end the shake, the key coughed up once and the clue
// moved on, nothing outside the shake step); on the headset the held body's swings as the detector
// measures them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/input/XRManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "game/scavenger/ScavengerManager.h"
#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "game/skull/shake/BonewickShakeBehavior.h"
#include "game/skull/shake/ObjectShakeDetector.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/interaction-indirect/EmptyIndirectInteractionHandler.h"
#include "packages/interaction/artificial/ArtificialGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/interaction/processors/BaseGrabProcessor.h"
#include "packages/scene/user/UserInfo.h"

namespace BonewickShakeBehaviorTests {

namespace {

using ReactionTest::Spoken;
using Scavenger_Update::ScavengerClue;
using Scavenger_Update::ScavengerManager;
using Verrin::Interaction::Indirect::IIndirectInteraction;
using Verrin::Interaction::Indirect::InteractionInputStartType;
using Verrin::Interaction::Indirect::InteractionInputType;
using Verrin::Interaction::Indirect::InteractionStopReason;
using WildWeave::BonewickShakeBehavior;
using WildWeave::ObjectShakeDetector;

// Keeps the offered interactions and runs the one a test starts, as the flat screen's handler would.
class ScriptedInteractions final : public Verrin::Interaction::Indirect::EmptyIndirectInteractionHandler {
public:
    // Keeps a single offer: a later one replaces the earlier. The pointer is not owned and is good
    // only until DisableInteraction.
    void EnableInteraction(IIndirectInteraction& interaction, int priority) override {
        offered = &interaction;
        offeredPriority = priority;
    }
    void DisableInteraction(IIndirectInteraction& interaction) override {
        // The running interaction is stopped before the offer is forgotten, because the behaviour
        // drops the object once it is withdrawn and active would be left pointing at it.
        if (active == &interaction) Stop(InteractionStopReason::Cancelled);
        if (offered == &interaction) offered = nullptr;
    }
    IIndirectInteraction* CurrentlyActiveCustomInteraction() const override { return active; }
    void ForceStopInteraction(IIndirectInteraction& interaction, bool cancel) override {
        if (active == &interaction) Stop(cancel ? InteractionStopReason::Cancelled : InteractionStopReason::Forced);
    }
    // The input held: starts the offered interaction when it has a target.
    bool Press() {
        // A refused target leaves active untouched, so a failed press starts nothing that would
        // need stopping.
        Verrin::Entities::Entity target;
        std::string label;
        if (offered == nullptr || !offered->TryGetCustomSelectedEntity(*this, target, label)) return false;
        active = offered;
        // Starts as Press and is passed by reference. The result is true only if StartInteraction
        // changed it to Hold, which is how the tests tell a held input from a single press.
        InteractionInputType type = InteractionInputType::Press;
        active->StartInteraction(target, *this, InteractionInputStartType::InputAction, type);
        return type == InteractionInputType::Hold;
    }
    void Stop(InteractionStopReason reason = InteractionStopReason::UserInput) {
        if (active == nullptr) return;
        IIndirectInteraction* running = active;
        // Cleared before the call out, so that a stop or withdrawal made from inside
        // StopInteraction finds nothing running and does not stop it a second time.
        active = nullptr;
        running->StopInteraction(Verrin::Entities::Entity::Null, *this, reason);
        ++stops;
    }

    IIndirectInteraction* offered = nullptr;
    int offeredPriority = 0;
    IIndirectInteraction* active = nullptr;
    int stops = 0;
};

// A speaking skull with a body, a grabbable, a detector and the shake behaviour, plus a key and a
// hand. Tests move time on with Seconds and act through the hand, the scripted interactions and
// the hunt. The shake's own three durations keep their defaults of 0.5, 3 and 0.3 s, and the
// timings in the tests rest on them.
class ShakeTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        hunt = std::make_shared<ScavengerManager>();
        interactions = std::make_shared<ScriptedInteractions>();
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        // Bound before the Inject calls below, and the handler and the rig under their interface
        // types, since those are the types the components hold.
        container->Bind<ScavengerManager>().FromInstance(hunt);
        container->Bind<Verrin::Interaction::Indirect::IIndirectInteractionHandler>().FromInstance(
            std::shared_ptr<Verrin::Interaction::Indirect::IIndirectInteractionHandler>(interactions));
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(std::shared_ptr<Verrin::Scene::User::IUserInfo>(user));

        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.12f);
        body = object->AddComponent<Engine::RigidBody>();
        // Without gravity the only velocity is the one a test or the key's push gives, so the
        // swings stay on one axis and the key's speed can be compared directly.
        body->SetUseGravity(false);
        grabbable = object->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        key = Node("Key", {0.0f, 0.0f, 0.05f}, object);
        key->AddComponent<Engine::BoxCollider>();
        keyBody = key->AddComponent<Engine::RigidBody>();
        keyBody->SetUseGravity(false);
        // The key starts switched off, so that its activeSelf turning true marks the moment it
        // drops.
        key->SetActive(false);
        detector = object->AddComponent<ObjectShakeDetector>();
        shake = object->AddComponent<BonewickShakeBehavior>();
        // The complaint is long enough to be still running when the pause test cuts it off about
        // 1.45 s after it began; a short line would have ended by itself and proved nothing.
        shake->_shakenAudio = Line("Stop Shaking", 3.0f);
        shake->_coughUpKeyAudio = Line("Cough", 0.4f);
        shake->_key = keyBody;
        // Set here although they equal the defaults, so the key test's half second and 2 m/s do
        // not depend on those.
        shake->_enableKeyDelay = 0.5f;
        shake->_keyEjectionForce = 2.0f;
        container->Inject(*detector);
        container->Inject(*shake);
        hand = Node("Hand")->AddComponent<Verrin::Interaction::Handlers::ArtificialGrabHandler>();
        // Switched on only after the fields are set and both components injected, so their first
        // frames find everything in place.
        object->SetActive(true);
        // With the grab processor off, the held body's swings are left to the headset test's own
        // SetVelocity calls.
        object->GetComponent<Verrin::Interaction::Processors::BaseGrabProcessor<>>()->SetEnabled(false);
        Seconds(0.05f);
    }
    void TearDown() override {
        // The loader state is static and outlives the fixture. Resetting it here, which also runs
        // after a failed assertion, lets the next test start on a flat screen.
        Engine::XRManager::Reset();
        SkullFixture::TearDown();
    }
    int Said(const std::string& line) const { return static_cast<int>(std::count(Spoken().begin(), Spoken().end(), line)); }
    // Held on the flat screen in the shake step, the interact input held for `seconds` and released.
    void ShakeFor(float seconds) {
        // A failed assertion leaves only this helper, not the calling test, which then goes on
        // with its own checks.
        ASSERT_TRUE(interactions->Press());
        Seconds(seconds);
        interactions->Stop();
    }

    std::shared_ptr<ScavengerManager> hunt;
    // Held by its concrete type so that tests can press and release; the behaviour sees only the
    // interface.
    std::shared_ptr<ScriptedInteractions> interactions;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    // The raw pointers below belong to the scene and must not be used after TearDown.
    Engine::RigidBody* body = nullptr;
    Verrin::Interaction::Interactables::Grabbable* grabbable = nullptr;
    Engine::SceneObject* key = nullptr;
    Engine::RigidBody* keyBody = nullptr;
    ObjectShakeDetector* detector = nullptr;
    BonewickShakeBehavior* shake = nullptr;
    Verrin::Interaction::Handlers::ArtificialGrabHandler* hand = nullptr;
};

} // namespace

TEST_F(ShakeTest, TheShakeInteractionIsOfferedWhileHeldAndOnlyInTheShakeStep) {
    EXPECT_EQ(interactions->offered, nullptr);
    hand->ForceStartGrab(*grabbable);
    // The offer follows the grab and not the clue: it is already there with no clue revealed, and
    // the clue is asked about each time a target is sought.
    ASSERT_NE(interactions->offered, nullptr);
    EXPECT_EQ(interactions->offeredPriority, BonewickShakeBehavior::InteractionPriority);
    Verrin::Entities::Entity target;
    std::string label;
    EXPECT_FALSE(interactions->offered->TryGetCustomSelectedEntity(*interactions, target, label)) << "outside the step";
    EXPECT_FALSE(interactions->Press());
    // Longer than the 3 s that bring the key, so a shake counted outside the step would show up as
    // a spoken line.
    Seconds(4.0f);
    EXPECT_TRUE(Spoken().empty());

    // The clue changes while the skull is still held, and the same offer becomes usable without a
    // new grab.
    hunt->RevealClue(ScavengerClue::None, ScavengerClue::ShakeBonewick);
    EXPECT_TRUE(interactions->offered->TryGetCustomSelectedEntity(*interactions, target, label));
    EXPECT_EQ(target, skullEntity);
    EXPECT_EQ(label, "Shake");
    EXPECT_TRUE(interactions->Press()) << "held, not pressed";
    EXPECT_TRUE(shake->desktopShaking());
    interactions->Stop();
    EXPECT_FALSE(shake->desktopShaking()) << "released, the shake stops at once";

    hand->ForceStopGrab();
    EXPECT_EQ(interactions->offered, nullptr) << "withdrawn as the grab ends";
}

TEST_F(ShakeTest, AShortShakeSaysNothingALongerOneComplainsOnceAndAPauseKeepsOrEndsIt) {
    hunt->RevealClue(ScavengerClue::None, ScavengerClue::ShakeBonewick);
    hand->ForceStartGrab(*grabbable);
    // Stays 0.1 s short of the complaint's threshold, which is then crossed during the pause that
    // follows and not while shaking.
    ShakeFor(0.4f);
    EXPECT_EQ(Said("Stop Shaking"), 0);
    // A pause under 0.3 s still counts: 0.4 + 0.2 s is past the complaint's 0.5 s.
    Seconds(0.2f);
    EXPECT_EQ(Said("Stop Shaking"), 1);
    // Brings the shake's time to about 0.4 + 0.2 + 1.0 = 1.6 s, well past the complaint's 0.5 s
    // but short of the cough's 3 s.
    ShakeFor(1.0f);
    EXPECT_EQ(Said("Stop Shaking"), 1) << "once per shake";
    EXPECT_TRUE(Speaking());

    // A pause over 0.3 s ends the shake and cuts the skull off; the next shake complains again.
    Seconds(0.35f);
    EXPECT_TRUE(shake->hasStopped());
    // The time went back to 0 and did not merely stop growing; the next 0.4 s shake would
    // otherwise complain straight away.
    EXPECT_FLOAT_EQ(shake->timeShaken(), 0.0f);
    EXPECT_FALSE(Speaking());
    ShakeFor(0.4f);
    EXPECT_EQ(Said("Stop Shaking"), 1);
    // Follows the last shake with no time between, so the two add up to 0.6 s and pass 0.5 s,
    // though neither would alone.
    ShakeFor(0.2f);
    EXPECT_EQ(Said("Stop Shaking"), 2);
}

TEST_F(ShakeTest, ShakenPastThreeSecondsItCoughsUpTheKeyOnceAndTheHuntMovesOn) {
    hunt->RevealClue(ScavengerClue::None, ScavengerClue::ShakeBonewick);
    int revealed = 0;
    // Subscribed after the first clue is revealed; earlier, the handler would also receive the
    // change from None to ShakeBonewick and fail its own expectations.
    hunt->SubscribeClueRevealedEvent(ScavengerManager::ClueRevealedHandler::FromLambda(
        this, [&revealed](ScavengerClue previous, ScavengerClue next) {
            EXPECT_EQ(previous, ScavengerClue::ShakeBonewick);
            EXPECT_EQ(next, ScavengerClue::Cabinet);
            ++revealed;
        }));
    hand->ForceStartGrab(*grabbable);
    ASSERT_TRUE(interactions->Press());
    // Just past the 3 s threshold; the extra 0.05 s leaves room for frame rounding.
    Seconds(3.05f);
    EXPECT_EQ(Said("Cough"), 1);
    EXPECT_TRUE(shake->isCoughingUpKey());
    // The test has not released the input, so it is the behaviour that ended the interaction.
    EXPECT_EQ(interactions->active, nullptr) << "the flat screen's shake is stopped";
    EXPECT_FALSE(key->activeSelf()) << "the key waits for its delay";

    // The cough came at about 3.0 s and the key is due 0.5 s later, at about 3.5 s; this reaches
    // 3.55 s. Nothing shakes the skull meanwhile, and the key must come all the same.
    Seconds(0.5f);
    ASSERT_TRUE(key->activeSelf());
    // Detached, so the key no longer moves with the skull in the hand.
    EXPECT_EQ(key->transform().parent(), nullptr);
    Seconds(0.05f);
    // The key is created without a rotation, so its backward axis is the world's -z.
    EXPECT_NEAR(keyBody->velocity().z, -2.0f, 0.05f) << "out along the key's backward axis";
    EXPECT_EQ(hunt->NextClue(), ScavengerClue::Cabinet);
    EXPECT_EQ(revealed, 1);

    // The next frame is past the shake step: nothing more, and no shake offered.
    EXPECT_FALSE(interactions->Press());
    // Enough time for a whole second shake, had the counting gone on.
    Seconds(4.0f);
    EXPECT_EQ(Said("Cough"), 1);
    EXPECT_EQ(revealed, 1);
    // Being outside the shake step clears this flag, so it does not stay set after the key is out.
    EXPECT_FALSE(shake->isCoughingUpKey());
}

// On the headset the shake is the detector's: fast swings of the held body reverse often enough.
TEST_F(ShakeTest, OnTheHeadsetFastSwingsOfTheHeldSkullShakeItAndSlowOnesOrLettingGoDoNot) {
    // The loader must be running before the grab, because the flat-screen offer is made, or not,
    // as the grab starts.
    Engine::XRManager::AddLoader("Test Loader");
    ASSERT_TRUE(Engine::XRManager::InitializeLoader());
    int started = 0;
    int stopped = 0;
    detector->SubscribeShakeStartedEvent(ObjectShakeDetector::ShakeHandler::FromLambda(this, [&started](ObjectShakeDetector&) { ++started; }));
    detector->SubscribeShakeStoppedEvent(ObjectShakeDetector::ShakeHandler::FromLambda(this, [&stopped](ObjectShakeDetector&) { ++stopped; }));
    hunt->RevealClue(ScavengerClue::None, ScavengerClue::ShakeBonewick);
    // Held, as the hand's entity wrapper marks it.
    hand->ForceStartGrab(*grabbable);
    skullEntity.Add(Verrin::Entities::Components::Interaction::IsGrabbedComponent{});
    EXPECT_EQ(interactions->offered, nullptr) << "no flat-screen interaction on the headset";

    // Moves the body back and forth, turning every 0.1 s: t = 0.05 gives 0, even, so outward; t =
    // 0.15 gives 1, odd, so back. At no more than 30 samples a second each stretch gets about
    // three, enough for the average to point the old way when the direction flips.
    auto swing = [&](float speed, float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.01f) {
            const bool out = static_cast<int>(t / 0.1f) % 2 == 0;
            body->SetVelocity({out ? speed : -speed, 0.0f, 0.0f});
            Engine::FrameLoop::Step(0.01f);
        }
    };
    // Reversals are found here too, but each is kept with a speed of 1, so their mean stays under
    // the limit: speed decides, not the turning alone.
    swing(1.0f, 1.0f);
    EXPECT_FALSE(detector->IsShaking()) << "below 1.75 m/s";
    // Held still until the slow swings are forgotten.
    body->SetVelocity(Engine::Vector3::zero());
    // Outlasts the 0.75 s a reversal is kept. Left in, three at 1 m/s and one at 3 would average
    // 1.5, still under 1.75, and hide the fast swings.
    Seconds(0.8f);
    swing(3.0f, 0.4f);
    EXPECT_TRUE(detector->IsShaking());
    // Several reversals have passed by now, but the event marks only the change from still to
    // shaking.
    EXPECT_EQ(started, 1);
    // The shake began at the first fast reversal, about 0.1 s into the previous swing, so by the
    // end it has lasted about 0.9 s: past the complaint's 0.5 s and far from the cough's 3 s.
    swing(3.0f, 0.6f);
    EXPECT_EQ(Said("Stop Shaking"), 1) << "the skull hears the detector";
    hand->ForceStopGrab();
    skullEntity.Remove<Verrin::Entities::Components::Interaction::IsGrabbedComponent>();
    // Much shorter than the 0.75 s the reversals would live, so it is letting go that ends the
    // shake and not their expiry.
    Seconds(0.1f);
    EXPECT_FALSE(detector->IsShaking());
    EXPECT_EQ(stopped, 1);
}

} // namespace BonewickShakeBehaviorTests
