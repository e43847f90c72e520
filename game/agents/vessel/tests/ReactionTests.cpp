// The Observer Vessel's reactions on real general reactions and a blending player: how many defences
// come before a teleport, which threats are ignored, a threat no row fits, the hurt teleport at the
// damage threshold, and the greeting at every sighting.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/agents/attacks/ProjectileAttacks.h"
#include "game/agents/reactions/AgentGeneralReaction.h"
#include "game/agents/vessel/ObserverVesselReactionSystem.h"
#include "game/damage/explosions/EntityIncomingThreatEvent.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace VesselReactionTests {

using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Reactions::AgentGeneralReaction;
using Verrin::WildWeave::Agents::Reactions::AgentGeneralReactionScriptableObject;
using Verrin::WildWeave::Agents::Vessel::DodgeAndBlockDefence;
using Verrin::WildWeave::Agents::Vessel::ObserverVesselReactionSystem;
namespace Interfaces = Verrin::AI::Interfaces;

namespace {

// A vessel whose reactions each play a two-second clip, one defence row that fits any threat hitting
// its middle, and a resistance of 1.
class VesselReactionTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // The vessel stays inactive while its components, reaction assets and injected parts are put
    // in place, and goes active just before the first step, so it starts running with its set-up
    // complete.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        vessel = Node("Vessel", {0, 1, 0});
        vessel->SetActive(false);
        entity = EntityOf(vessel);
        entity.Set(::WildWeave::HealthComponent(1.0f));
        // With a resistance of 1 the accumulated damage equals the amount given to Hit, so the
        // damage test can use plain numbers.
        entity.Set(::WildWeave::DamageResistanceComponent{1.0f});
        main = vessel->AddComponent<Verrin::AI::Behavior::AgentBehavior>();
        perception = vessel->AddComponent<AgentTests::TestPerception>();
        gaze = vessel->AddComponent<AgentTests::RecordingGaze>();
        player = vessel->AddComponent<Engine::AnimationPlayer>();
        events = vessel->AddComponent<Verrin::WildWeave::Agents::AnimationEventManager>();
        reactions = vessel->AddComponent<ObserverVesselReactionSystem>();
        clip = Engine::AnimationClip::Create("Move", 2.0f);
        // The three assets share one clip, so a test can tell which reaction is running only by
        // the asset's address, which is what Playing returns.
        for (auto* asset : {&greeting, &teleport, &block}) {
            *asset = std::make_unique<AgentGeneralReactionScriptableObject>();
            (*asset)->_animationClipSettings = Verrin::WildWeave::AnimationPlayContainer(clip, 0.0f, 0.0f);
        }
        reactions->_userSpotted = greeting.get();
        reactions->_teleportReaction = teleport.get();
        DodgeAndBlockDefence row;
        row.DistanceFromCenter = {-0.5f, 0.5f};
        row.HeightRatio = {0.0f, 1.0f};
        row.Magnitude = {0.0f, 100.0f};
        row.Distance = {0.0f, 10.0f};
        row.Reaction = block.get();
        row.AnimationSpeed = {1.0f, 1.0f};
        row.TimeToHitRangeForSpeed = {0.0f, 1.0f};
        // The row is copied in here; a later change has to go through _defences[0], not through
        // this local.
        reactions->_defences.push_back(row);

