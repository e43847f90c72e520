// The time, pitch, health and damage-resistance concepts, driven through the multiplier events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "game/concepts/implementations/DefaultDamageResistanceConceptImplementation.h"
#include "game/concepts/implementations/DefaultHealthConceptImplementation.h"
#include "game/concepts/implementations/DefaultTimeConceptImplementation.h"
#include "game/concepts/implementations/PitchMultiplierHandler.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/AudioClipComponents.h"
#include "game/flow/TimeScale.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/Entities.h"

namespace SoundHealthAndTimeTests {

using Verrin::Entities::Entity;
using namespace WildWeave;
using namespace PhysicsEffectsTest;
using Concepts = AbstractEntityConcept;

namespace {

// Shared setup for the tests of concepts whose effect is a value on an entity or the time scale.
// Pitch needs just its handler, registered here; the time, health and resistance implementations
// are installed by their own tests.
class ConceptStateTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        PitchMultiplierHandler::OnInitialize();
        Implementation<DefaultMultiplierImplementation>("Multipliers");
    }

    // A sound entity spawned by `source` with its own pitch.
    static Entity SpawnSound(Entity source, float ownPitch) {
        const Entity sound = Entity::CreateEmpty();
        // The spawn listener is filtered on AudioClipComponent. Without this line it would not run
        // and the sound would keep its own pitch.
        sound.Add(AudioClipComponent{});
        sound.Set(AudioPitchComponent{ownPitch});
        Verrin::Entities::Spawning::EntitySpawnedEvent spawned{};
        // The handler reads the sound's own pitch during this call, so the pitch must be set
        // before it. When the call returns, the sound already carries its final pitch.
        Verrin::Entities::Events::EntityEvents::Invoke(spawned, sound, source);
        return sound;
    }
    // Counts effects whose object name contains the given part. Each comparison adds 0 or 1 to the
    // count. The template made by a test does not count, as the test without health expects 0
    // after creating one.
    static int LiveEffectsNamed(const std::string& part) {
        int count = 0;
        for (EffectMark* mark : Engine::SceneManager::FindObjectsOfType<EffectMark>(true))
            count += mark->sceneObject().name().find(part) != std::string::npos;
        return count;
    }
};

// Only the world entity's time multiplier drives the time scale; on other entities the value is
// merely recorded. A neutral world value must not be written either, because writing it would mark
// the scale as overridden.
TEST_F(ConceptStateTest, TheWorldTimeConceptSetsTheTimeScaleOnceAndOtherEntitiesDoNot) {
    auto timeScale = std::make_shared<Verrin::WildWeave::TimeScale>();
    Implementation<DefaultTimeConceptImplementation>("Time")->SetTimeScale(timeScale);
    // One frame has to pass first, since that is when the implementation looks at the world's
    // current value.
    Steps(1);
    EXPECT_FALSE(timeScale->IsOverriding()) << "the world's neutral time is not written";

    Concepts::SetMultiplierOfConcept<TimeConcept>(Entity::World, 0.5f);
    EXPECT_FLOAT_EQ(timeScale->Scale(), 0.5f);
    EXPECT_TRUE(timeScale->IsOverriding());
    EXPECT_FLOAT_EQ(Entity::World.Get<TimeMultiplierComponent>().Multiplier, 0.5f);

    // The same value again is not applied a second time.
    timeScale->Reset();
    // The reset put the scale back to 1 behind the concept's back. Had the repeated 0.5 been
    // applied again, the scale would read 0.5.
    Concepts::SetMultiplierOfConcept<TimeConcept>(Entity::World, 0.5f);
    EXPECT_FLOAT_EQ(timeScale->Scale(), 1.0f);

    const Thing thing = MakeThing("Clock", {0, 0, 0});
    // The clock records its 0.25, but the global scale must not move.
    Concepts::SetMultiplierOfConcept<TimeConcept>(thing.Entity, 0.25f);
    EXPECT_FLOAT_EQ(thing.Entity.Get<TimeMultiplierComponent>().Multiplier, 0.25f);
    EXPECT_FLOAT_EQ(timeScale->Scale(), 1.0f);

    Concepts::RevertMultiplierOfConcept<TimeConcept>(Entity::World);
    EXPECT_FLOAT_EQ(Entity::World.Get<TimeMultiplierComponent>().Multiplier, 1.0f);
}

