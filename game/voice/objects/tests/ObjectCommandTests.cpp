// The object command handlers on real bodies: every kind with its magic and validity, then what each
// does to the object: transmutations, vanishing, falling, jumping, weightlessness and the return to normal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/AbstractConceptInitializer.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/concepts/physics-effects/PhysicallyPinnedComponent.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "game/entities/AudioClipComponents.h"
#include "game/magic/ClearMagicEvent.h"
#include "game/tower-spells/types/TowerMagicEffectEvents.h"
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/ResettableVoiceEvents.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/EntityImmuneToVoiceMagicEvent.h"
#include "game/voice/handlers/PinnedVoiceEventHandler.h"
#include "game/voice/objects/IsBeingMadeJumpComponent.h"
#include "game/voice/objects/MakeButterflyVoiceEventHandler.h"
#include "game/voice/objects/MakeClearMagicEventHandler.h"
#include "game/voice/objects/MakeDisappearHandler.h"
#include "game/voice/objects/MakeExplodeHandler.h"
#include "game/voice/objects/MakeFallVoiceEventHandler.h"
#include "game/voice/objects/MakeFireworkEventHandler.h"
#include "game/voice/objects/MakeFrogVoiceEventHandler.h"
#include "game/voice/objects/MakeJumpHandler.h"
#include "game/voice/objects/MakeMoveHandler.h"
#include "game/voice/objects/MakeNormalVoiceEventHandler.h"
#include "game/voice/objects/MakeWeightlessHandler.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/Entities.h"

