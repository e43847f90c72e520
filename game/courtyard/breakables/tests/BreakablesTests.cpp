// The breakable and the fracturable object on real bodies and entities: the whole swapped for its
// flying pieces (away from whoever killed it), the explosive break, and parts breaking off one health
// change at a time, by their thresholds and their chance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "game/courtyard/breakables/BreakableObject.h"
#include "game/courtyard/breakables/FieldTables.h"
#include "game/courtyard/breakables/FracturableObject.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "packages/entities/events/EntityTransformHierarchyChangedEvent.h"
#include "packages/entities/hierarchy/UserComponent.h"

namespace BreakablesTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::WildWeave::TESSERA::DungeonObjectDespawner;
using namespace PhysicsEffectsTest;
using WildWeave::Testing::EntityEventRecorder;

namespace {

// Builds a piece as the break code expects to find it: a child of the whole, placed by a local
// offset and inactive. Gravity is off, so a velocity measured later comes from the break and not
// from falling.
SceneObject* Piece(const std::string& name, SceneObject& under, Vector3 local, bool withBody = true) {
    SceneObject* piece = SceneObject::Create(name, &under.transform());
    piece->transform().SetLocalPosition(local);
    if (withBody) {
        piece->AddComponent<Engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
        piece->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    }
    piece->SetActive(false);
    return piece;
}

struct Breakable {
    WildWeave::BreakableObject* breakable = nullptr;
    Thing thing;
    std::vector<SceneObject*> pieces;
};

// Holds what the breakable tests share: a room that parents the crates, the despawner that marks
// freed pieces, and recorders for fragment and damage events. The recorders are read per entity,
// so several crates can be broken in one test.
class BreakableTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        // A fixed seed makes the random speeds and spins the same on each run.
        Engine::Random::InitState(7);
        WildWeave::RegisterBreakablesFieldTables();
        despawner = std::make_unique<DungeonObjectDespawner>();
        room = MakeThing("Room", {0, -5, 0}, BodyKind::None);
    }
    void TearDown() override {
        despawner.reset();
        PhysicsEffectsWorld::TearDown();
    }

    // A breakable at `at`, a child object and entity of a room, with two pieces with bodies either side,
    // a null entry and a piece without a body.
    Breakable Make(Vector3 at) {
        Breakable made;
        made.thing = MakeThing("Crate", at, BodyKind::Rigid, room.Object);
        made.thing.Entity.MakeChildOf(room.Entity);
        SceneObject& o = *made.thing.Object;
        // The crate stays inactive while it is put together, so the component has its parts and
        // its despawner before it is first enabled.
        o.SetActive(false);
        made.pieces = {Piece("Piece Left", o, {-0.2f, 0, 0}), Piece("Piece Right", o, {0.2f, 0, 0}),
                       Piece("Splinter", o, {0, 0.2f, 0}, false)};
        made.breakable = o.AddComponent<WildWeave::BreakableObject>();
        // The empty handle sits between two real pieces, so a break that stopped at a null entry
        // would leave the right piece and the splinter inactive.
        made.breakable->_brokenParts = {made.pieces[0], Engine::Handle<SceneObject>(), made.pieces[1], made.pieces[2]};
        made.breakable->SetObjectDespawner(despawner.get());
        o.SetActive(true);
        return made;
    }

    Thing room;
    std::unique_ptr<DungeonObjectDespawner> despawner;
    EntityEventRecorder<WildWeave::EntityFragmentedEvent> fragments;
    EntityEventRecorder<WildWeave::EntityDamagedEvent> damage;
};

// The unit direction of v.
Vector3 Dir(Vector3 v) { return v / v.magnitude(); }

} // namespace

