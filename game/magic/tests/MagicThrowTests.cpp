// Throws on the real entity events: the spells' throw listeners on the user's entity at their orders,
// each taking the throw (and consuming it) only while charged.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/MagicThrowType.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/WildWeavePower.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"

namespace WildWeave {
namespace {

using Verrin::Common::RayData;
using Verrin::Entities::Entity;
using Verrin::Entities::UserEntities;
using Verrin::Entities::Events::EntityEvents;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

// A throw listener as a spell registers it: After band on the user's entity. A charged spell casts
// and consumes the throw; the default cast always casts and never consumes.
struct Spell {
    // The name is written to the trace and also matched against the charged sets in the tests, so
    // its spelling has to agree with both.
    std::string name;
    int32_t order = 0;
    bool consumesWhenCharged = true;
    bool charged = false;
    // Not owned. OnThrown uses it without a check, so it has to be set before the first throw;
    // SetUp does that.
    std::vector<std::string>* trace = nullptr;

    // Leaves one entry per call: the bare name if the spell let the throw pass, or the name
    // followed by "casts" if it took it. The trace therefore shows both who was reached and who
    // acted.
    void OnThrown(MagicThrownEvent& thrown, Entity, Entity) {
        if (!charged) {
            trace->push_back(name);
            return;
        }
        trace->push_back(name + " casts");
        if (consumesWhenCharged) EntityEvents::Consume(thrown);
    }
};

class MagicThrowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        user.User = Entity::CreateEmpty();
        user.LeftHand = Entity::CreateEmpty();
        user.RightHand = Entity::CreateEmpty();
        // The spells are built with only a name and an order, so their trace pointers are null
        // until this loop runs.
        for (Spell* spell : {&lightning, &neutronOrb, &tornado, &spectralOrb, &defaultCast}) spell->trace = &trace;
        defaultCast.consumesWhenCharged = false;
        // Charged but not consuming: the default cast records "default cast casts" whenever a
        // throw reaches it and leaves the event unconsumed.
        defaultCast.charged = true;
    }
    // The listeners are registered by pointer to spells inside this fixture, and each test gets a
    // new fixture. Left in place, they would be called on destroyed objects by the next test's
    // throw.
    void TearDown() override { EntityEvents::ClearListeners<MagicThrownEvent>(); }

    // Subscribed in an order unlike their orders: only the orders may decide.
    void SubscribeAll() {
        // The order is passed along at this point, so a test that changes a spell's order has to
        // do it before calling SubscribeAll.
        for (Spell* spell : {&defaultCast, &tornado, &lightning, &spectralOrb, &neutronOrb})
            Ext::SubscribeTo<&Spell::OnThrown>(user.User, spell, spell->order);
    }

    // The event is always raised on the user; the type only changes the source that ThrowSource
    // picks, for example the right hand by default.
    void Throw(MagicThrowType type = MagicThrowType::RightHand) {
        const MagicThrownEvent thrown{type, RayData({0.1f, 1.2f, 0.3f}, {0.0f, 2.0f, 6.0f})};
        user.User.Event(thrown).From(MagicThrownEvent::ThrowSource(type, user)).Invoke();
    }

    UserEntities user;
    std::vector<std::string> trace;
    Spell lightning{"lightning", MagicThrowListenerOrder::Lightning};
    Spell neutronOrb{"neutron orb", MagicThrowListenerOrder::NeutronOrb};
    Spell tornado{"tornado", MagicThrowListenerOrder::TornadoDetectionVR};
    Spell spectralOrb{"spectral orb", MagicThrowListenerOrder::SpectralOrbDefault};
    Spell defaultCast{"default cast", MagicThrowListenerOrder::DefaultCast};
};

TEST_F(MagicThrowTest, TheFirstChargedSpellTakesTheThrowAndHidesItFromTheRest) {
    // The names of the spells to charge, and the exact trace one throw should then leave.
    struct Case {
        std::set<std::string> charged;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {{}, {"lightning", "neutron orb", "tornado", "spectral orb", "default cast casts"}},
        {{"lightning"}, {"lightning casts"}},
        {{"neutron orb"}, {"lightning", "neutron orb casts"}},
        {{"tornado"}, {"lightning", "neutron orb", "tornado casts"}},
        {{"spectral orb"}, {"lightning", "neutron orb", "tornado", "spectral orb casts"}},
        {{"neutron orb", "spectral orb"}, {"lightning", "neutron orb casts"}},
        {{"lightning", "neutron orb", "tornado", "spectral orb"}, {"lightning casts"}},
    };
    // One subscription serves all the cases, since OnThrown reads the charged flag at the time of
    // the throw.
    SubscribeAll();
    for (const Case& c : cases) {
        std::string label;
        // The default cast is left out, so it stays charged as SetUp made it. Every other flag is
        // set again for each case, which keeps a charge from leaking into the next one.
        for (Spell* spell : {&lightning, &neutronOrb, &tornado, &spectralOrb}) {
            spell->charged = c.charged.count(spell->name) > 0;
            if (spell->charged) label += spell->name + " ";
        }
        trace.clear();
        Throw();
        EXPECT_EQ(trace, c.heard) << "charged: " << label;
        // Expected to be true exactly when some spell is charged: false for the empty set, even
        // though the default cast acts, and true for {"tornado"}. It tells of the latest event, so
        // it is read right after Throw.
        EXPECT_EQ(EntityEvents::LastEventWasConsumed(), !c.charged.empty())
            << "charged: " << label << "(the default cast never consumes)";
    }
}