namespace ObjectCommandTests {

namespace {

using namespace PhysicsEffectsTest;
using namespace Verrin::WildWeave::Voice;
using Verrin::Entities::Entity;
using Verrin::Entities::ObjectKey;
using Verrin::Entities::Components::ImmuneToMagicComponent;
using Verrin::Entities::Components::IsAttachedComponent;
using Verrin::Entities::Components::KinematicComponent;
using Verrin::Entities::Components::MagicImmunities;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::AbstractEntityConcept;
using WildWeave::WeightlessEffectComponent;

// Shared ground for the tests: physics world, concepts, multipliers and two event recorders. Each
// test adds the handlers it needs with Implementation, sends commands with Say, moves time on with
// Frames and then reads components, velocities and recorders.
class ObjectCommandTest : public PhysicsEffectsWorld {
protected:
    // The base world is set up before the concepts and the multiplier implementation are added to
    // it. The fixed seed makes the random draws behind pushes, jumps and pitches repeat from run
    // to run.
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        WildWeave::AbstractConceptInitializer::OnInitialize();
        Implementation<WildWeave::DefaultMultiplierImplementation>("Multipliers");
        Engine::Random::InitState(46);
    }
    // Returns what Invoke reports, which the tests read as "the command was taken". The event
    // comes in by value, so the caller's own copy can be sent again, as the weightless test does
    // with its reset event. The last argument is null, so no entity is named as the source.
    template <class TEvent>
    static bool Say(TEvent voiceEvent, Entity target) {
        return EntityEvents::Invoke(voiceEvent, target, Entity::Null);
    }
    // At the default step 50 frames make one second, so Frames(200) is 4 s. The time limits in the
    // tests are counted this way and shift if dt changes.
    static void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(dt);
    }
    // Drops the vertical part, so that the sideways speed can be measured alone.
    static Engine::Vector3 Horizontal(Engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

    // Both recorders gather events over a whole test, which is why the checks compare a count
    // taken before a command with one taken after it.
    WildWeave::Testing::EntityEventRecorder<SuccessfulVoiceEvent> successes;
    WildWeave::Testing::EntityEventRecorder<EntityImmuneToVoiceMagicEvent> immunities;
};

// Every handler of the family: its kind of magic, whom it refuses, and that an accepted command is
// taken and reported.
TEST_F(ObjectCommandTest, EveryObjectCommandHasItsMagicAndRefusesWhatItCannotMove) {
    // One row of the table. The std::function hides that each command has its own event type, so a
    // single loop can send them all.
    struct Kind {
        std::string name;
        MagicImmunities types;
        bool refusesHeldStill;  // kinematic or attached targets are refused
        std::function<bool(Entity)> say;
    };
    // All ten handlers listen at the same time, so a success count that rises by exactly one also
    // shows that no second handler reported the same command.
    auto* butterfly = Implementation<MakeButterflyVoiceEventHandler>();
    auto* frog = Implementation<MakeFrogVoiceEventHandler>();
    auto* firework = Implementation<MakeFireworkEventHandler>();
    auto* disappear = Implementation<MakeDisappearHandler>();
    auto* explode = Implementation<MakeExplodeHandler>();
    auto* fall = Implementation<MakeFallVoiceEventHandler>();
    auto* jump = Implementation<MakeJumpHandler>();
    auto* weightless = Implementation<MakeWeightlessHandler>();
    auto* normal = Implementation<MakeNormalVoiceEventHandler>();
    auto* move = Implementation<MakeMoveHandler>();
    const std::vector<Kind> kinds = {
        {"butterfly", butterfly->MagicTypes(), false, [](Entity e) { return Say(MakeButterflyVoiceEvent{}, e); }},
        {"frog", frog->MagicTypes(), false, [](Entity e) { return Say(MakeFrogVoiceEvent{}, e); }},
        {"firework", firework->MagicTypes(), false, [](Entity e) { return Say(MakeFireworkVoiceEvent{}, e); }},
        {"disappear", disappear->MagicTypes(), false, [](Entity e) { return Say(MakeDisappearVoiceEvent{}, e); }},
        {"explode", explode->MagicTypes(), false, [](Entity e) { return Say(MakeExplodeVoiceEvent{}, e); }},
        {"fall", fall->MagicTypes(), true, [](Entity e) { return Say(MakeFallVoiceEvent{}, e); }},
        {"jump", jump->MagicTypes(), true, [](Entity e) { return Say(MakeJumpVoiceEvent{}, e); }},
        {"weightless", weightless->MagicTypes(), false, [](Entity e) { return Say(MakeWeightlessVoiceEvent{}, e); }},
        {"normal", normal->MagicTypes(), false, [](Entity e) { return Say(MakeNormalVoiceEvent{}, e); }},
        {"move", move->MagicTypes(), true, [](Entity e) { return Say(MakeMoveVoiceEvent{}, e); }},
    };
    // Matched to the table above by index alone: a new command must be put at the same place in
    // both lists, or the loop compares it with another command's magic or reads past the end.
    const std::vector<MagicImmunities> expected = {
        MagicImmunities::Transmutation,     MagicImmunities::Transmutation,     MagicImmunities::Transmutation,
        MagicImmunities::Transmutation,     MagicImmunities::Transmutation,     MagicImmunities::PhysicsLocomotion,
        MagicImmunities::PhysicsLocomotion, MagicImmunities::Physics,           MagicImmunities::None,
        MagicImmunities::PhysicsLocomotion,
    };
    // Gives each body its own x position. Every command uses three, so the first has 0, 1 and 2
    // and the second starts at 3.
    int n = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Kind& kind = kinds[i];
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(kind.types, expected[i]);

        // Immune to every kind of magic: only the normal command, whose kind is none, is taken.
        const Thing golem = MakeThing("Golem " + kind.name, {static_cast<float>(n++), 0, 0});
        // Casting -1 sets every bit, so the immunity overlaps any kind of magic that has a bit of
        // its own.
        golem.Entity.Set(ImmuneToMagicComponent{static_cast<MagicImmunities>(-1)});
        const std::size_t immuneBefore = immunities.Count();
        EXPECT_EQ(kind.say(golem.Entity), kind.types == MagicImmunities::None);
        // A refusal for immunity is announced by exactly one event, unlike the refusal of held
        // bodies below, which only shows as a false result.
        EXPECT_EQ(immunities.Count() - immuneBefore, kind.types == MagicImmunities::None ? 0u : 1u);

        // Kinematic or attached: refused silently by those that move the body.
        for (const bool kinematic : {true, false}) {
            // A new body for each round, so the kinematic component of the first does not carry
            // over into the attached case.
            const Thing still = MakeThing("Still " + kind.name, {static_cast<float>(n++), 0, 0});
            if (kinematic)
                still.Entity.Set(KinematicComponent{});
            else
                still.Entity.Set(IsAttachedComponent{});
            const std::size_t before = successes.Count();
            // Result and report must agree: a taken command returns true and adds one success, a
            // refused one returns false and adds none.
            EXPECT_EQ(kind.say(still.Entity), !kind.refusesHeldStill);
            EXPECT_EQ(successes.Count() - before, kind.refusesHeldStill ? 0u : 1u);
        }
    }
    // The clear command needs no target at all.
    Implementation<MakeClearMagicEventHandler>();
    WildWeave::Testing::EntityEventRecorder<WildWeave::ClearMagicEvent> cleared;
    const std::size_t before = successes.Count();
    // The result of Say is not looked at here; the recorded clear event and the added success show
    // that the command was handled.
    Say(MakeClearMagicVoiceEvent{}, Entity::Null);
    ASSERT_EQ(cleared.Count(), 1u);
    EXPECT_TRUE(cleared.Entries[0].Event.PlayClearMagicEffect);
    EXPECT_TRUE(cleared.Entries[0].Target.IsNull());
    EXPECT_EQ(successes.Count() - before, 1u);
}