TEST_F(BreakableTest, TheWholeIsSwappedForItsPiecesWhichFlyFromTheKillersCentreOrItsOwnAndGoToTheDespawner) {
    // The two flags give the expected origin of the flight: the thrower's position when the killer
    // has a body, otherwise the crate's own. The third case skips the kill event and calls Break
    // itself.
    const struct {
        const char* name;
        bool killed;
        bool killerHasBody;
    } cases[] = {
        {"killed by a thrown object: away from the thrower", true, true},
        {"killed by nobody in particular: away from its own centre", true, false},
        {"broken by a direct call: away from its own centre", false, false},
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases lie 10 apart because the pieces of earlier ones stay in the world and could
        // otherwise touch the next crate.
        x += 10.0f;
        Breakable b = Make({x, 0, 0});
        const Thing thrower = MakeThing("Thrower", {x, 0, -3}, BodyKind::Rigid);
        const Vector3 centre = c.killerHasBody ? thrower.Position() : b.thing.Position();
        // Taken before the break, since a handle reads null once its object is destroyed, where
        // the raw pointer would dangle.
        const Engine::Handle<SceneObject> whole(b.thing.Object);
        if (c.killed)
            WildWeave::EntityKilledEventExtensions::KilledEvent(b.thing.Entity).From(c.killerHasBody ? thrower.Entity : Entity::Null).Invoke();
        else
            b.breakable->Break();

        EXPECT_EQ(fragments.On(b.thing.Entity).size(), 1u);
        // The splinter, at index 2, has no body and therefore no velocity to check; it is tested
        // on its own below.
        for (int i = 0; i < 2; ++i) {
            SceneObject* piece = b.pieces[i];
            SCOPED_TRACE(piece->name());
            EXPECT_TRUE(piece->activeSelf());
            EXPECT_EQ(piece->transform().parent(), room.Object->transform().parent()) << "beside the root entity";
            EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(piece));
            const Engine::RigidBody* body = piece->GetComponent<Engine::RigidBody>();
            // The expected speed is the distance from the origin times a factor from 2 to 5. At a
            // distance of 0.2 that is 0.4 to 1.0, give or take 0.001.
            const Vector3 away = piece->transform().position() - centre;
            const float speed = body->velocity().magnitude();
            EXPECT_GE(speed, 2.0f * away.magnitude() - 1e-3f);
            EXPECT_LE(speed, 5.0f * away.magnitude() + 1e-3f);
            // The dot product of two unit vectors is 1 when they point the same way, so this
            // checks direction apart from speed.
            EXPECT_NEAR(Vector3::Dot(Dir(body->velocity()), Dir(away)), 1.0f, 1e-4f);
            EXPECT_GT(body->angularVelocity().magnitude(), 0.0f);
            EXPECT_LE(body->angularVelocity().magnitude(), 3.0f + 1e-4f);
        }
        EXPECT_TRUE(b.pieces[2]->activeSelf()) << "a piece without a body is freed all the same";

        // A second kill does nothing; the whole is gone at the end of the frame, the pieces stay.
        WildWeave::EntityKilledEventExtensions::KilledEvent(b.thing.Entity).Invoke();
        EXPECT_EQ(fragments.On(b.thing.Entity).size(), 1u);
        // The whole is destroyed at the end of the frame, so one step has to pass before its
        // handle can be expected to be null.
        Steps(1);
        EXPECT_EQ(whole.Get(), nullptr);
        for (SceneObject* piece : b.pieces) EXPECT_TRUE(piece->activeInHierarchy());
        thrower.Object->SetActive(false);
    }
}

// Checks the blast in two stages: what holds straight after Break, and what the physics step then
// makes of the push.
TEST_F(BreakableTest, AnExplosiveBreakPushesThePiecesOnlyByItsForceAndHurtsWhatIsAroundButNotTheUser) {
    Breakable b = Make({0, 0, 0});
    // The radius is 3. The neighbour and the user both stand 1.5 away and so inside it, while the
    // far body at 8 is outside. Neighbour and user differ in direction and in the UserComponent,
    // which is what should spare the user.
    b.breakable->_explosiveSettings = Verrin::Common::OverrideProperty<WildWeave::ExplosiveSettings>(
        WildWeave::ExplosiveSettings{200.0f, 0.5f, 3.0f, 40.0f}, true);
    const Thing crate = MakeThing("Neighbour", {1.5f, 0, 0}, BodyKind::Rigid);
    const Thing user = MakeThing("User", {0, 0, 1.5f}, BodyKind::Rigid);
    user.Entity.Add(Verrin::Entities::Components::UserComponent{});
    const Thing far = MakeThing("Far", {8, 0, 0}, BodyKind::Rigid);

    const Vector3 centre = b.thing.Position();
    b.breakable->Break();
    // The push arrives as a force, which shows in the velocity after a physics step. A velocity
    // here would mean that the ordinary launch had run as well.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(b.pieces[i]->GetComponent<Engine::RigidBody>()->velocity(), Vector3::zero()) << "no velocity set";
    EXPECT_FALSE(damage.On(crate.Entity).empty()) << "the neighbour is hurt";
    // Either outcome passes: no damage event at all, or a first one whose amount is zero.
    EXPECT_TRUE(damage.On(user.Entity).empty() || damage.On(user.Entity)[0].InflictedDamage.Amount() == 0.0f)
        << "the user is spared";
    EXPECT_TRUE(damage.On(far.Entity).empty());

    Steps(1);
    for (int i = 0; i < 2; ++i) {
        SceneObject* piece = b.pieces[i];
        const Vector3 away = piece->transform().position() - centre;
        const Vector3 velocity = piece->GetComponent<Engine::RigidBody>()->velocity();
        // Only the sideways part is compared, as the pieces sit left and right of the centre. For
        // the left piece away.x is negative, so its velocity must be negative in x too for the
        // product to be positive.
        EXPECT_GT(Vector3::Dot(velocity, Vector3(away.x, 0, 0)), 0.0f) << piece->name() << " is blown outward";
    }
}

