/*
 * Sends a ball through a trigger zone and checks what the TriggerBroadcaster on the zone passes on
 * to the receivers of a separate target object. The receivers keep a short list of what they
 * heard, which the tests compare as a whole; physics is advanced by hand with Steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/tower-services/ITriggerCasterReceiver.h"
#include "game/tower-services/TriggerBroadcaster.h"

namespace TriggerBroadcasterTests {

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using WildWeave::TowerServices::ITriggerCasterReceiver;
using WildWeave::TowerServices::TriggerBroadcaster;

namespace {

// Keeps the first message of each kind, with the collider's object.
struct Receiver : SceneComponent, ITriggerCasterReceiver {
    std::vector<std::string> heard;
    bool destroyCollider = false;
    void Note(const char* kind, Collider& other) {
        // rfind(kind, 0) == 0 means the last entry starts with this kind, so a run of Stay calls
        // leaves one "Stay:ball". Only the kind is compared: an Enter of another collider straight
        // after an Enter is not kept.
        if (heard.empty() || heard.back().rfind(kind, 0) != 0) heard.push_back(std::string(kind) + ":" + other.sceneObject().name());
    }
    void OnTriggerCasterEnter(Collider& other) override {
        Note("Enter", other);
        // Comes after Note, which still reads the collider's object name.
        if (destroyCollider) Object::DestroyImmediate(&other.sceneObject());
    }
    void OnTriggerCasterStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerCasterExit(Collider& other) override { Note("Exit", other); }
};

// Hears the plain messages only: no receiver.
struct Bystander : SceneComponent {};

class TriggerBroadcasterTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        SceneObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        broadcaster = zone->AddComponent<TriggerBroadcaster>();
        target = Node("target", {10, 0, 0});
    }
    RigidBody* Throw() {
        RigidBody* ball = Ball("ball", {-3, 0, 0}, 0.25f);
        // Without gravity the ball keeps to the x axis and crosses the zone instead of falling
        // past it.
        ball->SetUseGravity(false);
        ball->SetVelocity({5, 0, 0});
        return ball;
    }

    TriggerBroadcaster* broadcaster = nullptr;
    SceneObject* target = nullptr;
};

} // namespace

TEST_F(TriggerBroadcasterTest, ForwardsEnterStayAndExitToEveryReceiverOfTheTarget) {
    broadcaster->SetTarget(target);
    auto* first = target->AddComponent<Receiver>();
    auto* disabled = target->AddComponent<Receiver>();
    // Disabled receivers are expected to hear the messages too, so both lists must match.
    disabled->SetEnabled(false);
    target->AddComponent<Bystander>();
    Throw();
    Steps(100);
    EXPECT_THAT(first->heard, ElementsAre("Enter:ball", "Stay:ball", "Exit:ball"));
    EXPECT_EQ(disabled->heard, first->heard);
}

// The zone's contacts happen with nowhere to go (no target, then a target without receivers): nothing is
// logged as an error, and a receiver added afterwards hears the next ball whole.
TEST_F(TriggerBroadcasterTest, NoTargetOrNoReceiverIsNoError) {
    const Engine::LogCapture log;
    // Logs contacts on the zone itself, as proof that the balls did cross; without it an empty
    // error log would say nothing.
    auto* zone = broadcaster->sceneObject().AddComponent<PhysicsTest::ContactLog>();
    Throw();
    Steps(100); // no target
    broadcaster->SetTarget(target);
    target->AddComponent<Bystander>();
    Throw();
    Steps(100); // a target without receivers
    const std::vector<std::string> contacts = zone->Take();
    EXPECT_EQ(std::count(contacts.begin(), contacts.end(), "TriggerExit:ball"), 2) << "both balls crossed the zone";
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception), 0u);
    // Added after SetTarget, so a broadcaster that gathered its receivers when the target was set
    // would fail here.
    auto* receiver = target->AddComponent<Receiver>();
    Throw();
    Steps(100);
    EXPECT_THAT(receiver->heard, ElementsAre("Enter:ball", "Stay:ball", "Exit:ball"));
}

TEST_F(TriggerBroadcasterTest, AReceiverThatDestroysTheColliderEndsTheMessage) {
    broadcaster->SetTarget(target);
    auto* first = target->AddComponent<Receiver>();
    first->destroyCollider = true;
    // Hears nothing because the first one destroys the ball during Enter, and the message must not
    // go on to the next receiver with a destroyed collider.
    auto* second = target->AddComponent<Receiver>();
    Throw();
    Steps(100);
    EXPECT_THAT(first->heard, ElementsAre("Enter:ball"));
    EXPECT_THAT(second->heard, IsEmpty());
}

} // namespace TriggerBroadcasterTests