// The three commands are turned into requests for tower effects: butterfly into TransmuteEvent,
// frog into PolymorphEvent, firework into FireworkEvent. The test checks these requests and their
// target, not what becomes of the toad.
TEST_F(ObjectCommandTest, TheTransmutationsAskTheTowerEffectOfTheirKindOnTheTarget) {
    Implementation<MakeButterflyVoiceEventHandler>();
    Implementation<MakeFrogVoiceEventHandler>();
    Implementation<MakeFireworkEventHandler>();
    WildWeave::Testing::EntityEventRecorder<WildWeave::TransmuteEvent> butterflies;
    WildWeave::Testing::EntityEventRecorder<WildWeave::PolymorphEvent> frogs;
    WildWeave::Testing::EntityEventRecorder<WildWeave::FireworkEvent> fireworks;
    const Thing toad = MakeThing("Toad", {});
    EXPECT_TRUE(Say(MakeButterflyVoiceEvent{}, toad.Entity));
    EXPECT_TRUE(Say(MakeFrogVoiceEvent{}, toad.Entity));
    EXPECT_TRUE(Say(MakeFireworkVoiceEvent{}, toad.Entity));
    // Counted after all three commands, so one event of each type also means that no command
    // raised another one's effect.
    for (std::size_t count : {butterflies.Count(), frogs.Count(), fireworks.Count()}) EXPECT_EQ(count, 1u);
    EXPECT_EQ(butterflies.Entries[0].Target, toad.Entity);
    EXPECT_TRUE(butterflies.Entries[0].Source.IsNull());
    EXPECT_EQ(frogs.Entries[0].Target, toad.Entity);
    EXPECT_EQ(fireworks.Entries[0].Target, toad.Entity);
}