namespace {

// The two values that vary between cases; Make copies them to ChanceToBreak and MinHealthForBreak.
struct Part {
    float chance;
    float threshold;
};

// Keeps wholes, extras and pieces in parallel vectors, where index i is part i of the latest pot.
// Make refills them on each call, but the recorders keep counting through a whole test.
class FracturableTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        Engine::Random::InitState(3);
        WildWeave::RegisterBreakablesFieldTables();
    }

    // A fracturable with one whole object, one extra object and one piece per part.
    WildWeave::FracturableObject* Make(const std::vector<Part>& parts, bool active) {
        thing = MakeThing("Pot", {0, 0, 0}, BodyKind::Rigid);
        SceneObject& o = *thing.Object;
        o.SetActive(false);
        auto* fracturable = o.AddComponent<WildWeave::FracturableObject>();
        wholes.clear();
        extras.clear();
        pieces.clear();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string n = std::to_string(i);
            wholes.push_back(SceneObject::Create("Whole " + n, &o.transform()));
            extras.push_back(SceneObject::Create("Extra " + n, &o.transform()));
            // Shards sit at positive x, so flying away from the pot's centre means a positive x
            // velocity, which the test relies on. The height grows by 0.1 per part to keep them
            // apart.
            pieces.push_back(Piece("Shard " + n, o, {0.2f, 0.1f * static_cast<float>(i), 0}));
            WildWeave::BreakawayObject part;
            part.WholeObject = wholes.back();
            // The empty handle checks that hiding the extras skips null entries.
            part.ExtraObjectsToDisable = {extras.back(), Engine::Handle<SceneObject>()};
            part.BrokenObjects = {pieces.back()};
            part.ChanceToBreak = parts[i].chance;
            part.MinHealthForBreak = parts[i].threshold;
            fracturable->_breakawayObjects.push_back(part);
        }
        fracturable->SetIsActive(active);
        o.SetActive(true);
        // Start makes the draws before the first frame. Without this step the list of remaining
        // parts would still be empty and no health change could break anything.
        Steps(1);
        return fracturable;
    }
    // Which parts are off: their whole and extra hidden, their piece freed at the scene root.
    std::vector<bool> PartsOff() const {
        std::vector<bool> off;
        for (std::size_t i = 0; i < wholes.size(); ++i) {
            // The whole object decides whether a part counts as off; the extra and the piece must
            // then agree, so a half-finished break-off fails here.
            const bool isOff = !wholes[i]->activeSelf();
            EXPECT_EQ(!extras[i]->activeSelf(), isOff) << "part " << i;
            EXPECT_EQ(pieces[i]->activeSelf(), isOff) << "part " << i;
            if (isOff) EXPECT_EQ(pieces[i]->transform().parent(), nullptr) << "part " << i;
            off.push_back(isOff);
        }
        return off;
    }

    Thing thing;
    std::vector<SceneObject*> wholes, extras, pieces;
    EntityEventRecorder<WildWeave::EntityBrokeOffEvent> brokeOff;
    EntityEventRecorder<Verrin::Entities::Events::EntityTransformHierarchyChangedEvent> hierarchy;
};

} // namespace

