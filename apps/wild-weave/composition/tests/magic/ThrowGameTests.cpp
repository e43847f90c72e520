// Throw detection of the booted game with the held magic's real neighbours: the player's rig and hands
// from the rig template files, the real grab handler and grab input of the scripted headset's
// controllers, and the spells' throw listeners on the user's entity at their orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/HeldMagicBoot.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/MagicThrownEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace ThrowGameTests {

using namespace HeldMagicBootTest;

namespace {

using Verrin::Entities::Entity;
using WildWeave::MagicThrownEvent;
using WildWeave::MagicThrowListenerOrder;
using WildWeave::MagicThrowType;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

class ThrowGameTest : public HeldMagicBoot {
protected:
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<MagicThrownEvent>();
        HeldMagicBoot::TearDown();
    }

    // Boots the game and listens to the throws before every spell and after the default cast.
    void BootAndListen() {
        BootHeadset();
        Ext::SubscribeTo<MagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(MagicThrownEvent&, Entity, Entity)>::FromLambda(
                &trace, [this](MagicThrownEvent& e, Entity, Entity source) {
                    trace.push_back("first");
                    throws.push_back(e);
                    sources.push_back(source);
                }),
            MagicThrowListenerOrder::Lightning - 1);
        Ext::SubscribeTo<MagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(MagicThrownEvent&, Entity, Entity)>::FromLambda(
                &throws, [this](MagicThrownEvent&, Entity, Entity) { trace.push_back("last"); }),
            MagicThrowListenerOrder::DefaultCast + 1);
        Frames(2);
    }

    // The right controller moves ahead at that speed while its hand is closed, and the hand opens.
    void SwingAndRelease(float speed) {
        Close(InputSource::RightHand, true);
        Frames(3);
        PlaceController(InputSource::RightHand, RightRest, {0.0f, 0.0f, speed});
        Frames(3);
        Close(InputSource::RightHand, false);
        Frames(2);
        PlaceController(InputSource::RightHand, RightRest);
        Frames(10);
    }

    std::vector<std::string> trace;
    std::vector<MagicThrownEvent> throws;
    std::vector<Entity> sources;
};

TEST_F(ThrowGameTest, AFastReleaseThrowsOnceAndASlowOneNot) {
    BootAndListen();
    ASSERT_GT(thrower->MinimumSpeed(), 0.5f);
    SwingAndRelease(0.5f);
    EXPECT_TRUE(trace.empty()) << "a slow release";

    SwingAndRelease(6.0f);
    ASSERT_EQ(trace, (std::vector<std::string>{"first", "last"})) << "no uncharged spell takes the throw";
    EXPECT_EQ(throws[0].ThrowType, MagicThrowType::RightHand);
    EXPECT_EQ(sources[0], entities->RightHand);
    EXPECT_LT(Vector3::Distance(throws[0].Velocity.Origin.AsVector3(), user->RightHand()->Palm().position()), 0.05f);
    const Vector3 velocity = throws[0].Velocity.Direction.AsVector3();
    EXPECT_GT(velocity.magnitude(), thrower->MinimumSpeed());
    EXPECT_GT(Vector3::Dot(velocity.normalized(), Vector3::forward()), 0.9f) << "ahead, as the hand moved";
}

} // namespace

} // namespace ThrowGameTests
