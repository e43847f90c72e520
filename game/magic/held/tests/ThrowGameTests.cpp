// Throw detection with the held magic's real neighbours: the player's rig and hands from the rig
// installers, the real grab handler and grab input of the scripted headset's controllers, and the
// spells' throw listeners on the user's entity at their orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/magic/held/testing/HeldMagicGame.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/throw/WildWeaveThrow.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace ThrowGameTests {

using namespace HeldMagicTest;

namespace {

using WildWeave::MagicThrownEvent;
using WildWeave::MagicThrowListenerOrder;
using WildWeave::MagicThrowType;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

class ThrowGameTest : public HeldMagicGame {
protected:
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<MagicThrownEvent>();
        HeldMagicGame::TearDown();
    }

    // Boots the scene and adds throw detection beside the held magic, injected by the scene's container.
    void BootWithThrow() {
        Boot();
        SceneObject* object = SceneObject::Create("Throw");
        object->SetActive(false);
        thrower = object->AddComponent<WildWeave::WildWeaveThrow>();
        thrower->SetMinimumSpeed(2.0f);
        Scene().Inject(*thrower);
        object->SetActive(true);
        // The spell first in line and the default cast last; the spell takes nothing while uncharged.
        Ext::SubscribeTo<MagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(MagicThrownEvent&, Entity, Entity)>::FromLambda(
                &trace, [this](MagicThrownEvent& e, Entity, Entity source) {
                    trace.push_back("lightning");
                    throws.push_back(e);
                    sources.push_back(source);
                }),
            MagicThrowListenerOrder::Lightning);
        Ext::SubscribeTo<MagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(MagicThrownEvent&, Entity, Entity)>::FromLambda(
                &throws, [this](MagicThrownEvent&, Entity, Entity) { trace.push_back("default cast"); }),
            MagicThrowListenerOrder::DefaultCast);
        Frames(2);
    }

    // The right controller moves ahead at that speed while its hand is closed, and the hand opens.
    static void SwingAndRelease(float speed) {
        HeldMagicGame::SwingAndRelease(InputSource::RightHand, {0.0f, 0.0f, speed}, 2);
        Frames(10);
    }

    WildWeave::WildWeaveThrow* thrower = nullptr;
    std::vector<std::string> trace;
    std::vector<MagicThrownEvent> throws;
    std::vector<Entity> sources;
};

TEST_F(ThrowGameTest, AFastReleaseThrowsOnceAndASlowOneNot) {
    BootWithThrow();
    SwingAndRelease(0.5f);
    EXPECT_TRUE(trace.empty()) << "a slow release";

    SwingAndRelease(6.0f);
    ASSERT_EQ(trace, (std::vector<std::string>{"lightning", "default cast"}));
    EXPECT_EQ(throws[0].ThrowType, MagicThrowType::RightHand);
    EXPECT_EQ(sources[0], entities->RightHand);
    EXPECT_LT(Vector3::Distance(throws[0].Velocity.Origin.AsVector3(), user->RightHand()->Palm().position()), 0.05f);
    const Vector3 velocity = throws[0].Velocity.Direction.AsVector3();
    EXPECT_GT(velocity.magnitude(), 2.0f);
    EXPECT_GT(Vector3::Dot(velocity.normalized(), Vector3::forward()), 0.9f) << "ahead, as the hand moved";
}

} // namespace

} // namespace ThrowGameTests
