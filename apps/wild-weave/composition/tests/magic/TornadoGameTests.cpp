// The tornado of the hands' magic template on the booted game: the shipped circle gesture drawn with a
// controller, the whirl over the hand, the throw; and the flat-screen hand's charged throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/SpellBoot.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadsetFixture.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/magic/ChargingSpellComponent.h"
#include "game/magic/TornadoChargePositionComponent.h"
#include "game/magic/tornado/WildWeaveTornado.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace TornadoGameTests {

using Engine::SceneObject;
using SpellTest::LeftRest;
using SpellTest::Vector3;
using Verrin::Common::RayData;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using WildWeave::MagicThrowType;
using WildWeave::TornadoChargePositionComponent;
using WildWeave::WildWeavePower;

namespace {

// Every case here follows a tornado from charge to throw. A drawn circle, a spoken word or the
// flat screen's charging fills a hand, and a throw event then empties it into a scene tornado. The
// spell boot supplies two records that tell who took a throw: casts lists the powers that were
// cast, and probes names the later listeners a throw still reached. An empty probes list therefore
// means that a spell took the throw.
class TornadoGameTest : public SpellTest::ChargedSpellBoot {
protected:
    // The controller is driven around this point, while the game reports the circle at the palm,
    // so expectations use the second centre (z 0.35 + 0.05 = 0.40).
    static constexpr Vector3 RightCircleCentre{0.25f, 1.2f, 0.35f};
    // The palm sits 5 cm ahead of the controller.
    static constexpr Vector3 PalmCircleCentre{0.25f, 1.2f, 0.40f};

