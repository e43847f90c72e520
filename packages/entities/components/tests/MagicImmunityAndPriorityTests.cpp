/*
 * Checks two features that store claims per key on an entity: requested magic immunities and
 * priority lists. The keys are made from addresses of local ints, whose values play no part. For
 * immunities, the tests follow how requests combine and how the earlier component is set aside and
 * restored. For priorities, they follow which key leads as claims are added, moved and withdrawn.
 * Both parts also check what a Null entity and a missing or disabled component answer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/base/Exceptions.h"
#include "packages/entities/Entities.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/components/PriorityComponentExtensions.h"

using Verrin::Entities::Entity;
using Verrin::Entities::NullEntityException;
using Verrin::Entities::ObjectKey;
using Verrin::Entities::PriorityComponentExtensions;
using Verrin::Entities::Components::ImmuneToMagicComponent;
using Verrin::Entities::Components::ImmuneToMagicComponentExtensions;
using Verrin::Entities::Components::MagicImmunities;
using Original = ImmuneToMagicComponentExtensions::OriginalImmuneToMagicComponent;

namespace {

// Combined masks may have no enumerator, so the tests compare and print them as numbers.
int32_t Bits(MagicImmunities value) { return static_cast<int32_t>(value); }

// Immunity tests ------------------------------------------------------------------------------------------

struct ImmunityCase {
    MagicImmunities held;
    MagicImmunities asked;
    // The expected answers: all means that the held bits cover the asked ones completely, any that
    // they share at least one bit.
    bool all;
    bool any;
};

TEST(MagicImmunityTest, AllAndAnyCompareTheAskedBitsWithTheHeldOnes) {
    using M = MagicImmunities;
    // Asking for None is false both ways, even against Everything. A bare test of (held & asked)
    // == asked would call it true, so the empty request needs its own treatment. Rows expecting
    // false and true hold a part of what is asked.
    const ImmunityCase cases[] = {
        {M::PhysicsModification, M::Physics, false, true},
        {M::Physics, M::Physics, true, true},
        {M::Physics, M::PhysicsLocomotion, true, true},
        {M::Transmutation, M::Locomotion, false, false},
        {M::Everything, M::None, false, false},
        {M::None, M::None, false, false},
        {M::Everything, M::Everything, true, true},
        {M::Locomotion | M::Modification | M::Transmutation, M::Everything, false, true},
    };
    for (const ImmunityCase& c : cases) {
        // A new entity per row, so the component of one case cannot affect the next.
        const Entity entity = Entity::CreateEmpty();
        entity.Add(ImmuneToMagicComponent(c.held));
        EXPECT_EQ(ImmuneToMagicComponentExtensions::IsImmuneToMagicAll(entity, c.asked), c.all)
            << Bits(c.held) << " asked " << Bits(c.asked);
        EXPECT_EQ(ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(entity, c.asked), c.any)
            << Bits(c.held) << " asked " << Bits(c.asked);
    }

    // Defaults ask for everything.
    const Entity golem = Entity::CreateEmpty();
    golem.Add(ImmuneToMagicComponent::Default);
    // Leaving out the asked value amounts to asking for Everything, which the Default component
    // covers.
    EXPECT_TRUE(ImmuneToMagicComponentExtensions::IsImmuneToMagicAll(golem));
    EXPECT_TRUE(ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(golem));

    // Without an enabled component nothing is ignored.
    golem.SetEnabled<ImmuneToMagicComponent>(false);
    EXPECT_FALSE(ImmuneToMagicComponentExtensions::IsImmuneToMagicAll(golem));
    EXPECT_FALSE(ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(golem));
    // A Null entity and one without the component are both answered with false, so callers may ask
    // without checking first.
    for (const Entity nobody : {Entity::Null, Entity::CreateEmpty()}) {
        EXPECT_FALSE(ImmuneToMagicComponentExtensions::IsImmuneToMagicAll(nobody, MagicImmunities::Transmutation));
        EXPECT_FALSE(ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(nobody, MagicImmunities::Transmutation));
    }
}

// While requests exist, the component holds their union and the earlier immunities wait in
// Original. Withdrawing the last request puts them back and removes Original.
TEST(MagicImmunityTest, KeyedRequestsCombineAndTheImmunitiesFromBeforeComeBack) {
    int a = 0;
    int b = 0;
    const ObjectKey keyA(&a);
    const ObjectKey keyB(&b);
    const Entity entity = Entity::CreateEmpty();
    entity.Add(ImmuneToMagicComponent(MagicImmunities::PhysicsModification));

    ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(entity, keyA, MagicImmunities::Transmutation);
    ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(entity, keyB, MagicImmunities::Locomotion);
    // Transmutation is 1 and Locomotion 96, together 97. The earlier 8 is not mixed in; it is
    // found in Original.
    EXPECT_EQ(Bits(entity.Get<ImmuneToMagicComponent>().Immunities), 97);
    EXPECT_EQ(Bits(entity.Get<Original>().Immunities), 8);

    // A key's new request replaces its old one.
    ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(entity, keyB, MagicImmunities::NonPhysicsLocomotion);
    // keyB's 96 is replaced, not extended: 1 | 64 = 65. Had the old request stayed, the result
    // would still be 97.
    EXPECT_EQ(Bits(entity.Get<ImmuneToMagicComponent>().Immunities), 65);
    ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(entity, keyB, MagicImmunities::Locomotion);

    ImmuneToMagicComponentExtensions::WantToClearMagicImmunities(entity, keyA);
    // The union is worked out again from the remaining request, so keyA's bit disappears and 96 is
    // left.
    EXPECT_EQ(Bits(entity.Get<ImmuneToMagicComponent>().Immunities), 96);
    // Clearing a key twice, or one that never asked, changes nothing.
    ImmuneToMagicComponentExtensions::WantToClearMagicImmunities(entity, keyA);
    EXPECT_EQ(Bits(entity.Get<ImmuneToMagicComponent>().Immunities), 96);

    ImmuneToMagicComponentExtensions::WantToClearMagicImmunities(entity, keyB);
    EXPECT_EQ(entity.Get<ImmuneToMagicComponent>().Immunities, MagicImmunities::PhysicsModification);
    EXPECT_FALSE(entity.Has<Original>(true));

    // Without immunities before, the component goes with the last request.
    const Entity plain = Entity::CreateEmpty();
    ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(plain, keyA, MagicImmunities::Transmutation);
    EXPECT_EQ(plain.Get<ImmuneToMagicComponent>().Immunities, MagicImmunities::Transmutation);
    // The entity had no immunities to set aside, so there is no Original, and withdrawing the
    // request leaves it without the component.
    EXPECT_FALSE(plain.Has<Original>(true));
    ImmuneToMagicComponentExtensions::WantToClearMagicImmunities(plain, keyA);
    EXPECT_FALSE(plain.Has<ImmuneToMagicComponent>(true));

    // A fresh round of requests keeps aside what the entity has then.
    ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(entity, keyA, MagicImmunities::Everything);
    // The earlier round had restored PhysicsModification, so that value, 8, is set aside again.
    EXPECT_EQ(Bits(entity.Get<Original>().Immunities), 8);
}

TEST(MagicImmunityTest, BadRequestsAreRefusedAndChangeNothing) {
    int owner = 0;
    // Requesting on a Null entity throws, whereas withdrawing there is quietly accepted.
    EXPECT_THROW(ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(Entity::Null, ObjectKey(&owner),
                                                                            MagicImmunities::Transmutation),
                 NullEntityException);
    EXPECT_NO_THROW(ImmuneToMagicComponentExtensions::WantToClearMagicImmunities(Entity::Null, ObjectKey(&owner)));

    const Entity entity = Entity::CreateEmpty();
    entity.Add(ImmuneToMagicComponent(MagicImmunities::Transmutation));
    // The default-constructed key must be refused before the component is touched. The checks
    // below would otherwise find changed immunities or a leftover Original.
    EXPECT_THROW(
        ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(entity, ObjectKey(), MagicImmunities::Locomotion),
        Engine::ArgumentNullException);
    EXPECT_EQ(entity.Get<ImmuneToMagicComponent>().Immunities, MagicImmunities::Transmutation);
    EXPECT_FALSE(entity.Has<Original>(true));
}

// Priority tests ------------------------------------------------------------------------------------------

struct GrabTag {};
// Empty like GrabTag: the tag type alone decides which list a claim belongs to.
struct AimTag {};
using Grab = PriorityComponentExtensions::PriorityComponent<GrabTag>;

// A higher number leads, and among equal numbers the earlier claim does. Y and Z both claim 7, so
// Y leads until it withdraws and Z follows.
TEST(KeyedPriorityTest, HighestClaimantLeadsAndEqualPrioritiesKeepTheirOrder) {
    int x = 0, y = 0, z = 0;
    const ObjectKey X(&x), Y(&y), Z(&z);
    const Entity item = Entity::CreateEmpty();

    PriorityComponentExtensions::SetPriority<GrabTag>(item, 5, X);
    PriorityComponentExtensions::SetPriority<GrabTag>(item, 7, Y);
    PriorityComponentExtensions::SetPriority<GrabTag>(item, 7, Z);
    EXPECT_TRUE(PriorityComponentExtensions::IsHighestPriority<GrabTag>(item, Y));
    EXPECT_FALSE(PriorityComponentExtensions::IsHighestPriority<GrabTag>(item, Z));
    EXPECT_FALSE(PriorityComponentExtensions::IsHighestPriority<GrabTag>(item, X));

    EXPECT_TRUE(PriorityComponentExtensions::RemovePriority<GrabTag>(item, Y));
    EXPECT_TRUE(PriorityComponentExtensions::IsHighestPriority<GrabTag>(item, Z));

    // A new priority for a key moves its one entry.
    PriorityComponentExtensions::SetPriority<GrabTag>(item, 9, X);
    EXPECT_TRUE(PriorityComponentExtensions::IsHighestPriority<GrabTag>(item, X));
    // Z and X remain after Y's withdrawal. A second entry for X, beside its old one with 5, would
    // make this 3.
    EXPECT_EQ(item.Get<Grab>().PriorityKeys->size(), 2u);
    // Priorities may be negative. X falls from 9 to -1, behind Z's 7.
    PriorityComponentExtensions::SetPriority<GrabTag>(item, -1, X);
    EXPECT_TRUE(PriorityComponentExtensions::IsHighestPriority<GrabTag>(item, Z));

    // Lists of other tags are apart.
    EXPECT_FALSE(PriorityComponentExtensions::IsHighestPriority<AimTag>(item, Z));
    // Y leads the AimTag list with 0, as its single claimant, without disturbing Z's lead in the
    // other list.
    PriorityComponentExtensions::SetPriority<AimTag>(item, 0, Y);
    EXPECT_TRUE(PriorityComponentExtensions::IsHighestPriority<AimTag>(item, Y));
    EXPECT_TRUE(PriorityComponentExtensions::IsHighestPriority<GrabTag>(item, Z));
}

TEST(KeyedPriorityTest, ComponentGoesWhenItsListEmpties) {
    int x = 0, y = 0;
    const ObjectKey X(&x), Y(&y);
    const Entity item = Entity::CreateEmpty();
    PriorityComponentExtensions::SetPriority<GrabTag>(item, 1, X);
    PriorityComponentExtensions::SetPriority<GrabTag>(item, 2, Y);

    // A key that made no claim answers false, and the list keeps both entries.
    EXPECT_FALSE(PriorityComponentExtensions::RemovePriority<GrabTag>(item, ObjectKey(&item)));
    EXPECT_TRUE(PriorityComponentExtensions::RemovePriority<GrabTag>(item, X));
    // Y's claim still holds the component in place; withdrawing it empties the list and takes the
    // component away.
    EXPECT_TRUE(item.Has<Grab>());
    EXPECT_TRUE(PriorityComponentExtensions::RemovePriority<GrabTag>(item, Y));
    EXPECT_FALSE(item.Has<Grab>(true));
    EXPECT_FALSE(PriorityComponentExtensions::RemovePriority<GrabTag>(item, Y));

    // And a list comes back for the next claimant.
    PriorityComponentExtensions::SetPriority<GrabTag>(item, 3, X);
    EXPECT_TRUE(PriorityComponentExtensions::IsHighestPriority<GrabTag>(item, X));
}

// The queries and withdrawals answer false wherever no enabled list is found. Setting a priority
// has to store something, so on a Null entity it throws.
TEST(KeyedPriorityTest, MissingOrDisabledListAnswersFalseAndNullEntityIsRefused) {
    int x = 0;
    const ObjectKey X(&x);
    const Entity item = Entity::CreateEmpty();
    EXPECT_FALSE(PriorityComponentExtensions::IsHighestPriority<GrabTag>(item, X));
    EXPECT_FALSE(PriorityComponentExtensions::RemovePriority<GrabTag>(item, X));

    PriorityComponentExtensions::SetPriority<GrabTag>(item, 1, X);
    item.SetEnabled<Grab>(false);
    EXPECT_FALSE(PriorityComponentExtensions::IsHighestPriority<GrabTag>(item, X));
    // The refused withdrawal leaves the entry in the disabled list, which is why X leads again
    // once the component is enabled.
    EXPECT_FALSE(PriorityComponentExtensions::RemovePriority<GrabTag>(item, X));
    item.SetEnabled<Grab>(true);
    EXPECT_TRUE(PriorityComponentExtensions::IsHighestPriority<GrabTag>(item, X));

    EXPECT_THROW(PriorityComponentExtensions::SetPriority<GrabTag>(Entity::Null, 1, X), NullEntityException);
    EXPECT_FALSE(PriorityComponentExtensions::IsHighestPriority<GrabTag>(Entity::Null, X));
    EXPECT_FALSE(PriorityComponentExtensions::RemovePriority<GrabTag>(Entity::Null, X));
}

} // namespace
