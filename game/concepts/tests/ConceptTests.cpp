/*
 * Tests the multipliers an entity carries for its concepts, such as size or speed. A concept is an
 * entity of its own, linked to its owner, and its multiplier is a component on that concept
 * entity. Writes through AbstractEntityConcept go out as events that an enabled
 * DefaultMultiplierImplementation answers, while reads give 1 where nothing is stored. Concepts
 * can be nested, and the typed path and the run-time resolver must arrive at the same entities.
 * The implementation has to be enabled before a write, or the write is lost.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/AbstractConceptInitializer.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/AbstractEntityConceptResolver.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/MultiplierComponentExtensions.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace ConceptTests {

using Verrin::Entities::Entity;
using namespace WildWeave;
using ChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;
using RevertType = RevertEntityMultiplierEvent::RevertType;

namespace {

// Gives each test an initialized concept system and one enabled default implementation, so a plain
// Set or Modify works from the first line of the test.
class ConceptTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AbstractConceptInitializer::OnInitialize();
        implementation = Engine::SceneObject::Create("Multipliers")->AddComponent<DefaultMultiplierImplementation>();
    }
    // Only reads. It creates neither a concept entity nor a multiplier, so it can be used in
    // checks that nothing was created.
    static float Size(Entity e) { return AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(e); }
    // Unlike Size, this creates the concept entity when it is missing, so a test that expects no
    // concept must not call it first.
    static Entity SizeEntity(Entity e) { return SubConceptComponentExtensions::GetOrAddSubConcept<SizeConcept>(e).Entity; }

    // Kept so that a test can switch the implementation off and on. The component belongs to its
    // scene object and is not deleted here.
    DefaultMultiplierImplementation* implementation = nullptr;
};

} // namespace

TEST_F(ConceptTest, ReadingCreatesNothingAndAbsentReadsAsOne) {
    const Entity owner = Entity::CreateEmpty();
    EXPECT_EQ(Size(owner), 1.0f);
    // There is no concept entity yet, and a revert must not create one just to write a 1 into it.
    AbstractEntityConcept::RevertMultiplierOfConcept<SizeConcept>(owner);
    EXPECT_FALSE(owner.Has<SubConceptComponent<SizeConcept>>());

    const Entity concept_ = SizeEntity(owner);
    EXPECT_EQ(Size(owner), 1.0f) << "a concept entity without a multiplier";
    EXPECT_FALSE(concept_.Has<MultiplierComponent>());
    EXPECT_EQ(SubConceptComponentExtensions::GetConceptDirectParent(concept_), owner);
    // Asking a concept entity for its own concept returns that entity, so no size of a size is
    // ever nested below it.
    EXPECT_EQ(SizeEntity(concept_), concept_) << "a size concept asked for its size is itself";
    // The owner is no concept and so has no parent concept link to follow, which is an error and
    // not a null result.
    EXPECT_THROW(SubConceptComponentExtensions::GetConceptDirectParent(owner), Engine::Exception);
}

TEST_F(ConceptTest, ModifySetAndRevert) {
    const Entity owner = Entity::CreateEmpty();
    // Modify multiplies what is there and counts a missing multiplier as 1: 1 * 2 = 2, and then 2
    // * 0.5 = 1.
    AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(owner, 2.0f);
    EXPECT_FLOAT_EQ(Size(owner), 2.0f);
    AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(owner, 0.5f);
    EXPECT_FLOAT_EQ(Size(owner), 1.0f);
    // Set replaces the value instead of multiplying it, so the next modify gives 3 * 2 = 6.
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(owner, 3.0f);
    AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(owner, 2.0f);
    EXPECT_FLOAT_EQ(Size(owner), 6.0f);
    AbstractEntityConcept::RevertMultiplierOfConcept<SizeConcept>(owner);
    EXPECT_FLOAT_EQ(Size(owner), 1.0f);
    // Reverting writes 1 and keeps the component, so "reverted" and "never set" read the same but
    // are stored differently.
    EXPECT_TRUE(SizeEntity(owner).Has<MultiplierComponent>()) << "after a revert the multiplier is present";
}

// The writes column tells a multiplier that was left alone from one written again with the same
// value. RevertIfDecreased at 1 does write, so its condition takes in 1 itself, and a type outside
// the enum does nothing at all.
TEST_F(ConceptTest, RevertTypes) {
    const struct {
        RevertType type;
        float from;
        float expected;
        bool writes;
    } cases[] = {
        {RevertType::RevertIfIncreased, 0.5f, 0.5f, false}, {RevertType::RevertIfIncreased, 2.0f, 1.0f, true},
        {RevertType::RevertIfDecreased, 2.0f, 2.0f, false}, {RevertType::RevertIfDecreased, 0.5f, 1.0f, true},
        {RevertType::RevertIfDecreased, 1.0f, 1.0f, true},  {RevertType::Revert, 4.0f, 1.0f, true},
        {static_cast<RevertType>(7), 4.0f, 4.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " from " << c.from);
        const Entity owner = Entity::CreateEmpty();
        AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(owner, c.from);
        // Created after the starting value is set, so only the change made by the revert is
        // counted. It hears the changes of all entities, so nothing else may change a multiplier
        // before the count is read.
        Testing::EntityEventRecorder<ChangedEvent> changes;
        RevertEntityMultiplierEvent revert{c.type};
        // Raised directly on the concept entity, which lets the case choose the revert type.
        Verrin::Entities::Events::EntityEvents::Invoke(revert, SizeEntity(owner), Entity::Null);
        EXPECT_FLOAT_EQ(Size(owner), c.expected);
        EXPECT_EQ(changes.Count(), c.writes ? 1u : 0u);
    }
}

TEST_F(ConceptTest, WithoutAnEnabledImplementationTheEventsDoNothing) {
    const Entity owner = Entity::CreateEmpty();
    // With nobody to answer the event the write is simply dropped, without an error, and reading
    // falls back to 1.
    implementation->SetEnabled(false);
    AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(owner, 3.0f);
    EXPECT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<SpeedConcept>(owner), 1.0f);
    // The dropped write is not made up for later: it has to be sent again once the implementation
    // is enabled.
    implementation->SetEnabled(true);
    AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(owner, 3.0f);
    EXPECT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<SpeedConcept>(owner), 3.0f);
}

TEST_F(ConceptTest, AnImplementationBeforeTheDefaultTakesTheEvent) {
    const Entity owner = Entity::CreateEmpty();
    std::vector<float> seen;
    const auto before = Engine::Delegate<void(SetEntityMultiplierEvent&)>::FromLambda(this, [&](SetEntityMultiplierEvent& e) {
        seen.push_back(e.Amount);
        // Consuming the event keeps it from the default implementation. Without this line the
        // default would also run and the last check would read 0.5.
        Verrin::Entities::Events::EntityEvents::Consume(e);
    });
    // The lower the order, the earlier the turn, and -99 puts this one ahead of the default.
    Verrin::Entities::Events::EntityEvents::Implement<SetEntityMultiplierEvent>(before, -99);
    AbstractEntityConcept::SetMultiplierOfConcept<HealthConcept>(owner, 0.5f);
    // Taken out before the test ends, because the handler refers to the local list.
    Verrin::Entities::Events::EntityEvents::Unimplement<SetEntityMultiplierEvent>(before);
    EXPECT_EQ(seen, std::vector<float>{0.5f});
    EXPECT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<HealthConcept>(owner), 1.0f);
}

TEST_F(ConceptTest, RevertAllReachesConceptsOfConcepts) {
    const Entity owner = Entity::CreateEmpty();
    // Builds owner, magic, sword, size as one chain. The longer paths reuse the entities that the
    // shorter ones have made, so the ids held here are the ones reverted below.
    const MagicConcept magic = SubConceptComponentExtensions::GetOrAddSubConcept<MagicConcept>(owner);
    const WWSwordConcept sword = SubConceptComponentExtensions::GetOrAddSubConcept<MagicConcept, WWSwordConcept>(owner);
    const SizeConcept size = SubConceptComponentExtensions::GetOrAddSubConcept<MagicConcept, WWSwordConcept, SizeConcept>(owner);
    AbstractEntityConcept::SetMultiplierOfConcept<MagicConcept>(owner, 2.0f);
    AbstractEntityConcept::SetMultiplierOfConcept<WWSwordConcept>(magic.Entity, 3.0f);
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(sword.Entity, 4.0f);
    // This size belongs directly to the owner and is a different entity from the sword's size,
    // which keeps its own 4.
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(owner, 5.0f);
    EXPECT_EQ(SubConceptComponentExtensions::GetConceptRootParent(size.Entity), owner);

    // Sent only to the owner, so the revert has to walk down through every level of the chain by
    // itself.
    RevertAllConceptMultipliersEvent all{};
    Verrin::Entities::Events::EntityEvents::Invoke(all, owner, Entity::Null);
    EXPECT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<MagicConcept>(owner), 1.0f);
    EXPECT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<WWSwordConcept>(magic.Entity), 1.0f);
    EXPECT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(sword.Entity), 1.0f);
    EXPECT_EQ(Size(owner), 1.0f);
}

TEST_F(ConceptTest, DestroyingTheOwnerDestroysItsConceptsWithALastChangeToOne) {
    const Entity owner = Entity::CreateEmpty();
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(owner, 4.0f);
    const Entity concept_ = SizeEntity(owner);
    // Starts after the multiplier was set to 4, so the single change recorded is the one caused by
    // the destruction.
    Testing::EntityEventRecorder<ChangedEvent> changes;
    owner.Destroy();
    ASSERT_EQ(changes.On(concept_).size(), 1u);
    // The last change reports 1 and not 4, so a listener that follows the multiplier ends on the
    // neutral value.
    EXPECT_EQ(changes.On(concept_)[0].Component.Multiplier, 1.0f);
    EXPECT_FALSE(concept_.Has<ConceptComponent<SizeConcept>>());
    EXPECT_FALSE(concept_.Has<MultiplierComponent>());
}

TEST_F(ConceptTest, APathCreatesItsChainOnceAndResolvesFromData) {
    AbstractEntityConceptResolver resolver;
    // The path is read from type names in the data, outermost concept first, so each entry is
    // resolved below the one before it.
    from_json(nlohmann::json::parse(R"({"_conceptHierarchy": [{"_typeName": "WildWeave.MagicConcept, WildWeave"},
        {"_typeName": "WildWeave.WWSwordConcept, WildWeave"}, {"_typeName": "WildWeave.SizeConcept, WildWeave"}]})"),
              resolver);
    ASSERT_EQ(resolver.Count(), 3);
    // Counted from the end starting at 1, so FromEnd(1) is the last entry, the size.
    EXPECT_EQ(resolver.FromEnd(1), Engine::TypeId::Of<SizeConcept>());

    const Entity owner = Entity::CreateEmpty();
    const Entity end = resolver.Resolve(owner);
    // A second resolve must find the chain made by the first and not build another one beside it.
    EXPECT_EQ(resolver.Resolve(owner), end);
    EXPECT_TRUE(NonGenericAbstractEntityConcepts::EntityIsConcept(end, Engine::TypeId::Of<SizeConcept>()));
    const Entity sword = SubConceptComponentExtensions::GetConceptDirectParent(end);
    EXPECT_TRUE(sword.Has<ConceptComponent<WWSwordConcept>>());
    EXPECT_EQ(SubConceptComponentExtensions::GetConceptDirectParent(SubConceptComponentExtensions::GetConceptDirectParent(sword)), owner);
    EXPECT_EQ(end, (SubConceptComponentExtensions::GetOrAddSubConcept<MagicConcept, WWSwordConcept, SizeConcept>(owner).Entity))
        << "the generic and the run-time paths find the same entities";
    // An empty path has no steps to take and ends where it started, at the owner.
    EXPECT_EQ(AbstractEntityConceptResolver().Resolve(owner), owner);

    // A sub-concept met first in data still takes part in reverting all.
    AbstractEntityConcept::SetMultiplierOfConcept<WWSwordConcept>(SubConceptComponentExtensions::GetConceptDirectParent(sword), 2.0f);
    RevertAllConceptMultipliersEvent all{};
    Verrin::Entities::Events::EntityEvents::Invoke(all, owner, Entity::Null);
    EXPECT_EQ(sword.GetOrDefault(MultiplierComponent::Default).Multiplier, 1.0f);

    // A component type that is not a concept is refused, so bad data cannot create a concept
    // entity of the wrong kind.
    EXPECT_THROW(AbstractEntityConceptResolver::GetOrAddConcept(owner, Engine::TypeId::Of<MultiplierComponent>()),
                 Engine::ArgumentException);
}

TEST_F(ConceptTest, AConceptEntitysListenersHearItsChangesUntilTheyLeave) {
    const Entity owner = Entity::CreateEmpty();
    const SizeConcept size = SubConceptComponentExtensions::GetOrAddSubConcept<SizeConcept>(owner);
    std::vector<float> seen;
    const auto listener =
        Engine::Delegate<void(ChangedEvent&)>::FromLambda(this, [&](ChangedEvent& e) { seen.push_back(e.Component.Multiplier); });
    MultiplierComponentExtensions::SubscribeToMultiplierChanged(size, listener);
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(owner, 2.0f);
    // A speed change on the same owner lives on another concept entity, so the size listener must
    // not hear it.
    AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(owner, 3.0f);
    MultiplierComponentExtensions::UnsubscribeFromMultiplierChanged(size, listener);
    // Made after the listener has left. The list therefore holds only the 2, neither the 3 nor the
    // 4.
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(owner, 4.0f);
    EXPECT_EQ(seen, std::vector<float>{2.0f});
}

} // namespace ConceptTests
