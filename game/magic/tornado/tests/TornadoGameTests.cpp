// The tornado in the game's composition on the scripted headset: the circle gesture of
// assets/graphs/tornado.json drawn with a controller, the whirl over the hand, the throw.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "game/concepts/HandMarkerComponents.h"
#include "game/magic/TornadoChargePositionComponent.h"
#include "game/magic/testing/SpellGame.h"
#include "packages/entities/core/EntityComponentExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

using namespace SpellGameTest;

namespace {

using WildWeave::MagicThrowType;
using WildWeave::TornadoChargePositionComponent;

class TornadoGameTest : public SpellGame {
protected:
    static constexpr Vector3 RightCircleCentre{0.25f, 1.2f, 0.35f};
    // The palm sits 5 cm ahead of the controller.
    static constexpr Vector3 PalmCircleCentre{0.25f, 1.2f, 0.40f};

    // Particles where the right hand circles, enough for the gesture (or not).
    void HoldAtRightHand(int count) {
        HoldParticlesAt(RightCircleCentre, count);
        Frames(3);
    }
    float ChargeComponent(Entity hand) const {
        TornadoChargePositionComponent component;
        return hand.TryGet(component) ? component.TornadoCharge : -1.0f;
    }
};

TEST_F(TornadoGameTest, CirclingWithEnoughParticlesChargesTheHandAndShowsTheWhirlOverIt) {
    BootSpells();
    HoldAtRightHand(30);
    ASSERT_GE(behavior->GetParticleCount(Verrin::Common::Hand::Right), 10);

    Circle(InputSource::RightHand, RightCircleCentre, 0.15f, 1.0f, 2.0f);
    EXPECT_GT(tornadoR->Charge(), 0.5f);
    EXPECT_EQ(tornadoL->Charge(), 0.0f) << "the left hand drew nothing";
    EXPECT_TRUE(handR->IsPlaying());
    ASSERT_FALSE(handR->HandEffect().IsNull());
    const SceneObject* whirl = Verrin::Entities::Components::GetGameObject(handR->HandEffect());
    ASSERT_NE(whirl, nullptr);
    TornadoChargePositionComponent component;
    ASSERT_TRUE(entities->RightHand.TryGet(component));
    EXPECT_LT(Vector3::Distance(component.TornadoInput.Position, PalmCircleCentre), 0.02f) << "the circle's centre";
    EXPECT_NEAR(component.TornadoInput.Radius, 0.15f, 0.04f);
    EXPECT_GT(std::abs(component.TornadoInput.Axis.normalized().y), 0.9f) << "a horizontal circle turns about the vertical";
    EXPECT_GT(component.TornadoInput.Speed, 0.5f);
    EXPECT_LT(Vector3::Distance(whirl->transform().position(), PalmCircleCentre), 0.1f) << "the whirl eases toward it";
}

} // namespace
