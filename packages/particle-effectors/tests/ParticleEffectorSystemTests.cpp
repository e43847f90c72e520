// The registry of enabled effectors: its order by Order with ties in registration order, and the
// enumeration of an extra list followed by the registered effectors of a layer mask.
#include "ParticleEffectorTest.h"
#include "engine/base/Exceptions.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleEffectorSystem.h"

namespace ParticleEffectorSystemTests {

using Engine::Handle;
using Verrin::ParticleEffectors::ParticleEffector;
using Verrin::ParticleEffectors::ParticleEffectorSystem;
using Verrin::ParticleEffectors::Effectors::GravityParticleEffector;

// Builds effectors that stay out of the registry until a test enables them, and turns enumerations
// into lists of object names, so that a failed comparison shows the order at a glance.
class ParticleEffectorSystemTest : public ParticleEffectorsTest::ParticleEffectorTest {
protected:
    // Made disabled, so that each test decides when it registers.
    GravityParticleEffector* Effector(const char* name, int32_t order, int32_t layers = 1) {
        auto* effector = Engine::SceneObject::Create(name)->AddComponent<GravityParticleEffector>();
        effector->SetEnabled(false);
        effector->SetOrder(order);
        effector->SetLayers(layers);
        return effector;
    }
    // Takes the enumerator by value and runs it to its end. An entry whose effector was destroyed
    // still takes its place in the sequence and is written as "(gone)".
    static std::vector<std::string> Names(ParticleEffectorSystem::EffectorLayerMaskEnumerator e) {
        std::vector<std::string> out;
        while (e.MoveNext()) out.push_back(e.Current() != nullptr ? e.Current()->sceneObject().name() : "(gone)");
        return out;
    }
    // A mask of -1 has all bits set, so it matches an effector on any layer.
    static std::vector<std::string> Sorted() { return Names(ParticleEffectorSystem::GetEffectors(-1)); }
};

TEST_F(ParticleEffectorSystemTest, KeepsEnabledEffectorsSortedByOrderWithTiesInRegistrationOrder) {
    GravityParticleEffector* a = Effector("a", 5);
    GravityParticleEffector* b = Effector("b", 1);
    GravityParticleEffector* c = Effector("c", 5);
    GravityParticleEffector* d = Effector("d", -2);
    for (GravityParticleEffector* e : {a, b, c, d}) e->SetEnabled(true);
    // Order goes from low to high: -2, 1, then the two fives, where a was enabled before c.
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"d", "b", "a", "c"}));

    a->SetEnabled(false);
    EXPECT_FALSE(ParticleEffectorSystem::IsRegistered(*a));
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"d", "b", "c"}));
    // Enabling again counts as a new registration, so a loses its place and now follows c, which
    // has the same order.
    a->SetEnabled(true);
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"d", "b", "c", "a"})) << "a tie goes after the earlier registration";

    ParticleEffectorSystem::RegisterEffector(*b);
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"d", "b", "c", "a"})) << "registering twice changes nothing";

    b->SetOrder(9);
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"d", "c", "a", "b"})) << "a changed order re-sorts";
    d->SetEnabled(false);
    // Neither a new order nor marking it dirty may bring a disabled effector back into the
    // registry.
    d->SetOrder(100);
    ParticleEffectorSystem::SetEffectorDirty(*d);
    EXPECT_FALSE(ParticleEffectorSystem::IsRegistered(*d));

    // Destroying the object must unregister its effector; a stale entry would show up here as
    // "(gone)".
    Engine::Object::DestroyImmediate(&c->sceneObject());
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"a", "b"}));
    Engine::Object::DestroyImmediate(&b->sceneObject());
    EXPECT_EQ(ParticleEffectorSystem::SortedEffectors().size(), 1u);
}

TEST_F(ParticleEffectorSystemTest, EnumeratesTheExtraListUnfilteredThenTheMasksLayers) {
    // The layers are bits: one is on bit 0, two on bit 1, both on the two of them, so 0b010
    // selects two and both. The effector on bit 2 stays disabled and can be reached through the
    // extra list alone.
    GravityParticleEffector* one = Effector("one", 0, 0b001);
    GravityParticleEffector* two = Effector("two", 1, 0b010);
    GravityParticleEffector* both = Effector("both", 2, 0b011);
    GravityParticleEffector* off = Effector("off", 3, 0b100);
    for (GravityParticleEffector* e : {one, two, both}) e->SetEnabled(true);
    GravityParticleEffector* gone = Effector("gone", 0);
    // The handles are taken while the effector still exists and it is destroyed afterwards, so the
    // list holds an entry that no longer resolves. The extra list ignores the mask: two appears
    // there even when the mask is 0b001 or 0.
    const std::vector<Handle<ParticleEffector>> extra{off, gone, two};
    Engine::Object::DestroyImmediate(&gone->sceneObject());

    const struct {
        const char* name;
        bool withExtra;
        int32_t mask;
        std::vector<std::string> expected;
    } cases[] = {
        {"mask only", false, 0b010, {"two", "both"}},
        {"every layer", false, -1, {"one", "two", "both"}},
        {"a layer no one is on", false, 0b1000, {}},
        {"extra list first, disabled and gone entries too", true, 0b001, {"off", "(gone)", "two", "one", "both"}},
        {"a zero mask gives the extra list alone", true, 0, {"off", "(gone)", "two"}},
        {"nothing", false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(ParticleEffectorSystem::GetEffectors(c.withExtra ? &extra : nullptr, c.mask)), c.expected);
    }

    // Before the first MoveNext there is no current effector. Reset throws even in the middle of
    // an enumeration, so going through again takes a new enumerator.
    auto e = ParticleEffectorSystem::GetEffectors(-1);
    EXPECT_EQ(e.Current(), nullptr);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_THROW(e.Reset(), Engine::NotImplementedException);
}

} // namespace ParticleEffectorSystemTests