    // Particles where the right hand circles, enough for the gesture (or not).
    void HoldAtRightHand(int count) {
        HoldParticlesAt(RightCircleCentre, count);
        // The game gets a few frames with the new particles before a test reads the count or
        // starts a circle.
        Frames(3);
    }
    static std::vector<SceneObject*> Tornadoes() {
        // The scene is searched anew on each call. The pointers belong to the scene, so they are
        // good only while their tornado lives.
        std::vector<SceneObject*> found;
        for (auto* tornado : All<WildWeave::WildWeaveTornado>()) found.push_back(&tornado->sceneObject());
        return found;
    }
    static float ChargeOf(Entity hand) {
        // A hand without the component gives -1, which keeps "no component" apart from a component
        // whose charge is 0.
        TornadoChargePositionComponent component;
        return hand.TryGet(component) ? component.TornadoCharge : -1.0f;
    }
};

TEST_F(TornadoGameTest, CirclingWithEnoughParticlesChargesTheHandAndShowsTheWhirlOverIt) {
    BootSpells();
    HoldAtRightHand(30);
    // Ten is the least the gesture needs, so a missing charge further down can't be blamed on too
    // few particles.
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
    // The 2 cm tolerance is smaller than the 5 cm between controller and palm, so a centre taken
    // at the controller would fail.
    EXPECT_LT(Vector3::Distance(component.TornadoInput.Position, PalmCircleCentre), 0.02f) << "the circle's centre";
    EXPECT_NEAR(component.TornadoInput.Radius, 0.15f, 0.04f);
    // The sign of the axis depends on which way the circle is drawn, so up and down both pass.
    EXPECT_GT(std::abs(component.TornadoInput.Axis.normalized().y), 0.9f) << "a horizontal circle turns about the vertical";
    EXPECT_GT(component.TornadoInput.Speed, 0.5f);
    EXPECT_LT(Vector3::Distance(whirl->transform().position(), PalmCircleCentre), 0.1f) << "the whirl eases toward it";
}

TEST_F(TornadoGameTest, BelowTenParticlesNearTheHandTheCircleIsNotJudgedAndNothingCharges) {
    struct Case {
        int particles;
        bool charges;
    };
    // Both cases run in one boot, on either side of the limit, so each must leave the hand empty
    // for the next.
    for (const Case c : {Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(c.particles);
        if (!Engine::GameRuntime::isRunning()) BootSpells();
        // Without this, the 9 particles of the first case would join the 10 of the second, and 19
        // would prove nothing about the limit.
        behavior->ClearSimulatedParticles();
        HoldAtRightHand(c.particles);
        Circle(InputSource::RightHand, RightCircleCentre, 0.15f, 1.0f, 1.5f);
        EXPECT_EQ(tornadoR->Charge() > 0.0f, c.charges);
        // Drain before the next case.
        Move(InputSource::RightHand, SpellTest::RightRest);
        // A full charge drains at about 0.5 a second, as the voiced case below shows, so 2.1 s
        // empties even a full hand.
        For(2.1f);
        ASSERT_EQ(tornadoR->Charge(), 0.0f);
    }
}

TEST_F(TornadoGameTest, AThrowOfTheOtherHandLaunchesTheChargedHandsTornadoAlongTheThrow) {
    BootSpells();
    HoldAtRightHand(30);
    Circle(InputSource::RightHand, RightCircleCentre, 0.15f, 1.0f, 2.0f);
    ASSERT_TRUE(handR->IsPlaying());
    // The handle is kept from before the throw, because the hand stops playing its effect once the
    // tornado leaves.
    const Entity whirl = handR->HandEffect();
    casts.clear();

    SwingAndRelease(InputSource::LeftHand, LeftRest, {0.0f, 0.0f, 6.0f});
    ASSERT_EQ(Tornadoes().size(), 1u);
    // The empty left fist swung this fast also gathers; the throw is the tornado's alone.
    std::erase(casts, WildWeavePower::Gather);
    EXPECT_EQ(casts, std::vector<WildWeavePower>{WildWeavePower::Tornado});
    EXPECT_TRUE(probes.empty()) << "the tornado took the throw";
    EXPECT_LT(tornadoR->Charge(), 0.05f) << "emptied by the throw";
    EXPECT_FALSE(handR->IsPlaying());
    EXPECT_EQ(behavior->GetParticlesCount(), 0) << "the held particles went with it";
    Frame();
    EXPECT_EQ(Verrin::Entities::Components::GetGameObject(whirl), nullptr) << "the whirl went at once";

    SceneObject* tornado = Tornadoes().front();
    const Vector3 start = tornado->transform().position();
    EXPECT_LT(Vector3::Distance(start, user->LeftHand()->Palm().position()), 0.3f) << "from the throw's origin";
    For(0.5f);
    const Vector3 moved = tornado->transform().position() - start;
    // The distance is checked first because the direction of a tiny movement would mean little.
    // The dot product of 0.9 then allows about 25 degrees off the throw.
    EXPECT_GT(moved.magnitude(), 0.2f);
    EXPECT_GT(Vector3::Dot(moved.normalized(), Vector3::forward()), 0.9f) << "along the throw";
}

TEST_F(TornadoGameTest, BothHandsChargedTakeOneThrowEachAndEachHandWaitsOutItsCooldown) {
    BootSpells();
    Say(WildWeavePower::Tornado);
    Frame();
    ASSERT_GT(tornadoL->Charge(), 0.95f);
    ASSERT_GT(tornadoR->Charge(), 0.95f);
    casts.clear();

    RaiseThrow(MagicThrowType::RightHand, {0.2f, 1.2f, 0.4f}, {0.0f, 0.0f, 5.0f});
    // Comparing the two results as booleans passes only if exactly one hand is empty; which hand
    // goes first is left open.
    EXPECT_NE(tornadoL->Charge() == 0.0f, tornadoR->Charge() == 0.0f) << "one hand took it, the other kept its charge";
    RaiseThrow(MagicThrowType::Both, {0.0f, 1.2f, 0.4f}, {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(tornadoL->Charge() + tornadoR->Charge(), 0.0f) << "the other hand took the next";
    EXPECT_TRUE(probes.empty());
    Frames(2);
    EXPECT_EQ(Tornadoes().size(), 2u);

    Say(WildWeavePower::Tornado);
    Frame();
    RaiseThrow(MagicThrowType::LeftHand, {-0.2f, 1.2f, 0.4f}, {0.0f, 0.0f, 5.0f});
    // The voice has charged both hands again, yet the throw reaches the later listeners, so a
    // charge alone is not enough during the cooldown.
    EXPECT_EQ(probes, (std::vector<std::string>{"spectral orb", "default cast"})) << "both hands cool down";
    For(0.5f);
    probes.clear();
    RaiseThrow(MagicThrowType::LeftHand, {-0.2f, 1.2f, 0.4f}, {0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(probes.empty()) << "taken once the cooldown ran out";
    // Two throws before the cooldown and one after it make three. The throw that passed through
    // adds no cast.
    EXPECT_EQ(std::count(casts.begin(), casts.end(), WildWeavePower::Tornado), 3);
}

TEST_F(TornadoGameTest, AVoicedTornadoStandsAtTheHandAndDrainsWithoutTheGesture) {
    BootSpells();
    Say(WildWeavePower::Tornado);
    Frames(2);
    EXPECT_TRUE(tornadoR->IsForceActivated());
    EXPECT_TRUE(handR->IsPlaying());
    TornadoChargePositionComponent component;
    ASSERT_TRUE(entities->RightHand.TryGet(component));
    // A voiced tornado has no drawn circle, so it takes the hand's own position, not the palm's,
    // with an upright axis and a fixed radius.
    HeadsetTest::ExpectNear(component.TornadoInput.Position, user->RightHand()->Transform().position(), 1e-3f);
    HeadsetTest::ExpectNear(component.TornadoInput.Axis, Vector3::up());
    EXPECT_FLOAT_EQ(component.TornadoInput.Radius, 0.1f);

    // The charge falls from 1 by about 0.5 a second: near 0.28 here, near 0.18 after the next 0.2
    // s, and empty after another 0.5 s.
    For(1.4f);
    EXPECT_TRUE(handR->IsPlaying()) << "charge about 0.28";
    For(0.2f);
    EXPECT_FALSE(handR->IsPlaying()) << "at 0.25 or below the whirl goes";
    For(0.5f);
    EXPECT_EQ(tornadoR->Charge(), 0.0f);
    EXPECT_FALSE(tornadoR->IsForceActivated());
}

TEST_F(TornadoGameTest, WhileTheHandIsBusyTheVoicedChargeStaysUntilTheHandWasFreeForAWhile) {
    BootSpells();
    // Only the right hand is marked busy, so the left one shows that the charge would otherwise
    // have drained.
    entities->RightHand.Add(WildWeave::HandIsBeingUsedComponent{});
    Say(WildWeavePower::Tornado);
    For(1.0f);
    EXPECT_EQ(tornadoR->Charge(), 1.0f) << "frozen while busy";
    EXPECT_LT(tornadoL->Charge(), 1.0f) << "the free hand drains";
    entities->RightHand.Remove<WildWeave::HandIsBeingUsedComponent>();
    // 0.7 s is still inside the 0.75 s wait. The next 0.2 s brings it to 0.9 s, which leaves about
    // 0.15 s of draining.
    For(0.7f);
    EXPECT_EQ(tornadoR->Charge(), 1.0f) << "frozen for 0.75 s after";
    For(0.2f);
    EXPECT_LT(tornadoR->Charge(), 1.0f);
}

TEST_F(TornadoGameTest, APauseEmptiesTheChargeAndTakesTheWhirlAtOnceAndNothingComesBack) {
    BootSpells();
    Say(WildWeavePower::Tornado);
    Frames(2);
    const Entity whirl = handR->HandEffect();
    ASSERT_NE(Verrin::Entities::Components::GetGameObject(whirl), nullptr);
    Pause(true);
    // No frame runs between the pause and these two checks, so the hand must react to the pause
    // itself and not to a later update.
    EXPECT_FALSE(handR->IsPlaying());
    EXPECT_FALSE(entities->RightHand.Has<TornadoChargePositionComponent>());
    Frames(2);
    EXPECT_EQ(Verrin::Entities::Components::GetGameObject(whirl), nullptr);
    EXPECT_EQ(tornadoR->Charge(), 0.0f);
    Pause(false);
    Frames(5);
    EXPECT_EQ(tornadoR->Charge(), 0.0f);
    EXPECT_FALSE(handR->IsPlaying());
}

TEST_F(TornadoGameTest, OnTheFlatScreenAChargedSuccessfulThrowTakesTheEventAndOthersPassItOn) {
    BootSpells(false);
    ASSERT_NE(desktopTornado, nullptr);
    const RayData ray({0.2f, 1.2f, 0.4f}, {0.0f, 0.0f, 5.0f});
    auto chargeFor = [&](float seconds) {
        // The old component is removed first so that each charge starts again from 0.2. It grows
        // by about 1 a second, so 0.5 s gives 0.7.
        entities->User.Remove<WildWeave::ChargingSpellComponent>();
        entities->User.Add(WildWeave::ChargingSpellComponent{WildWeavePower::Tornado, 0.2f});
        For(seconds);
    };
    auto desktopThrow = [&](bool successful) {
        entities->User.Event(WildWeave::DesktopMagicThrownEvent{WildWeavePower::Tornado, ray, successful}).Invoke();
        Frames(2);
    };

    chargeFor(0.5f);
    EXPECT_NEAR(desktopTornado->Charge(), 0.7f, 0.05f);
    EXPECT_NEAR(ChargeOf(entities->RightHand), desktopTornado->Charge(), 1e-6f) << "the hand's component carries it";
    desktopThrow(true);
    EXPECT_EQ(Tornadoes().size(), 1u);
    EXPECT_TRUE(probes.empty()) << "taken";
    EXPECT_FALSE(desktopTornado->IsCharging());

    // This reaches only about 0.3, so the throw is passed on although it is marked successful.
    chargeFor(0.1f);
    desktopThrow(true);
    EXPECT_EQ(probes, std::vector<std::string>{"desktop default cast"}) << "below the minimum";
    // A full second gives ample charge, which leaves the unsuccessful flag as the only reason for
    // the throw to pass.
    chargeFor(1.0f);
    desktopThrow(false);
    EXPECT_EQ(probes, (std::vector<std::string>{"desktop default cast", "desktop default cast"})) << "not successful";
    EXPECT_EQ(Tornadoes().size(), 1u);
    // Zero, not -1: the hand keeps its component, and the unsuccessful throw has still used up the
    // charge.
    EXPECT_EQ(ChargeOf(entities->RightHand), 0.0f);
}

} // namespace

} // namespace TornadoGameTests