TEST_F(ObjectCommandTest, DisappearingAndExplodingTakeTheWholeObjectAndLeaveParticlesForFourAndAHalfSeconds) {
    auto* disappear = Implementation<MakeDisappearHandler>();
    auto* explode = Implementation<MakeExplodeHandler>();
    Engine::AudioClip* clip = Engine::AudioClip::Create("poof", 1000, 1, 1000);
    Verrin::Audio::AudioClipAsset* poof = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
    // A volume other than 1 tells "half of the asset's volume" apart from a fixed half: 0.8 gives
    // 0.4, not 0.5.
    poof->_normalizedVolume = 0.8f;
    disappear->SetReferences(EffectTemplate("Puff"), poof);
    std::vector<Entity> sounds;
    using Spawned = Verrin::Entities::Spawning::EntitySpawnedEvent;
    // Hears of every spawned entity and keeps those with an audio clip, so that other spawns do
    // not count as sounds. The lambda holds a reference to the local vector.
    EntityEvents::SubscribeTo<Spawned>(Engine::Delegate<void(Spawned&, Entity, Entity)>::FromLambda(this, [&sounds](Spawned&, Entity target, Entity) {
        if (target.Has<WildWeave::AudioClipComponent>()) sounds.push_back(target);
    }));
    explode->SetReferences(EffectTemplate("Bang"));
    struct Case {
        const char* name;
        bool explodes;
    };
    // Both commands run through the same steps; only the disappearing was given a sound, so the
    // explosion must leave the list empty.
    for (const Case c : {Case{"disappear", false}, Case{"explode", true}}) {
        SCOPED_TRACE(c.name);
        // The cart stands away from the origin and the wheel 0.3 beside it, so the position check
        // further down can tell the cart's place from the wheel's and from a default of zero.
        const Thing cart = MakeThing(std::string("Cart ") + c.name, {0, 0, 2});
        const Thing wheel = MakeThing("Wheel", {0.3f, 0, 2}, BodyKind::Rigid, cart.Object);
        // The scene parent was given to MakeThing; this sets the parent on the entity side, which
        // the assertion on GetRootParent then confirms.
        wheel.Entity.MakeChildOf(cart.Entity);
        ASSERT_EQ(wheel.Entity.GetRootParent(), cart.Entity);
        // Said of a part: the whole object goes.
        if (c.explodes)
            EXPECT_TRUE(Say(MakeExplodeVoiceEvent{}, wheel.Entity));
        else
            EXPECT_TRUE(Say(MakeDisappearVoiceEvent{}, wheel.Entity));
        // Only the disappearing makes a sound: half as loud, pitched 0.7 to 1.3, where the cart stood.
        ASSERT_EQ(sounds.size(), c.explodes ? 0u : 1u);
        if (!c.explodes) {
            const Entity sound = sounds.front();
            // The fallback of 1 makes the check fail if the sound has no volume component.
            EXPECT_FLOAT_EQ(sound.GetOrDefault<WildWeave::AudioVolumeComponent>(WildWeave::AudioVolumeComponent{1.0f}).Volume, 0.4f) << "half the asset's volume";
            const float pitch = sound.GetOrDefault<WildWeave::AudioPitchComponent>(WildWeave::AudioPitchComponent{1.0f}).Pitch;
            EXPECT_GE(pitch, 0.7f);
            EXPECT_LE(pitch, 1.3f);
            // The sound names the wheel as its spawner, because the command was said to it,
            // although it is placed where the root stood.
            EXPECT_EQ(sound.GetSpawnedBy(), wheel.Entity);
            EXPECT_LT(Engine::Vector3::Distance(sound.Get<Verrin::Entities::Spawning::SpawnPositionComponent>().Position, {0, 0, 2}),
                      0.001f);
        }
        // Emptied so that the explode round starts from zero sounds.
        sounds.clear();
        // The objects are looked at one frame after the command, which gives the destruction a
        // step to take effect.
        Frames(1);
        EXPECT_EQ(Verrin::Entities::Components::GetGameObject(cart.Entity), nullptr);
        // One effect for the whole object, not one for each of its two parts.
        EXPECT_EQ(LiveEffects(), 1);
        // With the frame above this makes 201 steps or 4.02 s, when the particles must still be
        // there. The next 30 bring it to 4.62 s, when they must be gone, so the two checks enclose
        // the 4.5 s.
        Frames(200);  // 4 s
        EXPECT_EQ(LiveEffects(), 1);
        Frames(30);  // 4.6 s
        EXPECT_EQ(LiveEffects(), 0);
    }
    // A target that is no scene object is left alone.
    const Entity idea = Entity::CreateEmpty();
    // The command still counts as taken, but the entity is not destroyed and no particles appear.
    EXPECT_TRUE(Say(MakeDisappearVoiceEvent{}, idea));
    Frames(1);
    EXPECT_FALSE(idea.IsDestroyed());
    EXPECT_EQ(LiveEffects(), 0);
    // The listener refers to a vector that lives in this function, so it has to be removed before
    // the function returns.
    EntityEvents::UnsubscribeFrom<Spawned>(Engine::Delegate<void(Spawned&, Entity, Entity)>::FromLambda(this, [&sounds](Spawned&, Entity target, Entity) {
        if (target.Has<WildWeave::AudioClipComponent>()) sounds.push_back(target);
    }));
    Engine::Object::DestroyImmediate(poof);
}