TEST_F(MagicThrowTest, ASpectralOrbOrderedBelowLightningSeesTheThrowFirst) {
    // Set before subscribing, because the order is handed over then. Nothing but the default cast
    // is charged for the first throw, so all five spells are heard and the whole sequence can be
    // checked.
    spectralOrb.order = -111;
    SubscribeAll();
    Throw();
    EXPECT_EQ(trace, (std::vector<std::string>{"spectral orb", "lightning", "neutron orb", "tornado", "default cast casts"}));

    // Only the flags change here, so the same subscriptions are used again. Both spells would
    // consume the throw, and the single entry proves that the order decides which one gets it.
    trace.clear();
    spectralOrb.charged = true;
    lightning.charged = true;
    Throw();
    EXPECT_EQ(trace, std::vector<std::string>{"spectral orb casts"}) << "the charged lightning never sees it";
}

TEST_F(MagicThrowTest, OneHandThrowsComeFromTheHandAndTwoHandThrowsFromTheUser) {
    struct Heard {
        MagicThrowType type;
        Entity target, source;
        RayData velocity;
    };
    std::vector<Heard> heard;
    // The lambda writes to the local vector by reference, so no throw may follow the end of this
    // test until TearDown has removed the listener.
    Ext::SubscribeTo<MagicThrownEvent>(
        user.User, Engine::Delegate<void(MagicThrownEvent&, Entity, Entity)>::FromLambda(
                       this, [&](MagicThrownEvent& e, Entity target, Entity source) {
                           heard.push_back({e.ThrowType, target, source, e.Velocity});
                       }));
    const struct {
        MagicThrowType type;
        Entity source;
    } cases[] = {
        {MagicThrowType::RightHand, user.RightHand},
        {MagicThrowType::LeftHand, user.LeftHand},
        {MagicThrowType::Both, user.User},
    };
    for (const auto& c : cases) {
        heard.clear();
        Throw(c.type);
        // An assertion that stops the test, since the lines below index the first element.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].type, c.type);
        EXPECT_EQ(heard[0].target, user.User);
        EXPECT_EQ(heard[0].source, c.source) << "throw type " << static_cast<int>(c.type);
        EXPECT_TRUE(heard[0].velocity == RayData({0.1f, 1.2f, 0.3f}, {0.0f, 2.0f, 6.0f}));
    }
    // One past Both, the highest of the three types, so it matches no source.
    EXPECT_THROW(MagicThrownEvent::ThrowSource(static_cast<MagicThrowType>(3), user),
                 Engine::ArgumentOutOfRangeException);
}

TEST_F(MagicThrowTest, CastEventsAreEqualByTheirPowerWhateverTheirTargets) {
    std::vector<WildWeaveCastEvent> heard;
    // Subscribed without naming an entity, so that casts raised on the user and on the right hand
    // land in the same vector.
    EntityEvents::SubscribeTo<WildWeaveCastEvent>(Engine::Delegate<void(WildWeaveCastEvent&)>::FromLambda(
        this, [&](WildWeaveCastEvent& e) { heard.push_back(e); }));
    user.User.Event(WildWeaveCastEvent{WildWeavePower::Lightning}).Invoke();
    user.RightHand.Event(WildWeaveCastEvent{WildWeavePower::Lightning}).Invoke();
    user.User.Event(WildWeaveCastEvent{WildWeavePower::Guide}).Invoke();
    // TearDown clears only the throw listeners. This one refers to the local vector, so it has to
    // be removed before the test returns.
    EntityEvents::ClearListeners<WildWeaveCastEvent>();

    ASSERT_EQ(heard.size(), 3u);
    // The first two casts are both Lightning but were raised on different entities; the third
    // shares the user with the first but is Guide. Equality thus has to follow the power and not
    // the target.
    EXPECT_TRUE(heard[0] == heard[1]);
    EXPECT_FALSE(heard[0] == heard[2]);
    EXPECT_EQ(std::hash<WildWeaveCastEvent>{}(heard[2]), 11u) << "the hash is the power's value";
    // The set relies on the hash and on equality together: two Lightning casts and one Guide cast
    // collapse to two elements.
    const std::unordered_set<WildWeaveCastEvent> distinct(heard.begin(), heard.end());
    EXPECT_EQ(distinct.size(), 2u);
}

// Stored and authored data carry these numbers.
TEST(MagicEnumsTest, ValuesKeepTheirNumbers) {
    // The numbers are written out so that inserting or reordering a power, which would shift the
    // ones after it, fails here.
    const std::pair<WildWeavePower, int> powers[] = {
        {WildWeavePower::Gather, 0},      {WildWeavePower::Sword, 1},
        {WildWeavePower::Shield, 2},      {WildWeavePower::NeutronOrb, 3},
        {WildWeavePower::NeutronOrbExplosion, 4}, {WildWeavePower::SpectralOrb, 5},
        {WildWeavePower::Lightning, 6},   {WildWeavePower::SonicScream, 7},
        {WildWeavePower::Tornado, 8},     {WildWeavePower::Telekinesis, 9},
        {WildWeavePower::WildWeave, 10},  {WildWeavePower::Guide, 11},
    };
    for (const auto& [power, value] : powers) EXPECT_EQ(static_cast<int32_t>(power), value);
    // Checked by the compiler: a change to a narrower or wider underlying type stops the build.
    static_assert(sizeof(WildWeavePower) == 4);
    EXPECT_EQ(static_cast<int32_t>(MagicThrowType::RightHand), 0);
    EXPECT_EQ(static_cast<int32_t>(MagicThrowType::LeftHand), 1);
    EXPECT_EQ(static_cast<int32_t>(MagicThrowType::Both), 2);
}

} // namespace
} // namespace WildWeave