        container = Engine::DI::DiContainer::Create();
        container->Bind<Entity>().FromInstance(entity);
        container->Bind<Interfaces::IBehavior>().WithId("Actions").FromInstance(static_cast<Interfaces::IBehavior*>(main));
        container->Bind<Interfaces::IGaze>().FromInstance(static_cast<Interfaces::IGaze*>(gaze));
        container->Bind<Interfaces::IPerception>().FromInstance(static_cast<Interfaces::IPerception*>(perception));
        container->Bind<Engine::AnimationPlayer>().FromInstance(player);
        container->Bind<Verrin::WildWeave::Agents::AnimationEventManager>().FromInstance(events);
        container->Inject(*reactions);
        vessel->SetActive(true);
        Steps(1);
    }
    // Tweens are cleared first, so none is left running while the clip and then the scene objects
    // are destroyed.
    void TearDown() override {
        Engine::TweenManager::Reset();
        Engine::Object::DestroyImmediate(clip);
        SceneEntityFixture::TearDown();
    }

    // Each call makes a new node and so a new entity, even under a repeated name. Two calls with
    // "Rock" are two different sources to the reaction system, which matters because a repeat from
    // the same source is ignored.
    Entity Source(const char* name) { return EntityOf(Node(name, {0, 1, 3})); }
    // A threat from `source` hitting the vessel `lateral` metres to its side.
    void Threaten(Entity source, float lateral = 0.0f) {
        ::WildWeave::EntityIncomingThreatEventExtensions::IncomingThreat(entity, {0, 1, 0}, 1.0f, {lateral, 1, 0}, 0.5f, 5.0f, 0.5f)
            .From(source)
            .Invoke();
        Steps(1);
    }
    void Hit(float reducedAmount) {
        entity.Event(::WildWeave::EntityHealthDamagedEvent{reducedAmount}).From(Entity::Null).Invoke();
        Steps(1);
    }
    // The result is null when there is no current action and also when the action is not an
    // AgentGeneralReaction, so comparing it with an asset's address covers both cases.
    const AgentGeneralReactionScriptableObject* Playing() {
        auto* reaction = dynamic_cast<AgentGeneralReaction*>(reactions->CurrentAction().get());
        return reaction != nullptr ? reaction->settings.Get() : nullptr;
    }

    Engine::SceneObject* vessel = nullptr;
    Entity entity;
    Verrin::AI::Behavior::AgentBehavior* main = nullptr;
    AgentTests::TestPerception* perception = nullptr;
    AgentTests::RecordingGaze* gaze = nullptr;
    Engine::AnimationPlayer* player = nullptr;
    Verrin::WildWeave::Agents::AnimationEventManager* events = nullptr;
    ObserverVesselReactionSystem* reactions = nullptr;
    Engine::AnimationClip* clip = nullptr;
    // The fixture owns these assets, while the reaction system and its row are only handed their
    // addresses, so they have to outlive its use of them.
    std::unique_ptr<AgentGeneralReactionScriptableObject> greeting, teleport, block;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

} // namespace

TEST_F(VesselReactionTest, DefendsOneToThreeTimesBeforeTeleporting) {
    std::set<int> targets;
    // Fixed seeds give the same draws on each run. If the three values are equally likely, the
    // chance of missing one in forty draws is about 3 × (2/3)^40, well under one in a million.
    for (int seed = 0; seed < 40; ++seed) {
        Engine::Random::InitState(seed);
        auto* other = Node("Other")->AddComponent<ObserverVesselReactionSystem>();
        Steps(1);
        targets.insert(other->SequentialDodgeTarget());
    }
    EXPECT_EQ(targets, (std::set<int>{1, 2, 3}));

    // The fixture's vessel made its own draw during SetUp, so the loop follows whatever target it
    // got. With a target of 2, two threats play the block and bring the count to 1 and 2, and the
    // third teleports and puts it back to 0.
    const int target = reactions->SequentialDodgeTarget();
    for (int i = 0; i < target; ++i) {
        Threaten(Source("Rock"));
        EXPECT_EQ(Playing(), block.get()) << "defence " << i;
        EXPECT_EQ(reactions->DodgeCount(), i + 1);
    }
    Threaten(Source("Rock"));
    EXPECT_EQ(Playing(), teleport.get());
    EXPECT_TRUE(reactions->IsTeleporting());
    EXPECT_EQ(reactions->DodgeCount(), 0);
    // This is a new source, so it is the running teleport that makes the vessel ignore it, not the
    // rule about repeats.
    Threaten(Source("Rock"));
    EXPECT_EQ(Playing(), teleport.get()) << "threats are ignored while teleporting";
}