// The cases cover the choice the handler makes. If it finds low gravity or a floating or pin
// request under its own key, it ends that and leaves the body at rest; otherwise it pushes the
// body sideways and sets it spinning.
TEST_F(ObjectCommandTest, FallingEndsOnlyThisHandlersFloatingOrLowGravityAndOtherwisePushesSideways) {
    auto* fall = Implementation<MakeFallVoiceEventHandler>("Voice Handlers");
    // The voice's own weightless and pin handlers share the fall handler's object, and so its key.
    fall->sceneObject().AddComponent<MakeWeightlessHandler>();
    fall->sceneObject().AddComponent<PinnedVoiceEventHandler>();
    // The first range comes back below as the bounds for the sideways speed, 1.95 and 3.05, which
    // allow 0.05 on either side.
    fall->SetRanges({2.0f, 3.0f}, {1.0f, 1.5f});

    // Weightless or pinned by the voice handlers of the same object: only that ends, no push.
    const Thing balloon = MakeThing("Balloon", {});
    const Thing nail = MakeThing("Nail", {2, 0, 0});
    EXPECT_TRUE(Say(MakeWeightlessVoiceEvent{}, balloon.Entity));
    EXPECT_TRUE(Say(MakePinnedVoiceEvent{}, nail.Entity));
    // Asserted first, because the later check that the component is gone would mean nothing had it
    // never been there.
    ASSERT_TRUE(balloon.Entity.Has<WeightlessEffectComponent>());
    EXPECT_TRUE(Say(MakeFallVoiceEvent{}, balloon.Entity));
    EXPECT_TRUE(Say(MakeFallVoiceEvent{}, nail.Entity));
    Frames(1);
    EXPECT_FALSE(balloon.Entity.Has<WeightlessEffectComponent>());
    EXPECT_FALSE(nail.Entity.Has<WildWeave::PhysicallyPinnedComponent>());
    // A push would show as a speed of about 2 or more, so 0.01 clearly separates "ended the
    // floating" from "pushed".
    EXPECT_LT(balloon.Body().velocity().magnitude(), 0.01f);
    EXPECT_LT(nail.Body().velocity().magnitude(), 0.01f);

    // Weightless for another owner: that stays, and the object is pushed.
    int tower = 0;
    const Thing feather = MakeThing("Feather", {4, 0, 0});
    // Components asked for with WantToAdd belong to the key that asked. The fall handler finds no
    // request under its own key here and goes on to the push.
    feather.Entity.WantToAdd<WeightlessEffectComponent>(ObjectKey(&tower));
    EXPECT_TRUE(Say(MakeFallVoiceEvent{}, feather.Entity));
    Frames(1);
    EXPECT_TRUE(feather.Entity.Has<WeightlessEffectComponent>());
    const Engine::Vector3 pushed = feather.Body().velocity();
    EXPECT_NEAR(pushed.y, 0.0f, 0.05f) << "a horizontal push";
    EXPECT_GE(Horizontal(pushed).magnitude(), 1.95f);
    EXPECT_LE(Horizontal(pushed).magnitude(), 3.05f);
    EXPECT_GT(feather.Body().angularVelocity().magnitude(), 0.5f);

    // Low gravity goes back to 1, and that is all, even with a weightless request of this object's.
    const Thing moon = MakeThing("Moon Rock", {6, 0, 0});
    AbstractEntityConcept::SetMultiplierOfConcept<WildWeave::GravityConcept>(moon.Entity, 0.2f);
    ASSERT_FLOAT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<WildWeave::GravityConcept>(moon.Entity), 0.2f);
    // Both reasons to float are present now, and a single fall command must clear them together:
    // the multiplier goes from 0.2 to 1 and the weightless request is withdrawn, still without a
    // push.
    EXPECT_TRUE(Say(MakeWeightlessVoiceEvent{}, moon.Entity));
    EXPECT_TRUE(Say(MakeFallVoiceEvent{}, moon.Entity));
    Frames(1);
    EXPECT_FLOAT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<WildWeave::GravityConcept>(moon.Entity), 1.0f);
    EXPECT_FALSE(moon.Entity.Has<WeightlessEffectComponent>());
    EXPECT_LT(moon.Body().velocity().magnitude(), 0.01f);
}

