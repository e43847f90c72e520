// The skull's idle behaviours on a real skull object: the manager's cooldown and boredom, its choice
// among the offered behaviours, and the scene's idle line offered by the scene at enabling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/SceneComponent.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/Skull.h"
#include "game/skull/testing/SpeakingSkull.h"
#include "game/skull/idle/BonewickIdleBehaviorManager.h"
#include "game/skull/idle/BonewickSceneIdleBehavior.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace IdleBehaviorTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::WildWeave::SceneComponent;
using Verrin::WildWeave::ThraneScene;
using Verrin::WildWeave::ThraneSceneMask;
using WildWeave::BonewickIdleBehaviorManager;
using WildWeave::BonewickSceneIdleBehavior;
using WildWeave::EntityEmotionComponent;
using WildWeave::IIdleBehavior;

// A behaviour of another subsystem: counts its triggers, may withdraw itself when triggered.
class Counting final : public IIdleBehavior {
public:
    int triggers = 0;
    // Left null, the behaviour stays offered after a trigger.
    BonewickIdleBehaviorManager* withdrawFrom = nullptr;
    // Weak, since a strong pointer to itself would keep the object alive for good, and one test
    // depends on a behaviour that really goes away.
    std::weak_ptr<Counting> self;
    void TriggerIdleBehavior() override {
        ++triggers;
        if (withdrawFrom != nullptr) withdrawFrom->DisableIdleBehavior(Engine::Ref<IIdleBehavior>(self.lock()));
    }
};

// The self pointer can be set only once a shared_ptr owns the object, so create behaviours through
// this function.
std::shared_ptr<Counting> NewBehavior() {
    auto behavior = std::make_shared<Counting>();
    behavior->self = behavior;
    return behavior;
}

class IdleBehaviorTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize(); // the skull's start delay
        container = Engine::DI::DiContainer::Create();
        lines.clear();
        object = Node("Bonewick");
        // Inactive until Activate, so tests can set ranges, offers and scene lines before anything
        // wakes.
        object->SetActive(false);
        skullEntity = EntityOf(object);
        skull = WildWeave::Testing::AddSpeakingSkull(*object, *container, lines);
        manager = object->AddComponent<BonewickIdleBehaviorManager>();
        // Fixed draws: 2 s of cooldown, then 1 s of boredom.
        manager->_cooldownRange = {2.0f, 2.0f};
        // Both ends of each range are equal, so nothing is left to chance: while the skull stays
        // calm, a trigger comes about every 3 s.
        manager->_boredDurationRequiredRange = {1.0f, 1.0f};
    }
    void TearDown() override {
        // The pause is global state. Released here, it can't stop the timers of the next test,
        // even when a check fails while paused.
        Verrin::Common::VerrinTime::SetPause(false);
        SceneEntityFixture::TearDown();
    }
    // The skull woken with that arousal (none: no emotion component at all).
    void Activate(float arousal = 0.0f, bool withEmotion = true) {
        if (withEmotion) skullEntity.AddOrReplace(EntityEmotionComponent{0.0f, arousal});
        object->SetActive(true);
        Engine::FrameLoop::Step(0.01f); // Start
    }
    // Replaces the whole component; the manager notices at its next update, so step a frame before
    // checking.
    void Arousal(float arousal) const { skullEntity.AddOrReplace(EntityEmotionComponent{0.0f, arousal}); }
    static void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) Engine::FrameLoop::Step(0.01f);
    }
    static Engine::Handle<Verrin::Audio::AudioAsset> Line(const std::string& name) {
        Engine::AudioClip* clip = Engine::AudioClip::Create(name, 1000, 1, 1000);
        return Engine::Handle<Verrin::Audio::AudioAsset>(Verrin::Audio::AudioClipAsset::CreateInstance(clip));
    }
    // Call it before Activate: the mask is filled in after AddComponent, and the line compares it
    // with the scene when it is enabled.
    BonewickSceneIdleBehavior* SceneLine(const char* line, ThraneSceneMask mask) {
        auto* behavior = object->AddComponent<BonewickSceneIdleBehavior>();
        behavior->_idleReaction = Line(line);
        behavior->_activeSceneMask = mask;
        return behavior;
    }
    static void InScene(ThraneScene scene) {
        // The place is a component on the global scene entity, which is created here when the test
        // has none yet.
        if (Entity::Scene().IsNull()) Entity::SetScene(Entity::CreateEmpty());
        Entity::Scene().AddOrReplace(SceneComponent{scene});
    }
    bool Offered(Engine::Ref<IIdleBehavior> behavior) const { return manager->IsOffered(behavior); }

    std::shared_ptr<Engine::DI::DiContainer> container;
    Engine::SceneObject* object = nullptr;
    Entity skullEntity;
    WildWeave::Skull* skull = nullptr;
    BonewickIdleBehaviorManager* manager = nullptr;
    std::vector<std::string> lines;
};