TEST_F(VesselReactionTest, TheSameSourceIsIgnoredButAnotherIsMet) {
    // With both ends at 5 the draw can only give 5, which leaves room for the two defences below
    // without a teleport cutting in.
    reactions->_minSequentialDodgeCount = reactions->_maxSequentialDodgeCount = 5;
    Engine::Random::InitState(1);
    reactions->_defences[0].Reaction = block.get();
    const Entity rock = Source("Rock");
    // A target of 5 needs a fresh draw: the teleport after no fitting row gives one.
    Threaten(rock, 2.0f);
    ASSERT_EQ(reactions->SequentialDodgeTarget(), 5);
    // The teleport used to get the new target has to be over before the real sequence starts,
    // since threats are ignored while it runs.
    reactions->ForceStopCurrentAction();
    player->Stop();
    Steps(200);
    // The rock is met here although it also caused the teleport: a source is ignored only while a
    // defence against it is running.
    Threaten(rock);
    EXPECT_EQ(reactions->DodgeCount(), 1);
    Threaten(rock);
    EXPECT_EQ(reactions->DodgeCount(), 1) << "a repeat from the source being defended";
    // The spark arrives while the block against the rock is still playing, so it replaces that
    // defence and counts as a second one.
    Threaten(Source("Spark"));
    EXPECT_EQ(reactions->DodgeCount(), 2);
    EXPECT_TRUE(reactions->IsDodging());
    Steps(150);
    EXPECT_FALSE(reactions->IsDodging()) << "the newer defence ends the dodge";
}

TEST_F(VesselReactionTest, AThreatNoRowFitsTeleportsAndRestartsTheCount) {
    struct Case {
        const char* name;
        float lateral;
        bool defends;
    };
    // The row's lateral range is -0.5..0.5, its ends excluded.
    const Case cases[] = {{"Middle", 0.0f, true}, {"OnTheEnd", 0.5f, false}, {"Beside", 2.0f, false}};
    // The cases share one vessel, so each first stops what the last one left running. A lateral of
    // 0.5 sits on the excluded end of the range, so it teleports with a count of 0 just as 2.0
    // does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reactions->ForceStopCurrentAction();
        // The blending player would carry on with the stopped clip.
        player->Stop();
        Steps(200);
        Threaten(Source("Rock"), c.lateral);
        EXPECT_EQ(Playing(), c.defends ? block.get() : teleport.get());
        EXPECT_EQ(reactions->DodgeCount(), c.defends ? 1 : 0);
    }
}

TEST_F(VesselReactionTest, TenWeightedDamageTeleportsAndADeadVesselIgnoresIt) {
    // 9.99 × 1 stays just under the threshold of 10, so the damage is only stored.
    Hit(9.99f);
    EXPECT_FALSE(reactions->IsInDamagedReaction());
    EXPECT_NEAR(reactions->AccumulatedDamage(), 9.99f, 1e-5f);
    // Reaching the threshold is enough; it need not be passed. The sum goes back to 0 as the
    // teleport starts, so the next one needs a full 10 again.
    Hit(0.01f);
    EXPECT_TRUE(reactions->IsInDamagedReaction()) << "exactly 10 in all";
    EXPECT_EQ(Playing(), teleport.get());
    EXPECT_EQ(reactions->AccumulatedDamage(), 0.0f);
    Steps(150);
    EXPECT_FALSE(reactions->IsInDamagedReaction());

    // Health of 0 makes the vessel dead. The hit of 50 is five times the threshold, yet it neither
    // teleports the vessel nor adds to the sum.
    entity.Set(::WildWeave::HealthComponent(0.0f));
    Hit(50.0f);
    EXPECT_FALSE(reactions->IsInDamagedReaction());
    EXPECT_EQ(reactions->AccumulatedDamage(), 0.0f);
}

TEST_F(VesselReactionTest, GreetsEverySighting) {
    const Entity enemy = Source("Player");
    // The second round shows that the greeting is not a one-time event. The wait in between
    // outlasts the clip, so the current action is empty again before the next sighting.
    for (int i = 0; i < 2; ++i) {
        perception->Spot(enemy);
        Steps(1);
        EXPECT_EQ(Playing(), greeting.get()) << "sighting " << i;
        Steps(150);
        EXPECT_EQ(reactions->CurrentAction(), nullptr);
    }
    EXPECT_EQ(gaze->looks.size(), 2u);
}

} // namespace VesselReactionTests