// Covers the random launch of a single body, the impulse for an object made of several bodies, and
// how long the mark and the effect last.
TEST_F(ObjectCommandTest, AJumpThrowsTheWholeMassFromTheFirstBodyAndMarksTheRootForOneSecond) {
    auto* jump = Implementation<MakeJumpHandler>();
    // The first reference is left null, so the jumps here work without it; the template is what
    // LiveEffects counts.
    jump->SetReferences(nullptr, EffectTemplate("Sparkles"));
    // One body: leaves upwards within 20 degrees at a speed inside the range.
    for (int i = 0; i < 5; ++i) {
        // Speed and direction are drawn at random, so five jumps are tried rather than one.
        SCOPED_TRACE(i);
        const Thing frog = MakeThing("Frog " + std::to_string(i), {static_cast<float>(i), 0, 0});
        EXPECT_TRUE(Say(MakeJumpVoiceEvent{}, frog.Entity));
        Frames(1);
        const Engine::Vector3 v = frog.Body().velocity();
        // The bounds are a range of 1 to 2 with 0.01 to spare for the simulated step.
        EXPECT_GE(v.magnitude(), 0.99f);
        EXPECT_LE(v.magnitude(), 2.01f);
        // The upward part of a velocity is its length times the cosine of its angle from the
        // vertical. With half a degree to spare, a jump at speed 2 needs at least about 1.87
        // upwards.
        EXPECT_GE(v.y, v.magnitude() * std::cos(20.5f * 3.14159265f / 180.0f));
    }
    // A cart of 1 kg with a 3 kg wheel: the cart alone gets the impulse of 4 kg.
    jump->SetJumpVelocityRange({1.0f, 1.0f});
    const Thing cart = MakeThing("Cart", {0, 0, 5});
    const Thing wheel = MakeThing("Wheel", {0.5f, 0, 5}, BodyKind::Rigid, cart.Object);
    wheel.Entity.MakeChildOf(cart.Entity);
    cart.Object->GetComponent<Engine::RigidBody>()->SetMass(1.0f);
    wheel.Object->GetComponent<Engine::RigidBody>()->SetMass(3.0f);
    // The effects of the five frogs are still alive after their few frames, so only the difference
    // counts.
    const int effectsBefore = LiveEffects();
    EXPECT_TRUE(Say(MakeJumpVoiceEvent{}, wheel.Entity)) << "said of the part, the root jumps";
    EXPECT_EQ(LiveEffects(), effectsBefore + 1);
    // The mark sits on the root even though the command was said to the wheel.
    EXPECT_TRUE(cart.Entity.Has<IsBeingMadeJumpComponent>());
    EXPECT_FALSE(wheel.Entity.Has<IsBeingMadeJumpComponent>());
    Frames(1);
    // The total of 1 + 3 = 4 kg at a speed of 1 gives an impulse of 4. Put on the 1 kg cart alone
    // it makes a speed of 4, while the wheel stays at rest.
    EXPECT_NEAR(cart.Body().velocity().magnitude(), 4.0f, 0.05f);
    EXPECT_LT(wheel.Body().velocity().magnitude(), 0.01f);

    // Another owner's mark outlives the handler's second.
    int other = 0;
    const Thing pebble = MakeThing("Pebble", {0, 0, 8});
    EXPECT_TRUE(Say(MakeJumpVoiceEvent{}, pebble.Entity));
    // Now two owners want the mark on the pebble: the jump handler and this key.
    pebble.Entity.WantToAdd<IsBeingMadeJumpComponent>(ObjectKey(&other));
    // The cart jumped one frame before the pebble, so it is at 46 frames or 0.92 s here and at
    // 1.12 s after the next ten: just before and just after its mark ends.
    Frames(45);  // 0.9 s
    EXPECT_TRUE(cart.Entity.Has<IsBeingMadeJumpComponent>());
    Frames(10);  // 1.1 s
    EXPECT_FALSE(cart.Entity.Has<IsBeingMadeJumpComponent>());
    EXPECT_TRUE(pebble.Entity.Has<IsBeingMadeJumpComponent>());
    // The pebble's effect is the youngest. It has then run for 45 + 10 + 150 = 205 frames or 4.1
    // s, so every effect must have ended.
    Frames(150);  // the effect lasts 4 s of real time
    EXPECT_EQ(LiveEffects(), 0);
}

// The handler adds the weightless component as a request under its own key, and a reset takes back
// that request alone. The component goes when no other owner wants it.
TEST_F(ObjectCommandTest, WeightlessnessIsTheHandlersOwnRequestAndTheMappingsResetWithdrawsIt) {
    Implementation<MakeWeightlessHandler>();
    int tower = 0;
    const Thing leaf = MakeThing("Leaf", {});
    EXPECT_TRUE(Say(MakeWeightlessVoiceEvent{}, leaf.Entity));
    EXPECT_TRUE(leaf.Entity.Has<WeightlessEffectComponent>());
    MakeWeightlessVoiceEvent heavyAgain;
    // The same event type carries both directions: with this flag set it withdraws the request
    // instead of making it, and it still counts as a taken command.
    heavyAgain.IsReset = true;
    EXPECT_TRUE(Say(heavyAgain, leaf.Entity));
    EXPECT_FALSE(leaf.Entity.Has<WeightlessEffectComponent>());
    // The tower asks first and the handler second, so the reset that follows has one request to
    // remove and one to leave.
    leaf.Entity.WantToAdd<WeightlessEffectComponent>(ObjectKey(&tower));
    EXPECT_TRUE(Say(MakeWeightlessVoiceEvent{}, leaf.Entity));
    EXPECT_TRUE(Say(heavyAgain, leaf.Entity));
    EXPECT_TRUE(leaf.Entity.Has<WeightlessEffectComponent>()) << "the tower still wants it";
}

