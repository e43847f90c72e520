// The charged spells of the booted headset game share one throw: lightning, the neutron orb and the
// hands' tornadoes hear it in that order on the user's entity, each charged spell takes it and hides it
// from those behind it, and an uncharged one lets it pass, down to the spectral orb's and the default
// cast's places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/SpellBoot.h"
#include "game/magic/ChargingSpellComponent.h"
#include "game/magic/ClearMagicEvent.h"
#include "game/magic/LightningChargeComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace ThrowOrderGameTests {

using Verrin::Entities::Entity;
using WildWeave::MagicThrowType;
using WildWeave::WildWeavePower;

namespace {

class ThrowOrderGameTest : public SpellTest::ChargedSpellBoot {
protected:
    void Throw() { RaiseThrow(MagicThrowType::RightHand, {0.2f, 1.2f, 0.4f}, {0.0f, 0.0f, 5.0f}); }
};

TEST_F(ThrowOrderGameTest, EachChargedSpellTakesTheThrowInItsTurnAndHidesItFromThoseBehind) {
    BootSpells();
    // All three charged: the orb by the flat screen's charging, the tornadoes and lightning by voice
    // (last, as the orb and the whirls starting empty lightning).
    entities->User.Add(WildWeave::ChargingSpellComponent{WildWeavePower::NeutronOrb, 0.0f});
    For(1.1f);
    ASSERT_TRUE(orb->IsActive());
    Say(WildWeavePower::Tornado);
    Frames(2);
    ASSERT_TRUE(handL->IsPlaying() && handR->IsPlaying());
    Say(WildWeavePower::Lightning);
    ASSERT_EQ(entities->User.Get<WildWeave::LightningChargeComponent>().Charge, 1.0f);
    casts.clear();

    Throw();
    EXPECT_EQ(casts, std::vector<WildWeavePower>{WildWeavePower::Lightning}) << "lightning first";
    EXPECT_GT(orb->Charge(), 0.9f) << "the orb never saw it";

    Entity::Null.Event(WildWeave::ClearMagicEvent{false}).Invoke();
    entities->User.Remove<WildWeave::ChargingSpellComponent>();
    Throw();
    Throw();
    Throw();
    EXPECT_TRUE(probes.empty());
    Throw();
    EXPECT_EQ(casts, (std::vector<WildWeavePower>{WildWeavePower::Lightning, WildWeavePower::NeutronOrb,
                                                   WildWeavePower::Tornado, WildWeavePower::Tornado}));
    EXPECT_EQ(probes, (std::vector<std::string>{"spectral orb", "default cast"})) << "nothing charged is left";
}

} // namespace

} // namespace ThrowOrderGameTests
