/*
 * Checks the two inheritances and the value modifier against real entities, mostly by comparing
 * multipliers after a change. The base fixture sets up the concepts and offers helpers, and two
 * derived fixtures build a follower object and a modifier with its owner. Inheriting components
 * are added to inactive objects, configured and then switched on, because they read their paths as
 * they wake or are enabled. A concept without a multiplier reads as 1, so an expected 1 often
 * means that nothing was forwarded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/AbstractConceptInitializer.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/concepts/inheritance/EntityConceptModifier.h"
#include "game/concepts/inheritance/GlobalMultiplierConceptInheritance.h"
#include "game/concepts/inheritance/InheritConceptMultiplier.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "packages/common/wiring/ComponentWiring.h"
#include "packages/entities/Entities.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/modifiable/Modifiable.h"

namespace ConceptInheritanceTests {

using Verrin::Entities::Entity;
using namespace WildWeave;

namespace {

using Engine::TypeId;
using RevertType = RevertEntityMultiplierEvent::RevertType;

class ConceptInheritanceTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        // The engine has to be up before the scene object below can be created.
        EngineFixture::SetUp();
        Verrin::Entities::Components::EntityDestroyComponentAdder::OnInitialize();
        AbstractConceptInitializer::OnInitialize();
        Engine::SceneObject::Create("Multipliers")->AddComponent<DefaultMultiplierImplementation>();
    }

    static AbstractEntityConceptResolver Path(std::vector<TypeId> types) { return AbstractEntityConceptResolver(std::move(types)); }

    static GlobalMultiplierConceptInheritance* Global(std::vector<TypeId> from, std::vector<TypeId> to,
                                                      GlobalMultiplierConceptInheritance::ResolveType type) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Inheritance");
        // Kept inactive while the fields are filled: the component reads its source path once, on
        // waking, and would ignore one set later.
        o->SetActive(false);
        auto* inheritance = o->AddComponent<GlobalMultiplierConceptInheritance>();
        inheritance->_sourceConcept = Path(std::move(from));
        inheritance->_destinationConcept = Path(std::move(to));
        inheritance->_type = type;
        o->SetActive(true);
        return inheritance;
    }

    // An object with its own entity; inactive until the test switches it on.
    static Engine::SceneObject* EntityObject(const char* name) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->SetActive(false);
        o->AddComponent<Verrin::Entities::EntityBehavior>();
        return o;
    }
    static Entity EntityOf(Engine::SceneObject& o) { return o.GetComponent<Verrin::Entities::EntityBehavior>()->Entity(); }

    // Reads 1 for a concept that has no multiplier yet, which the tests use as the sign of an
    // untouched concept.
    template <class T>
    static float Of(Entity e) {
        return AbstractEntityConcept::GetMultiplierOfConcept<T>(e);
    }
    // Sends the event directly to the concept entity, since the tests need to choose the revert
    // type. Entity::Null means no source is named.
    static void Revert(Entity conceptEntity, RevertType type) {
        RevertEntityMultiplierEvent revert{type};
        Verrin::Entities::Events::EntityEvents::Invoke(revert, conceptEntity, Entity::Null);
    }
};

using Type = GlobalMultiplierConceptInheritance::ResolveType;

// ---- Global inheritance

TEST_F(ConceptInheritanceTest, AGlobalInheritanceRaisesEveryChangeOfTheSourcePathAgainOnTheDestination) {
    // Must come before the first size concept is made, because only concept entities added after
    // enabling are followed.
    Global({TypeId::Of<SizeConcept>()}, {TypeId::Of<SpeedConcept>()}, Type::Relative);
    const Entity owner = Entity::CreateEmpty();
    const Entity source = Entity::CreateEmpty();
    // Created ahead of the event so that it hears both the original and the forwarded one.
    Testing::EntityEventRecorder<ModifyEntityMultiplierEvent> modifies;

    // Raised by hand rather than through the helper so that a known source can be given and
    // compared after forwarding.
    ModifyEntityMultiplierEvent modify{2.0f};
    Verrin::Entities::Events::EntityEvents::Invoke(
        modify, SubConceptComponentExtensions::GetOrAddSubConcept<SizeConcept>(owner).Entity, source);
    EXPECT_FLOAT_EQ(Of<SizeConcept>(owner), 2.0f);
    EXPECT_FLOAT_EQ(Of<SpeedConcept>(owner), 2.0f) << "the destination was made and modified";
    // One event on size and one on speed; a higher count would mean the change was forwarded more
    // than once.
    ASSERT_EQ(modifies.Count(), 2u);
    EXPECT_EQ(modifies.Entries[1].Source, source) << "forwarded with the source of the original";

    // A set replaces the 2 on both concepts with 3, and the revert then takes both back to 1.
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(owner, 3.0f);
    EXPECT_FLOAT_EQ(Of<SpeedConcept>(owner), 3.0f);
    AbstractEntityConcept::RevertMultiplierOfConcept<SizeConcept>(owner);
    EXPECT_FLOAT_EQ(Of<SpeedConcept>(owner), 1.0f);

    AbstractEntityConcept::ModifyMultiplierOfConcept<SpeedConcept>(owner, 4.0f);
    EXPECT_FLOAT_EQ(Of<SizeConcept>(owner), 1.0f) << "only one way";

    // A second owner gets its own listeners and its own destination. The first owner's speed stays
    // at 4, which shows that the owner is worked out from each event.
    const Entity other = Entity::CreateEmpty();
    AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(other, 0.5f);
    EXPECT_FLOAT_EQ(Of<SpeedConcept>(other), 0.5f) << "every owner";
    EXPECT_FLOAT_EQ(Of<SpeedConcept>(owner), 4.0f);
}

TEST_F(ConceptInheritanceTest, AbsoluteFollowsOnlyPathsThatBeginAtAnOwnerAndRelativeAlsoNestedOnes) {
    // The size on the nested concept is changed by 2, so 2 means that its speed followed and 1
    // that it did not.
    const struct {
        Type type;
        float nestedFollows;
    } cases[] = {{Type::Absolute, 1.0f}, {Type::Relative, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* inheritance = Global({TypeId::Of<SizeConcept>()}, {TypeId::Of<SpeedConcept>()}, c.type);
        const Entity owner = Entity::CreateEmpty();
        const Entity magic = SubConceptComponentExtensions::GetOrAddSubConcept<MagicConcept>(owner).Entity;
        // This size hangs on the magic concept, which has an owner above it. Absolute therefore
        // rejects the path, while Relative accepts it and climbs one step, to the magic and not to
        // the outer owner.
        AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(magic, 2.0f);
        EXPECT_FLOAT_EQ(Of<SpeedConcept>(magic), c.nestedFollows);
        EXPECT_FLOAT_EQ(Of<SpeedConcept>(owner), 1.0f) << "the nested concept's own owner is the magic";
        // The plain case, a size directly on an owner, has to work with both types.
        AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(owner, 3.0f);
        EXPECT_FLOAT_EQ(Of<SpeedConcept>(owner), 3.0f);
        // Without this the first inheritance would still be active in the second round, and the 3
        // would reach the owner's speed twice, making it 9.
        Engine::Object::DestroyImmediate(&inheritance->sceneObject());
    }
}

TEST_F(ConceptInheritanceTest, ALongerSourcePathFindsItsOwnerAsManyStepsUp) {
    // With two concepts in the source path the owner is two steps above the size entity. The
    // destination uses the same last type, so the owner's own size also becomes a candidate, but
    // its chain is too short to match.
    Global({TypeId::Of<MagicConcept>(), TypeId::Of<SizeConcept>()}, {TypeId::Of<SizeConcept>()}, Type::Absolute);
    const Entity owner = Entity::CreateEmpty();
    const Entity magic = SubConceptComponentExtensions::GetOrAddSubConcept<MagicConcept>(owner).Entity;
    // The owner's size goes from 1 to 2 without being changed directly.
    AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(magic, 2.0f);
    EXPECT_FLOAT_EQ(Of<SizeConcept>(owner), 2.0f) << "the magic's size drives the owner's size";
    // This size has the right last type but a strength concept above it, so only the comparison of
    // the whole path turns it away. Had it been followed, the owner's size would be 10.
    const Entity strength = SubConceptComponentExtensions::GetOrAddSubConcept<StrengthConcept>(owner).Entity;
    AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(strength, 5.0f);
    EXPECT_FLOAT_EQ(Of<SizeConcept>(owner), 2.0f) << "another path ending in size is not followed";
}

TEST_F(ConceptInheritanceTest, InheritancesFollowingEachOtherInARingStopWhereTheyBegan) {
    // Each inheritance has the other's destination as its source, so each forwarded event calls
    // for another one.
    Global({TypeId::Of<SizeConcept>()}, {TypeId::Of<SpeedConcept>()}, Type::Relative);
    Global({TypeId::Of<SpeedConcept>()}, {TypeId::Of<SizeConcept>()}, Type::Relative);
    const Entity owner = Entity::CreateEmpty();
    // Size becomes 2 and passes the change to speed, which becomes 2 and tries to pass it back.
    // Size is still receiving the first event, so the second is dropped; otherwise size would
    // reach 4 and the ring would go on.
    AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(owner, 2.0f);
    EXPECT_FLOAT_EQ(Of<SizeConcept>(owner), 2.0f) << "not modified a second time by the way back";
    EXPECT_FLOAT_EQ(Of<SpeedConcept>(owner), 2.0f);
    // The same from the other side: speed goes from 2 to 6, size follows from 2 to 6, and the way
    // back to speed is dropped. The guard of the first change must have ended for this to work.
    AbstractEntityConcept::ModifyMultiplierOfConcept<SpeedConcept>(owner, 3.0f);
    EXPECT_FLOAT_EQ(Of<SizeConcept>(owner), 6.0f);
    EXPECT_FLOAT_EQ(Of<SpeedConcept>(owner), 6.0f);
}

TEST_F(ConceptInheritanceTest, AGlobalInheritanceDestroyedBeforeItsConceptsLeavesNoListener) {
    auto* inheritance = Global({TypeId::Of<SizeConcept>()}, {TypeId::Of<SpeedConcept>()}, Type::Relative);
    const Entity owner = Entity::CreateEmpty();
    AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(owner, 2.0f);
    // The size entity outlives the component here, so its listeners have to be removed by way of
    // _watched.
    Engine::Object::DestroyImmediate(&inheritance->sceneObject());
    // Size doubles again to 4, while speed keeps the 2 it was given before the component went.
    AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(owner, 2.0f);
    EXPECT_FLOAT_EQ(Of<SizeConcept>(owner), 4.0f);
    EXPECT_FLOAT_EQ(Of<SpeedConcept>(owner), 2.0f);
}

// ---- Per-object inheritance

class InheritFromTest : public ConceptInheritanceTest {
protected:
    // Call this while the object is inactive. RunAll fills the entity proxy that OnEnable needs,
    // and the paths may still be changed by the test before activation. Both paths are size, so
    // the follower's size follows that of the related entity.
    InheritConceptMultiplier* Inherit(Engine::SceneObject& o, InheritConceptMultiplier::SourceEntity from) {
        auto* inherit = o.AddComponent<InheritConceptMultiplier>();
        inherit->_sourceEntity = from;
        inherit->_sourceConcept = Path({TypeId::Of<SizeConcept>()});
        inherit->_destinationConcept = Path({TypeId::Of<SizeConcept>()});
        Verrin::Common::ComponentWiring::RunAll(o);
        return inherit;
    }
};

TEST_F(InheritFromTest, TheDestinationStartsAtTheSourcesMultiplierAndFollowsItsChangesUntilDisabled) {
    using From = InheritConceptMultiplier::SourceEntity;
    // Each source relation, with the entity it names made the right way.
    for (From from : {From::Parent, From::RootParent, From::SpawnedBy, From::RootSpawnedBy}) {
        SCOPED_TRACE(static_cast<int>(from));
        Engine::SceneObject* o = EntityObject("Follower");
        const Entity self = EntityOf(*o);
        const Entity source = Entity::CreateEmpty();
        const Entity middle = Entity::CreateEmpty();
        // For the two root relations the middle entity stands between self and source, so
        // following only the direct parent or spawner would be noticed. For the other two it stays
        // unrelated.
        if (from == From::Parent) self.MakeChildOf(source);
        if (from == From::RootParent) {
            middle.MakeChildOf(source);
            self.MakeChildOf(middle);
        }
        if (from == From::SpawnedBy) self.Set(Verrin::Entities::Components::SpawnedByComponent(source));
        if (from == From::RootSpawnedBy) {
            middle.Set(Verrin::Entities::Components::SpawnedByComponent(source));
            self.Set(Verrin::Entities::Components::SpawnedByComponent(middle));
        }
        // Set before the follower is enabled, so that there is a value to copy at that moment.
        AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(source, 2.0f);
        auto* inherit = Inherit(*o, from);
        o->SetActive(true);
        EXPECT_EQ(inherit->GetSourceEntity(), source);
        EXPECT_FLOAT_EQ(Of<SizeConcept>(self), 2.0f) << "set from the source on enable";

        // The change arrives as a modify on both sides: 2 times 0.5 gives 1 for the source and for
        // the follower.
        AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(source, 0.5f);
        EXPECT_FLOAT_EQ(Of<SizeConcept>(source), 1.0f);
        EXPECT_FLOAT_EQ(Of<SizeConcept>(self), 1.0f);
        EXPECT_FLOAT_EQ(Of<SizeConcept>(middle), 1.0f) << "only the named entity is followed";

        // The source moves on from 1 to 3, but the follower keeps 1 because disabling neither
        // reverts nor forwards.
        inherit->SetEnabled(false);
        AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(source, 3.0f);
        EXPECT_FLOAT_EQ(Of<SizeConcept>(self), 1.0f) << "no longer followed, and kept";
        Engine::Object::DestroyImmediate(o);
    }
}

TEST_F(InheritFromTest, ARevertIsForwardedWithItsTypeSoADecreasedDestinationStays) {
    Engine::SceneObject* o = EntityObject("Follower");
    const Entity self = EntityOf(*o);
    const Entity parent = Entity::CreateEmpty();
    self.MakeChildOf(parent);
    // Enabled before the parent has a multiplier, so there is nothing to copy and the follower
    // still reads 1.
    Inherit(*o, InheritConceptMultiplier::SourceEntity::Parent);
    o->SetActive(true);
    EXPECT_FLOAT_EQ(Of<SizeConcept>(self), 1.0f) << "a source without a multiplier sets nothing";
    // Both sides are now at 2; the next line then puts the follower alone at 0.5, since changes do
    // not travel back to the parent.
    AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(parent, 2.0f);
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(self, 0.5f);
    // The parent at 2 counts as increased and goes back to 1. The follower receives the same type,
    // is at 0.5 and so not increased, and stays. A forwarded plain revert or set to 1 would have
    // raised it.
    Revert(SubConceptComponentExtensions::GetOrAddSubConcept<SizeConcept>(parent).Entity, RevertType::RevertIfIncreased);
    EXPECT_FLOAT_EQ(Of<SizeConcept>(parent), 1.0f);
    EXPECT_FLOAT_EQ(Of<SizeConcept>(self), 0.5f);
}

TEST_F(InheritFromTest, ThisEntityMayFollowAnotherOfItsOwnConcepts) {
    Engine::SceneObject* o = EntityObject("Follower");
    auto* inherit = Inherit(*o, InheritConceptMultiplier::SourceEntity::This);
    // Replaces the helper's size path, which would make source and destination the same concept
    // entity. This works because the paths are resolved only in OnEnable.
    inherit->_destinationConcept = Path({TypeId::Of<SpeedConcept>()});
    o->SetActive(true);
    AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(EntityOf(*o), 2.0f);
    EXPECT_FLOAT_EQ(Of<SpeedConcept>(EntityOf(*o)), 2.0f);
}

TEST_F(InheritFromTest, AnUnknownSourceRelationOrAMissingSpawnerIsAClearError) {
    Engine::SceneObject* o = EntityObject("Follower");
    // The number 7 is outside the enum. The object is never switched on, so the exception comes
    // from the direct call and not from OnEnable.
    auto* inherit = Inherit(*o, static_cast<InheritConceptMultiplier::SourceEntity>(7));
    EXPECT_THROW(inherit->GetSourceEntity(), Engine::ArgumentOutOfRangeException);
    // Not an error in this case: an entity that was never spawned by another is its own spawner.
    inherit->_sourceEntity = InheritConceptMultiplier::SourceEntity::SpawnedBy;
    EXPECT_EQ(inherit->GetSourceEntity(), EntityOf(*o)) << "never spawned: the entity itself";
}

// ---- The modifier of modifiable values

class ConceptModifierTest : public ConceptInheritanceTest {
protected:
    // Hands back the owner through the parameter and the modifier uninitialised, so a test can
    // still change its settings.
    std::shared_ptr<EntityConceptModifier> Modifier(Entity& owner) {
        Engine::SceneObject* o = EntityObject("Owner");
        o->SetActive(true);
        owner = EntityOf(*o);
        auto modifier = std::make_shared<EntityConceptModifier>();
        modifier->_conceptResolver = Path({TypeId::Of<SpeedConcept>()});
        // The scene object owns the behavior, so the deleter does nothing; a normal shared_ptr
        // would delete it a second time.
        modifier->SetThisEntity(std::shared_ptr<Verrin::Entities::EntityProxy>(
            o->GetComponent<Verrin::Entities::EntityBehavior>(), [](Verrin::Entities::EntityProxy*) {}));
        return modifier;
    }
};

TEST_F(ConceptModifierTest, TheMultiplierIsClampedIntoTheInputRangeScaledAndOptionallyInverted) {
    // The base value is 10. A multiplier of 3 is cut to 1 by the default range, giving 10, and 0.1
    // is raised to 0.5, giving 5. Inverting 0.5 gives 20. The range written as 4 to 0 lets 3
    // through, and scale 2 makes the factor 6, so 60.
    const struct {
        float multiplier;
        Verrin::Common::Range range;
        float scale;
        bool inverse;
        float expected;
    } cases[] = {
        {0.5f, Verrin::Common::Range::ZeroToOne, 1.0f, false, 5.0f},
        {3.0f, Verrin::Common::Range::ZeroToOne, 1.0f, false, 10.0f},
        {0.5f, Verrin::Common::Range::ZeroToOne, 1.0f, true, 20.0f},
        {3.0f, {4.0f, 0.0f}, 2.0f, false, 60.0f},
        {3.0f, {0.0f, 4.0f}, 2.0f, true, 10.0f / 6.0f},
        {0.1f, {0.5f, 2.0f}, 1.0f, false, 5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        Entity owner;
        auto modifier = Modifier(owner);
        modifier->_inputRange = c.range;
        modifier->_multiplierScale = c.scale;
        modifier->_inverse = c.inverse;
        // Makes the speed concept entity but gives it no multiplier, hence the unchanged 10 in the
        // first check.
        modifier->Initialize();
        Verrin::ModifiableVars::Modifiable<float> value(10.0f);
        value.AddModifier(modifier, 0.0f);
        EXPECT_FLOAT_EQ(value.Value(), 10.0f) << "no multiplier yet: unchanged";
        AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(owner, c.multiplier);
        EXPECT_FLOAT_EQ(value.Value(), c.expected);
        value.RemoveModifier(modifier);
        modifier->Dispose();
    }
}

TEST_F(ConceptModifierTest, ChangesAndTheConceptGoingReachTheValuesListenersAndThenLeaveItUnchanged) {
    Entity owner;
    auto modifier = Modifier(owner);
    modifier->Initialize();
    Verrin::ModifiableVars::Modifiable<float> value(10.0f);
    value.AddModifier(modifier, 0.0f);
    // The checks look only at the last value heard, so they do not fix how often the listener is
    // called for one change.
    std::vector<float> heard;
    auto listener = [&heard](Verrin::ModifiableVars::Modifiable<float>&, const float& v) { heard.push_back(v); };
    value.SubscribeValueChangedEvent(Verrin::ModifiableVars::Modifiable<float>::ValueChangedEventHandler::FromLambda(&heard, listener));

    AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(owner, 0.5f);
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), 5.0f);

    const Entity speed = modifier->ConceptEntity();
    // Only the component goes and the concept entity stays, so the handlers stay with it and the
    // set further down is heard again.
    speed.Remove<MultiplierComponent>();
    EXPECT_FLOAT_EQ(heard.back(), 10.0f) << "the multiplier removed";

    AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(owner, 0.25f);
    EXPECT_FLOAT_EQ(heard.back(), 2.5f);
    // The value is recomputed as the destruction begins, with the multiplier of 0.25 still
    // present. Modify has to notice the destruction itself, or the last value heard would stay
    // 2.5.
    speed.Destroy();
    EXPECT_FLOAT_EQ(heard.back(), 10.0f) << "the concept entity destroyed";
    EXPECT_FLOAT_EQ(value.Value(), 10.0f);
    value.RemoveModifier(modifier);
    modifier->Dispose();
}

TEST_F(ConceptModifierTest, ADisposedModifierHearsNothingAndAReinitialisedOneKeepsItsConcept) {
    Entity owner;
    auto modifier = Modifier(owner);
    modifier->Initialize();
    const Entity speed = modifier->ConceptEntity();
    // Counts the events directly on the modifier, without a modifiable value in between that could
    // merge or repeat them.
    int dirtied = 0;
    const auto onDirtied = Verrin::ModifiableVars::IModifier<float>::DirtiedEventHandler::FromLambda(
        &dirtied, [&dirtied](Verrin::ModifiableVars::IModifier<float>&) { ++dirtied; });
    modifier->SubscribeDirtiedEvent(onDirtied);
    AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(owner, 0.5f);
    EXPECT_EQ(dirtied, 1);
    // Ends the listening but keeps the concept entity, which is why the same entity is expected
    // after initialising again.
    modifier->Dispose();
    AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(owner, 0.25f);
    EXPECT_EQ(dirtied, 1) << "disposed";
    // The first call subscribes again and the second finds itself already listening. If both
    // subscribed, the next change would bring the count to 3 instead of 2.
    modifier->Initialize();
    modifier->Initialize();
    EXPECT_EQ(modifier->ConceptEntity(), speed);
    AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(owner, 0.5f);
    EXPECT_EQ(dirtied, 2) << "listening again, once";
    // Modify is called directly: 4 times the multiplier 0.5 gives 2.
    float value = 4.0f;
    modifier->Modify(value);
    EXPECT_FLOAT_EQ(value, 2.0f);
    modifier->Dispose();
}

TEST_F(ConceptModifierTest, InitialisingWithoutAnEntityIsAClearError) {
    EntityConceptModifier modifier;
    // The path is valid, so the missing entity is the only reason to throw.
    modifier._conceptResolver = Path({TypeId::Of<SpeedConcept>()});
    EXPECT_THROW(modifier.Initialize(), Engine::InvalidOperationException);
}

} // namespace

namespace {

TEST_F(ConceptModifierTest, AStoredModifierReadsItsSettingsAndAppliesOnceInitialised) {
    // The stored list refers to the modifier by its type name, so the type must be known before
    // the text is parsed.
    EntityConceptModifier::RegisterStoredType();
    // Starts empty; the base value 8 and the one modifier come from the stored text.
    Verrin::ModifiableVars::Modifiable<float> value;
    Engine::Json::Deserialize(nlohmann::json::parse(R"({"_baseValue": 8, "_serializedModifiers": [{
        "type": "WildWeave.EntityConceptModifier", "id": 1, "fields": {
            "_conceptResolver": {"_conceptHierarchy": [{"_typeName": "WildWeave.SpeedConcept, WildWeave"}]},
            "_multiplierScale": 2, "_inputRange": {"min": 0, "max": 4}, "_inverse": true}}]})"),
                              value);
    ASSERT_EQ(value.SerializedModifiers().size(), 1u);
    auto stored = std::dynamic_pointer_cast<EntityConceptModifier>(value.SerializedModifiers()[0]);
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->_multiplierScale, 2.0f);
    EXPECT_FLOAT_EQ(stored->_inputRange.max, 4.0f);
    EXPECT_TRUE(stored->_inverse);

    Entity owner;
    // Called only for its side effects: it creates the object named Owner, which is looked up
    // below, and sets the owner entity. The modifier it returns is dropped.
    Modifier(owner);
    stored->SetThisEntity(std::shared_ptr<Verrin::Entities::EntityProxy>(
        Engine::SceneObject::Find("Owner")->GetComponent<Verrin::Entities::EntityBehavior>(),
        [](Verrin::Entities::EntityProxy*) {}));
    // Initialising the value also initialises its stored modifier, which must have been given its
    // entity by then or it would throw.
    value.Initialize();
    // The multiplier 2 lies within 0 to 4, so it is not clamped; scale 2 makes the factor 4 and
    // _inverse divides by it.
    AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(owner, 2.0f);
    EXPECT_FLOAT_EQ(value.Value(), 2.0f) << "8 / (2 x 2)";
    value.Dispose();

    // Writes the settings back through to_json, to check that the range and the one-concept path
    // survive the round trip.
    const nlohmann::json written = *stored;
    EXPECT_EQ(written["_inputRange"], (nlohmann::json{{"min", 0.0f}, {"max", 4.0f}}));
    EXPECT_EQ(written["_conceptResolver"]["_conceptHierarchy"].size(), 1u);
}

} // namespace

} // namespace ConceptInheritanceTests