TEST_F(IdleBehaviorTest, WithNothingOfferedTheManagerStillAlternatesCooldownAndWatching) {
    Activate();
    EXPECT_TRUE(manager->IsCoolingDown());
    // Times run from the wake-up, including the frame in Activate: 1.91 s is still inside the 2 s
    // cooldown, 2.11 s is about 0.1 s into boredom, and 3.11 s is just past the first trigger at 3
    // s.
    Seconds(1.9f);
    EXPECT_TRUE(manager->IsCoolingDown());
    EXPECT_EQ(manager->TimeSpentBored(), 0.0f) << "no boredom is counted while cooling down";
    Seconds(0.2f);
    EXPECT_FALSE(manager->IsCoolingDown());
    EXPECT_GT(manager->TimeSpentBored(), 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(manager->Triggers(), 1) << "one cooldown and one bored duration after the start";
    EXPECT_TRUE(manager->IsCoolingDown()) << "a trigger with nothing to run still returns to cooldown";
    EXPECT_EQ(manager->TimeSpentBored(), 0.0f);
    // Now at about 6.2 s, past the second full round of 2 s and 1 s.
    Seconds(3.1f);
    EXPECT_EQ(manager->Triggers(), 2);
}

TEST_F(IdleBehaviorTest, ASingleOfferedBehaviourRunsAtEveryTriggerEvenWithWeightZero) {
    const auto only = NewBehavior();
    // Weight zero gives a weighted draw nothing to go by, yet the only behaviour offered must
    // still be chosen.
    manager->EnableIdleBehavior(Engine::Ref<IIdleBehavior>(only), 0.0f);
    Activate();
    Seconds(3.1f);
    EXPECT_EQ(only->triggers, 1);
    Seconds(3.1f);
    EXPECT_EQ(only->triggers, 2);
}

TEST_F(IdleBehaviorTest, BoredomCountsAtOrBelowTheArousalLimitAndAnyArousalAboveResetsIt) {
    struct Case {
        const char* name;
        float arousal;
        bool withEmotion;
        int triggers;
    };
    // The manager's default limit is used here, as the fixture doesn't set it: 0.05 itself still
    // counts as bored, while 0.0501 doesn't. A skull with no emotion component isn't treated as
    // calm.
    for (const Case& c : {Case{"calm", 0.0f, true, 1}, Case{"exactly the limit counts as bored", 0.05f, true, 1},
                          Case{"just above the limit", 0.0501f, true, 0}, Case{"no emotion at all", 0.0f, false, 0}}) {
        SCOPED_TRACE(c.name);
        const auto behavior = NewBehavior();
        manager->EnableIdleBehavior(Engine::Ref<IIdleBehavior>(behavior), 1.0f);
        Activate(c.arousal, c.withEmotion);
        // Long enough for exactly one trigger, due at about 3 s, and too short for a second at 6
        // s.
        Seconds(3.1f);
        EXPECT_EQ(behavior->triggers, c.triggers);
        EXPECT_EQ(manager->Triggers(), c.triggers);
        TearDown();
        // Each case needs a manager with new timers and no behaviour left over from the case
        // before.
        SetUp();
    }
}

TEST_F(IdleBehaviorTest, AnExcitedMomentStartsTheBoredTimeOver) {
    Activate();
    Seconds(2.8f); // 0.8 s bored
    EXPECT_GT(manager->TimeSpentBored(), 0.7f);
    Arousal(0.3f);
    // Two frames are enough for the manager to see the higher arousal and reset its count.
    Seconds(0.02f);
    EXPECT_EQ(manager->TimeSpentBored(), 0.0f);
    Arousal(0.0f);
    // If the 0.8 s from before had been kept, the trigger would have come after 0.2 s. At 0.9 s
    // there is none, and at 1.1 s the full second is over.
    Seconds(0.9f);
    EXPECT_EQ(manager->Triggers(), 0) << "a full bored duration again";
    Seconds(0.2f);
    EXPECT_EQ(manager->Triggers(), 1);
}

TEST_F(IdleBehaviorTest, WhileTheGameIsPausedTheTimersStandStill) {
    Activate();
    Seconds(1.0f);
    const float cooldown = manager->Cooldown();
    Verrin::Common::VerrinTime::SetPause(true);
    // Frames still step while paused. Five seconds would outlast the roughly 1 s of cooldown left,
    // so an unchanged value shows that the timer stands still.
    Seconds(5.0f);
    EXPECT_EQ(manager->Cooldown(), cooldown);
    Verrin::Common::VerrinTime::SetPause(false);
    Seconds(1.5f); // out of the cooldown, 0.5 s bored
    const float bored = manager->TimeSpentBored();
    EXPECT_GT(bored, 0.0f);
    Verrin::Common::VerrinTime::SetPause(true);
    // Only about half a second of boredom is missing, so a timer that kept running would trigger
    // here.
    Seconds(5.0f);
    EXPECT_EQ(manager->TimeSpentBored(), bored);
    EXPECT_EQ(manager->Triggers(), 0);
}

TEST_F(IdleBehaviorTest, EachBehaviourIsOfferedOnceWithItsFirstWeight_AndWithdrawnByIdentity) {
    const auto first = NewBehavior();
    const auto second = NewBehavior();
    manager->EnableIdleBehavior(Engine::Ref<IIdleBehavior>(first), 2.0f);
    // The second offer is ignored as a whole: no second entry, and the weight stays 2 instead of
    // becoming 7.
    manager->EnableIdleBehavior(Engine::Ref<IIdleBehavior>(first), 7.0f);
    manager->DisableIdleBehavior(Engine::Ref<IIdleBehavior>(second)); // not offered: nothing
    ASSERT_EQ(manager->EnabledIdleBehaviors().size(), 1u);
    EXPECT_EQ(manager->EnabledIdleBehaviors().front().Weight(), 2.0f) << "enabled again, it keeps its first weight";
    manager->EnableIdleBehavior(Engine::Ref<IIdleBehavior>(second), 1.0f);
    // Removal goes by identity, not by position or weight, so the other behaviour has to remain.
    manager->DisableIdleBehavior(Engine::Ref<IIdleBehavior>(first));
    ASSERT_EQ(manager->EnabledIdleBehaviors().size(), 1u);
    EXPECT_TRUE(Offered(second));
    EXPECT_FALSE(Offered(first));
}

TEST_F(IdleBehaviorTest, TheChoiceFollowsTheWeights_AndABehaviourThatIsGoneIsDropped) {
    manager->_cooldownRange = {0.0f, 0.0f}; // a trigger every frame of boredom
    manager->_boredDurationRequiredRange = {0.0f, 0.0f};
    const auto light = NewBehavior();
    const auto heavy = NewBehavior();
    auto gone = NewBehavior();
    manager->EnableIdleBehavior(Engine::Ref<IIdleBehavior>(light), 1.0f);
    manager->EnableIdleBehavior(Engine::Ref<IIdleBehavior>(heavy), 3.0f);
    // At 1000 against 1 and 3 it would win about 99.6 % of the draws if it still took part, so a
    // wrong choice could hardly go unnoticed.
    manager->EnableIdleBehavior(Engine::Ref<IIdleBehavior>(gone), 1000.0f);
    // Drops the last owner while the behaviour is offered; being on offer must not keep it alive.
    gone.reset();
    Activate();
    Seconds(8.0f);
    const int total = light->triggers + heavy->triggers;
    EXPECT_EQ(total, manager->Triggers()) << "the gone behaviour is never chosen";
    EXPECT_EQ(manager->EnabledIdleBehaviors().size(), 2u);
    // Eight seconds are 800 frames. More than half of them must trigger, which also gives the
    // share below enough draws to mean something.
    ASSERT_GT(total, 400);
    // The expected share is 3 / (1 + 3) = 0.75. Over 400 to 800 draws its standard deviation is
    // about 0.02 to 0.015, so 0.06 leaves room for chance but still tells 0.75 from an even split.
    EXPECT_NEAR(static_cast<float>(heavy->triggers) / static_cast<float>(total), 0.75f, 0.06f);
}

TEST_F(IdleBehaviorTest, ABehaviourMayWithdrawItselfWhenTriggered) {
    const auto once = NewBehavior();
    // The withdrawal happens inside the manager's own call to TriggerIdleBehavior, so the list of
    // offers changes while a trigger is being handled.
    once->withdrawFrom = manager;
    manager->EnableIdleBehavior(Engine::Ref<IIdleBehavior>(once), 1.0f);
    Activate();
    Seconds(6.2f);
    EXPECT_EQ(once->triggers, 1);
    // Both rounds, at about 3 s and 6 s, count as triggers, though the second had nothing left to
    // run.
    EXPECT_EQ(manager->Triggers(), 2);
    EXPECT_TRUE(manager->EnabledIdleBehaviors().empty());
}

TEST_F(IdleBehaviorTest, TheSceneIdleLineIsOfferedInItsScenesAndSaidAsTheSkullsLine_ThenStaysOffered) {
    InScene(ThraneScene::Tower);
    // The mask names two places and the scene is one of them, so a single shared flag is enough to
    // be offered.
    auto* tower = SceneLine("tower idle", ThraneSceneMask::Tower | ThraneSceneMask::Courtyard);
    auto* ruins = SceneLine("ruins idle", ThraneSceneMask::Ruins);
    Activate();
    EXPECT_TRUE(Offered(tower));
    EXPECT_FALSE(Offered(ruins));
    ASSERT_EQ(manager->EnabledIdleBehaviors().size(), 1u);
    EXPECT_EQ(manager->EnabledIdleBehaviors().front().Weight(), 1.0f);
    // The trigger comes at about 3 s and the line is recorded as it starts; the next round brings
    // it again near 6 s.
    Seconds(3.2f);
    EXPECT_EQ(lines, (std::vector<std::string>{"tower idle"}));
    EXPECT_TRUE(Offered(tower)) << "it stays offered";
    Seconds(3.2f);
    EXPECT_EQ(lines, (std::vector<std::string>{"tower idle", "tower idle"}));

    // Disabling is what withdraws a scene line; saying it doesn't.
    tower->SetEnabled(false);
    EXPECT_FALSE(Offered(tower));
    EXPECT_TRUE(manager->EnabledIdleBehaviors().empty());
}

TEST_F(IdleBehaviorTest, TheSceneIsLookedAtOnlyWhenTheLineIsEnabled) {
    InScene(ThraneScene::Courtyard);
    auto* ruins = SceneLine("ruins idle", ThraneSceneMask::Ruins);
    Activate();
    EXPECT_FALSE(Offered(ruins));
    // Changes the place while the line is enabled, which the line doesn't follow in either
    // direction.
    InScene(ThraneScene::Ruins);
    Seconds(0.1f);
    EXPECT_FALSE(Offered(ruins)) << "a later scene change offers nothing";
    ruins->SetEnabled(false);
    // Switching it off and on compares mask and scene afresh, and now they match.
    ruins->SetEnabled(true);
    EXPECT_TRUE(Offered(ruins));
    InScene(ThraneScene::Tower);
    Seconds(0.1f);
    EXPECT_TRUE(Offered(ruins)) << "nor withdraws it";
}

TEST_F(IdleBehaviorTest, WithoutAScenePlaceTheLineIsNotOffered) {
    auto* tower = SceneLine("tower idle", ThraneSceneMask::All);
    InScene(ThraneScene::Tower);
    // Leaves a scene entity that has no place on it. Even a mask of all places doesn't match then,
    // because there is no place to compare.
    Entity::Scene().Remove<SceneComponent>();
    Activate();
    EXPECT_FALSE(Offered(tower));
}

} // namespace

} // namespace IdleBehaviorTests