TEST_F(FracturableTest, PartsBreakOffOnePerHealthChangeByTheirThresholdsWhileActiveAndOnlyIfChosen) {
    using Off = std::vector<bool>;
    // Each health value is one change, and the row of the same index in off is the state after it.
    // In the second case 0.5 meets the first threshold exactly, 0.4 lies above the remaining 0.2
    // and breaks nothing, and 0.1 takes the second part. The third case sets 0 twice, so it also
    // needs a repeated value to count as a change.
    const struct {
        const char* name;
        std::vector<Part> parts;
        bool active;
        std::vector<float> health; // one change each
        std::vector<Off> off;      // after each change
    } cases[] = {
        {"a fall above every threshold breaks nothing", {{1, 0.5f}, {1, 0.2f}}, true, {0.8f}, {{false, false}}},
        {"each threshold in turn", {{1, 0.5f}, {1, 0.2f}}, true, {0.5f, 0.4f, 0.1f}, {{true, false}, {true, false}, {true, true}}},
        {"full to nothing in one blow: only the first part met, the next at the next change", {{1, 0.5f}, {1, 0.2f}}, true,
         {0.0f, 0.0f}, {{true, false}, {true, true}}},
        {"the first listed part whose threshold is met, not the highest", {{1, 0.2f}, {1, 0.6f}}, true, {0.1f},
         {{true, false}}},
        {"inactive: all damage ignored", {{1, 0.5f}, {1, 0.2f}}, false, {0.0f, 0.0f}, {{false, false}, {false, false}}},
        {"a chance of 0 never comes off, 1 always can", {{0, 0.9f}, {1, 0.5f}}, true, {0.1f, 0.0f},
         {{false, true}, {false, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WildWeave::FracturableObject* fracturable = Make(c.parts, c.active);
        // The recorder is shared by all cases, so counts are taken relative to this one.
        const std::size_t before = brokeOff.Count();
        int broken = 0;
        for (std::size_t step = 0; step < c.health.size(); ++step) {
            SCOPED_TRACE("change " + std::to_string(step));
            // The state is checked right after Set with no step between, so the break-off has to
            // happen within the call.
            thing.Entity.Set(WildWeave::HealthComponent{c.health[step]});
            const Off off = PartsOff();
            EXPECT_EQ(off, c.off[step]);
            int now = 0;
            for (bool b : off) now += b ? 1 : 0;
            // Events are examined only when a further part has come off. The total must then have
            // grown by exactly the number of parts off, which shows one event per part.
            if (now > broken) {
                ASSERT_EQ(brokeOff.Count(), before + static_cast<std::size_t>(now));
                EXPECT_EQ(brokeOff.Entries.back().Target, thing.Entity);
                EXPECT_EQ(hierarchy.Entries.back().Target, thing.Entity);
                // The event names the whole object; its position in wholes gives the index of the
                // matching piece.
                const auto it = std::find(wholes.begin(), wholes.end(), brokeOff.Entries.back().Event.BrokeObject.Get());
                ASSERT_NE(it, wholes.end());
                EXPECT_TRUE(off[static_cast<std::size_t>(it - wholes.begin())]);
                const auto* body = pieces[static_cast<std::size_t>(it - wholes.begin())]->GetComponent<Engine::RigidBody>();
                EXPECT_GT(body->velocity().x, 0.0f) << "away from the pot's centre";
            }
            broken = now;
        }
        // Parts with a chance of 0 were dropped in Start, and those broken off have left the list.
        // In the last case that is one part kept less one broken, so none; in the inactive case it
        // is two less none. This count works because the chances used are just 0 and 1.
        EXPECT_EQ(fracturable->RemainingBreakawayObjects().size(),
                  static_cast<std::size_t>(std::count_if(c.parts.begin(), c.parts.end(), [](const Part& p) { return p.chance > 0; })) -
                      static_cast<std::size_t>(broken));
        // The next pot is made at the same place, so this one is taken out of the way.
        thing.Object->SetActive(false);
    }
}

TEST(BreakawayObjectTest, AChanceOfOneAlwaysHoldsZeroNeverAndAHalfAboutHalfTheTime) {
    Engine::Random::InitState(5);
    WildWeave::BreakawayObject part;
    int held[3] = {0, 0, 0};
    const float chances[3] = {0.0f, 1.0f, 0.5f};
    // The three chances take turns on one random sequence, 2000 draws each.
    for (int i = 0; i < 2000; ++i)
        for (int k = 0; k < 3; ++k) {
            part.ChanceToBreak = chances[k];
            held[k] += part.ShouldBreak() ? 1 : 0;
        }
    EXPECT_EQ(held[0], 0);
    EXPECT_EQ(held[1], 2000);
    // For 2000 even draws the standard deviation is about 22, so a margin of 100 is more than four
    // of them.
    EXPECT_NEAR(held[2], 1000, 100);
}

} // namespace BreakablesTests