TEST_F(ObjectCommandTest, NormalRevertsOneConceptOrEveryConceptAndEffectOfTheObjectAndItsParts) {
    // Normal, weightless and pin handlers sit on one scene object and so share a key, which lets
    // the normal command withdraw the effects the other two asked for.
    auto* normal = Implementation<MakeNormalVoiceEventHandler>("Voice Handlers");
    normal->sceneObject().AddComponent<MakeWeightlessHandler>();
    normal->sceneObject().AddComponent<PinnedVoiceEventHandler>();
    using WildWeave::MassConcept;
    using WildWeave::SizeConcept;
    const Thing cart = MakeThing("Cart", {});
    const Thing wheel = MakeThing("Wheel", {0.5f, 0, 0}, BodyKind::Rigid, cart.Object);
    wheel.Entity.MakeChildOf(cart.Entity);
    // Three different values on two concepts and two bodies, none of them 1, so each check below
    // can tell exactly which multiplier was reset.
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(cart.Entity, 2.0f);
    AbstractEntityConcept::SetMultiplierOfConcept<MassConcept>(cart.Entity, 3.0f);
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(wheel.Entity, 0.5f);

    // On a concept entity: that concept alone.
    const Entity size = WildWeave::SubConceptComponentExtensions::GetOrAddSubConcept<SizeConcept>(cart.Entity).Entity;
    EXPECT_TRUE(Say(MakeNormalVoiceEvent{}, size));
    EXPECT_FLOAT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(cart.Entity), 1.0f);
    EXPECT_FLOAT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<MassConcept>(cart.Entity), 3.0f);
    EXPECT_FLOAT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(wheel.Entity), 0.5f);

    // On the object: every concept of it and its parts, this scene object's effects, the magic mark.
    int tower = 0;
    int spell = 0;
    EXPECT_TRUE(Say(MakeWeightlessVoiceEvent{}, cart.Entity));
    EXPECT_TRUE(Say(MakePinnedVoiceEvent{}, wheel.Entity));
    // The wheel is now pinned twice, by the voice and by the tower. The normal command removes the
    // voice's request, and the component stays for the tower's.
    wheel.Entity.WantToAdd<WildWeave::PhysicallyPinnedComponent>(ObjectKey(&tower));
    // The mark is put on in two ways, as an owner's request on the cart and set directly without
    // an owner on the wheel. The normal command must remove both.
    cart.Entity.WantToAdd<WildWeave::IsAffectedByMagicComponent>(ObjectKey(&spell));
    wheel.Entity.Set(WildWeave::IsAffectedByMagicComponent{});
    EXPECT_TRUE(Say(MakeNormalVoiceEvent{}, cart.Entity));
    EXPECT_FLOAT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<MassConcept>(cart.Entity), 1.0f);
    EXPECT_FLOAT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(wheel.Entity), 1.0f);
    EXPECT_FALSE(cart.Entity.Has<WeightlessEffectComponent>());
    EXPECT_TRUE(wheel.Entity.Has<WildWeave::PhysicallyPinnedComponent>()) << "the tower's pin stays";
    EXPECT_FALSE(cart.Entity.Has<WildWeave::IsAffectedByMagicComponent>());
    EXPECT_FALSE(wheel.Entity.Has<WildWeave::IsAffectedByMagicComponent>());
    // Whoever asked for the mark, its request is gone too.
    cart.Entity.WantToRemove<WildWeave::IsAffectedByMagicComponent>(ObjectKey(&spell));
    cart.Entity.WantToAdd<WildWeave::IsAffectedByMagicComponent>(ObjectKey(&tower));
    cart.Entity.WantToRemove<WildWeave::IsAffectedByMagicComponent>(ObjectKey(&tower));
    EXPECT_FALSE(cart.Entity.Has<WildWeave::IsAffectedByMagicComponent>());
}

} // namespace

} // namespace ObjectCommandTests