// Covers a world value that was there before the implementation existed, so that no change event
// could have told it about the value.
TEST_F(ConceptStateTest, OnItsFirstFrameTheTimeConceptAppliesTheWorldsCurrentValue) {
    Entity::World.Set(TimeMultiplierComponent{0.3f});
    auto timeScale = std::make_shared<Verrin::WildWeave::TimeScale>();
    Implementation<DefaultTimeConceptImplementation>("Time")->SetTimeScale(timeScale);
    // Installing the implementation applies nothing yet; the value is picked up on the first frame
    // that runs.
    EXPECT_FLOAT_EQ(timeScale->Scale(), 1.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(timeScale->Scale(), 0.3f);
}

// Checks the product of own pitch, pitch multiplier and size factor, including both ends of the
// clamp, then a reverted source and a sound without a source.
TEST_F(ConceptStateTest, ASoundPlaysAtItsPitchTimesTheSourcesPitchAndSizeFactors) {
    struct Case {
        float pitch;
        float size;
        float ownPitch;
        float expected;
    };
    // Pitch 1.2 with size 0.8 gives 1.2 x (2 - 0.8) = 1.44. Size 3 gives -1 before the clamp and
    // so 0.5, the same as size 1.5, and size 0 reaches the upper limit of 2. In the last case an
    // own pitch of 0.5 and a multiplier of 2 cancel out to 1.
    const Case cases[] = {{1.0f, 1.0f, 1.0f, 1.0f},   {1.2f, 0.8f, 1.0f, 1.44f}, {1.0f, 1.5f, 1.0f, 0.5f},
                          {1.0f, 3.0f, 1.0f, 0.5f},   {1.0f, 0.5f, 1.0f, 1.5f},  {1.0f, 0.0f, 1.0f, 2.0f},
                          {2.0f, 1.0f, 0.5f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", size " + std::to_string(c.size));
        const Entity source = Entity::CreateEmpty();
        // The two values travel differently: the pitch is copied to the source by the change
        // event, while the size is looked up from its concept when the sound spawns.
        Concepts::SetMultiplierOfConcept<PitchConcept>(source, c.pitch);
        Concepts::SetMultiplierOfConcept<SizeConcept>(source, c.size);
        EXPECT_NEAR(SpawnSound(source, c.ownPitch).Get<AudioPitchComponent>().Pitch, c.expected, 1e-5f);
    }
    // Revert: the source's sounds are back at their own pitch.
    const Entity source = Entity::CreateEmpty();
    Concepts::SetMultiplierOfConcept<PitchConcept>(source, 1.5f);
    // The revert must also reach the copy on the source. A leftover 1.5 would give 0.8 x 1.5 = 1.2
    // below.
    Concepts::RevertMultiplierOfConcept<PitchConcept>(source);
    EXPECT_NEAR(SpawnSound(source, 0.8f).Get<AudioPitchComponent>().Pitch, 0.8f, 1e-6f);
    // A sound without a source keeps its pitch.
    EXPECT_NEAR(SpawnSound(Entity::Null, 0.7f).Get<AudioPitchComponent>().Pitch, 0.7f, 1e-6f);
}

// For health the multiplier events act on the health value at once: modify scales it, set replaces
// it and revert fills it up, with 1 as the limit. Each case also checks which of the two feedback
// effects appears.
TEST_F(ConceptStateTest, TheHealthConceptHealsAndHurtsWithFeedbackAndLeavesTheMultiplierAlone) {
    auto* health = Implementation<DefaultHealthConceptImplementation>("Health");
    health->_increasePrefab = EffectTemplate("Up");
    health->_decreasePrefab = EffectTemplate("Down");
    enum class Op { Modify, Set, Revert };
    struct Case {
        const char* name;
        float start;
        Op op;
        float amount;
        float expected;
        bool up;
    };
    // Starting at 0.5, a modify by 2 gives 1 and by 0.5 gives 0.25, while a set to 1.5 is cut to
    // 1. The last case changes nothing, since health is already full, and expects the decrease
    // effect: the increase effect belongs to health that really rose.
    const Case cases[] = {{"modified by 2", 0.5f, Op::Modify, 2.0f, 1.0f, true},
                          {"modified by 0.5", 0.5f, Op::Modify, 0.5f, 0.25f, false},
                          {"set to 1.5", 0.5f, Op::Set, 1.5f, 1.0f, true},
                          {"set to 0.2", 0.5f, Op::Set, 0.2f, 0.2f, false},
                          {"reverted when hurt", 0.3f, Op::Revert, 0.0f, 1.0f, true},
                          {"reverted at full health", 1.0f, Op::Revert, 0.0f, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Thing thing = MakeThing("Goblin", {0, 0, 0});
        thing.Entity.Set(HealthComponent{c.start});
        // Effects from earlier cases may still be alive, so each case compares counts before and
        // after instead of expecting a total.
        const int upBefore = LiveEffectsNamed("Up");
        const int downBefore = LiveEffectsNamed("Down");
        if (c.op == Op::Modify) Concepts::ModifyMultiplierOfConcept<HealthConcept>(thing.Entity, c.amount);
        if (c.op == Op::Set) Concepts::SetMultiplierOfConcept<HealthConcept>(thing.Entity, c.amount);
        if (c.op == Op::Revert) {
            // Nothing earlier in this case has created the concept, so it is added here to give
            // the revert something to act on.
            SubConceptComponentExtensions::GetOrAddSubConcept<HealthConcept>(thing.Entity);
            Concepts::RevertMultiplierOfConcept<HealthConcept>(thing.Entity);
        }
        EXPECT_NEAR(thing.Entity.Get<HealthComponent>().Current(), c.expected, 1e-6f);
        EXPECT_EQ(LiveEffectsNamed("Up") - upBefore, c.up ? 1 : 0);
        EXPECT_EQ(LiveEffectsNamed("Down") - downBefore, c.up ? 0 : 1);
        // The default multiplier implementation is installed too and would be expected to store a
        // multiplier, so its absence shows that the health concept handled the event in its place.
        const Entity concept_ = SubConceptComponentExtensions::GetOrAddSubConcept<HealthConcept>(thing.Entity).Entity;
        EXPECT_FALSE(concept_.Has<MultiplierComponent>()) << "the concept acts on health only";
        thing.Object->SetActive(false);
    }
}

// An owner without health gets no health component, no effect and no stored multiplier, so the
// event is used up without leaving a trace.
TEST_F(ConceptStateTest, AHealthConceptWithoutHealthTakesTheEventAndChangesNothing) {
    Implementation<DefaultHealthConceptImplementation>("Health")->_increasePrefab = EffectTemplate("Up");
    const Thing thing = MakeThing("Rock", {0, 0, 0});
    Concepts::ModifyMultiplierOfConcept<HealthConcept>(thing.Entity, 2.0f);
    EXPECT_FALSE(thing.Entity.Has<HealthComponent>());
    EXPECT_EQ(LiveEffectsNamed("Up"), 0);
    EXPECT_FALSE(SubConceptComponentExtensions::GetOrAddSubConcept<HealthConcept>(thing.Entity).Entity.Has<MultiplierComponent>());
}

// Resistance is computed from the default recorded at the first change, in the same way as mass
// from its original.
TEST_F(ConceptStateTest, ResistanceFollowsTheRecordedDefaultTimesTheMultiplier) {
    Implementation<DefaultDamageResistanceConceptImplementation>("Resistance");
    const Entity owner = Entity::CreateEmpty();
    owner.Set(DamageResistanceComponent{100.0f});
    Concepts::ModifyMultiplierOfConcept<DamageResistanceConcept>(owner, 2.0f);
    EXPECT_FLOAT_EQ(owner.Get<DamageResistanceComponent>().Resistance, 200.0f);
    // The result is 100 x 0.5 = 50. Starting from the current 200 it would have been 100.
    Concepts::SetMultiplierOfConcept<DamageResistanceConcept>(owner, 0.5f);
    EXPECT_FLOAT_EQ(owner.Get<DamageResistanceComponent>().Resistance, 50.0f);
    EXPECT_FLOAT_EQ(owner.Get<DefaultDamageResistanceComponent>().DefaultResistance, 100.0f);
    Concepts::RevertMultiplierOfConcept<DamageResistanceConcept>(owner);
    EXPECT_FLOAT_EQ(owner.Get<DamageResistanceComponent>().Resistance, 100.0f);

    const Entity bare = Entity::CreateEmpty();
    // An owner without resistance must not gain one through its concept.
    Concepts::SetMultiplierOfConcept<DamageResistanceConcept>(bare, 3.0f);
    EXPECT_FALSE(bare.Has<DamageResistanceComponent>());
}

} // namespace

} // namespace SoundHealthAndTimeTests
