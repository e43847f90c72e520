// The suggestion trigger on real frames, entities and physics: when it adds and removes suggestions, for
// which entity, what it drops out of view, the outline of the looked-at object and its sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Delegate.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/components/HighlightComponent.h"
#include "game/entities/AudioClipComponents.h"
#include "game/user/UserEntity.h"
#include "game/voice/suggestions/EntityVoiceSuggestionComponent.h"
#include "game/voice/suggestions/SuggestionTextContainerComponent.h"
#include "game/voice/suggestions/trigger/VoiceSuggestionTrigger.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"
#include "packages/voice/ShowVoiceSuggestionsComponent.h"

namespace VoiceSuggestionTriggerTests {

namespace {

using Verrin::Common::VerrinTime;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Voice::ShowVoiceSuggestionsComponent;
using Verrin::WildWeave::Voice::EntityVoiceSuggestionComponent;
using Verrin::WildWeave::Voice::MakeWordRefreshEvent;
using Verrin::WildWeave::Voice::SuggestionTextContainerComponent;
using Trigger = Verrin::WildWeave::Voice::VoiceSuggestionTrigger;
using Target = Trigger::SuggestionTarget;

// The step of each frame that Frames runs: 50 frames make one second, so a cooldown of 0.5 s lasts
// about 25 frames.
constexpr float Delta = 0.02f;
constexpr int EntityLayer = 6;

// One spawned entity that carried an audio clip: the clip's name and the source entity of its
// spawn event, which the tests take as the entity the sound belongs to.
struct Sound {
    std::string clip;
    Entity by;
};
// The list is static because the event handlers are free functions with no fixture to write to. It
// outlives a test, so SetUp empties it, and tests clear it midway to count from a given moment.
std::vector<Sound>& Sounds() {
    static std::vector<Sound> sounds;
    return sounds;
}
// Other entities may be spawned too, so only one with an AudioClipComponent and a clip that is not
// null is recorded. The clip's name later tells an added sound from a removed one.
void OnSpawned(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target, Entity source) {
    WildWeave::AudioClipComponent clip;
    if (target.TryGet(clip) && clip.AudioClip.Get() != nullptr) Sounds().push_back({clip.AudioClip.Get()->name(), source});
}
int& Refreshes() {
    static int count = 0;
    return count;
}
void OnRefresh(MakeWordRefreshEvent&, Entity, Entity) { ++Refreshes(); }

using Spawned = Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>;
using Refreshed = Engine::Delegate<void(MakeWordRefreshEvent&, Entity, Entity)>;

// Gives each test a user with a rig, an entity standing for that user, and two named clips. No
// trigger is made here, because each test picks its own targets, duration and cooldown through
// MakeTrigger.
class VoiceSuggestionTriggerTest : public EngineTesting::EngineFixture {
protected:
    // The static records are reset before the handlers are subscribed, so a test counts only its
    // own events. The rig is made from the user and then loaded into it, so the user must exist
    // first.
    void SetUp() override {
        EngineFixture::SetUp();
        Verrin::Entities::Components::EntityDestroyComponentAdder::OnInitialize();
        Sounds().clear();
        Refreshes() = 0;
        EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(Spawned::From(&OnSpawned));
        EntityEvents::SubscribeTo<MakeWordRefreshEvent>(Refreshed::From(&OnRefresh));
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        userEntity = Entity::CreateEmpty();
        added = Clip("Suggestion Added");
        removed = Clip("Suggestion Removed");
    }
    // An ASSERT that fails while the game is paused leaves the test body at once but still reaches
    // this method, so the pause is lifted here or it could carry over into the next test. The
    // delegates are built again from the same functions to take the subscriptions back.
    void TearDown() override {
        if (VerrinTime::IsPaused()) VerrinTime::SetPause(false);
        EntityEvents::UnsubscribeFrom<Verrin::Entities::Spawning::EntitySpawnedEvent>(Spawned::From(&OnSpawned));
        EntityEvents::UnsubscribeFrom<MakeWordRefreshEvent>(Refreshed::From(&OnRefresh));
        EngineFixture::TearDown();
    }

    // A clip of 441 samples in one channel at 44100 Hz, which is 0.01 s. The name matters more
    // than the length: OnSpawned stores it and SoundsOf compares against it.
    static Engine::Handle<Verrin::Audio::AudioAsset> Clip(const char* name) {
        Engine::AudioClip* clip = Engine::AudioClip::Create(name, 441, 1, 44100);
        return Engine::Handle<Verrin::Audio::AudioAsset>(Verrin::Audio::AudioClipAsset::CreateInstance(clip));
    }

    // Made off, given its settings and services, then switched on, as a scene does. Fixed durations and
    // cooldowns, so that a test knows the frame of each step.
    Trigger* MakeTrigger(std::vector<Verrin::Common::WeightedItem<Target>> targets, float duration = 5.0f, float cooldown = 0.5f) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Voice Suggestion Trigger");
        object->SetActive(false);
        Trigger* trigger = object->AddComponent<Trigger>();
        trigger->_targetChances = std::move(targets);
        trigger->_suggestionDuration = {duration, duration};
        trigger->_suggestionCooldown = {cooldown, cooldown};
        trigger->_suggestionAddedAudio = added;
        trigger->_suggestionRemovedAudio = removed;
        // Both fades differ from the trigger's defaults of 0 and from each other, so the outline
        // test can tell that each value reaches its own field of HighlightComponent.
        trigger->_fadeInDuration = 0.25f;
        trigger->_fadeOutDuration = 0.5f;
        trigger->SetServices(user, Verrin::WildWeave::Entities::UserEntity(userEntity));
        object->SetActive(true);
        return trigger;
    }
    // A body on an entity layer, where the head (1.6 m above the origin, facing +z) sees it.
    static Entity Thing(Engine::Vector3 position) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Crate");
        object->SetLayer(EntityLayer);
        object->transform().SetPosition(position);
        object->AddComponent<Engine::BoxCollider>();
        Engine::RigidBody* body = object->AddComponent<Engine::RigidBody>();
        // Kinematic and without gravity, the body stays where it was put while frames run, so the
        // distances and angles worked out in the tests hold.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        return object->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    }
    // Removing the mark stops new suggestions but leaves the shown ones in place. Several tests
    // rely on this to watch a suggestion without another one taking its place.
    void Show(bool show) {
        if (show) userEntity.Set(ShowVoiceSuggestionsComponent{});
        else userEntity.Remove<ShowVoiceSuggestionsComponent>();
    }
    static void Frames(int count) { EngineFixture::Frames(count, Delta); }
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.52 / 0.02 may come out just
    // under 26 in floating point and would otherwise give 25 frames.
    static void For(float seconds) { Frames(static_cast<int>(seconds / Delta + 0.5f)); }
    // An entity without the counter reads as a default component, so a removed counter and one
    // that was never set both give the 0 the tests expect.
    static int Count(Entity entity) { return entity.GetOrDefault(EntityVoiceSuggestionComponent{}).Count(); }
    int SoundsOf(const char* clip) const {
        int count = 0;
        for (const Sound& sound : Sounds()) count += sound.clip == clip ? 1 : 0;
        return count;
    }
    // Gives write access from a const method because the rig only points to the head. Moving or
    // turning it changes what the trigger measures from the next frame on.
    Engine::Transform& Head() const { return rig.head->transform(); }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    Entity userEntity;
    Engine::Handle<Verrin::Audio::AudioAsset> added, removed;
};

// Leaves the weighted draw a single possible result: Only(World) gives the weights 0, 0 and 1.
// This keeps the tests free of chance although the trigger still draws.
std::vector<Verrin::Common::WeightedItem<Target>> Only(Target target) {
    return {{Target::Gaze, target == Target::Gaze ? 1.0f : 0.0f},
            {Target::User, target == Target::User ? 1.0f : 0.0f},
            {Target::World, target == Target::World ? 1.0f : 0.0f}};
}

TEST_F(VoiceSuggestionTriggerTest, TheFirstSuggestionComesInTheFirstFrameTheUserMayHaveThem) {
    Trigger* trigger = MakeTrigger(Only(Target::World));
    Frames(10);
    EXPECT_TRUE(trigger->ActiveSuggestions().empty()) << "nothing without the user's mark";
    Show(true);
    // No cooldown has been drawn yet and nothing is shown, so a single frame is enough for the
    // first step.
    Frames(1);
    ASSERT_EQ(trigger->ActiveSuggestions().size(), 1u);
    EXPECT_EQ(trigger->ActiveSuggestions()[0].Entity, Entity::World);
    // Still the whole duration: the frame that adds a suggestion takes nothing off its time.
    EXPECT_FLOAT_EQ(trigger->ActiveSuggestions()[0].TimeRemaining, 5.0f);
    EXPECT_EQ(Count(Entity::World), 1);
    ASSERT_EQ(SoundsOf("Suggestion Added"), 1);
    EXPECT_EQ(Sounds()[0].by, Entity::World);
}

TEST_F(VoiceSuggestionTriggerTest, WhilePausedNothingIsAddedTheGazeStaysAndTheCountdownsStandStill) {
    // The cooldown of 10 s is longer than the unpaused time of this test, so exactly one
    // suggestion is expected throughout.
    Trigger* trigger = MakeTrigger(Only(Target::Gaze), 5.0f, 10.0f);
    Show(true);
    VerrinTime::SetPause(true);
    const Entity crate = Thing({0.0f, 1.6f, 3.0f});
    Frames(20);
    EXPECT_TRUE(trigger->ActiveSuggestions().empty());
    EXPECT_FALSE(trigger->IsShowing());
    EXPECT_TRUE(trigger->GazeEntity().IsNull()) << "the gaze is not looked for while paused";

    VerrinTime::SetPause(false);
    // One frame does both: the gaze object has to be found before the target is drawn, or the Gaze
    // weight would count as 0 and no suggestion could come.
    Frames(1);
    EXPECT_EQ(trigger->GazeEntity(), crate);
    ASSERT_EQ(trigger->ActiveSuggestions().size(), 1u);
    For(1.0f);
    const float left = trigger->ActiveSuggestions()[0].TimeRemaining;
    VerrinTime::SetPause(true);
    // Long enough to show a countdown that does not stop: about 4 s of the suggestion and 9 s of
    // the cooldown are left, so within 10 s it would expire and a step would take it off.
    For(10.0f);
    ASSERT_EQ(trigger->ActiveSuggestions().size(), 1u) << "no step while the cooldown stands still";
    EXPECT_FLOAT_EQ(trigger->ActiveSuggestions()[0].TimeRemaining, left);
    VerrinTime::SetPause(false);
    Frames(1);
    EXPECT_LT(trigger->ActiveSuggestions()[0].TimeRemaining, left) << "resumed where it stopped";
    // One frame takes about 0.02 s. A larger drop would mean that the paused time was subtracted
    // all at once on resuming.
    EXPECT_GT(trigger->ActiveSuggestions()[0].TimeRemaining, left - 0.1f);
}

TEST_F(VoiceSuggestionTriggerTest, NeverAFourth_AnExpiredOneLeavesOnlyByAStepAndThatStepAddsNothing) {
    // Steps every 2 s, suggestions of 0.1 s: each expires long before the next step.
    Trigger* trigger = MakeTrigger(Only(Target::World), 0.1f, 2.0f);
    Show(true);
    Frames(1);
    ASSERT_EQ(Count(Entity::World), 1);
    For(1.0f);
    EXPECT_EQ(trigger->QueuedForRemoval(), 1u);
    EXPECT_EQ(trigger->ActiveSuggestions().size(), 1u) << "expired, but no step has run";
    // Bounds the wait below to 100 frames, or 2 s. With the 1 s already run this passes the 2 s
    // cooldown, so a missing removal fails the checks instead of looping forever.
    int frames = 0;
    while (SoundsOf("Suggestion Removed") == 0 && frames++ < 100) Frames(1);
    EXPECT_EQ(trigger->ActiveSuggestions().size(), 0u) << "the step took it off the queue";
    EXPECT_EQ(SoundsOf("Suggestion Added"), 1) << "and added nothing";
    Frames(1);
    EXPECT_EQ(trigger->ActiveSuggestions().size(), 1u) << "with nothing shown, the next frame steps again";

    // Long suggestions, a step every 0.5 s: three at most, one more per step.
    trigger->sceneObject().SetActive(false);
    // Cleared after the first trigger is switched off, because that removes its suggestion with a
    // sound. It also brings the world's counter back to 0, so the counts below belong to the
    // second trigger alone.
    Sounds().clear();
    Trigger* many = MakeTrigger(Only(Target::World), 5.0f, 0.5f);
    std::vector<int> counts;
    // 150 frames are 3 s, less than the 5 s duration, so nothing expires. Additions fall at about
    // 0, 0.5 and 1 s, and the remaining time would show a fourth.
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        counts.push_back(Count(Entity::World));
    }
    int most = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        most = std::max(most, counts[i]);
        // Comparing neighbouring frames catches a step that adds two at once, which the highest
        // count alone would not show.
        if (i > 0) {
            EXPECT_LE(std::abs(counts[i] - counts[i - 1]), 1) << "frame " << i;
        }
    }
    EXPECT_EQ(most, 3);
    EXPECT_EQ(many->ActiveSuggestions().size(), 3u);
}

// The limits follow from the default settings: 10 + 1 = 11 m and 70 degrees. With the crate at z =
// 3, a head at z = -8.5 is 11.5 m away and drops it, while z = -8 gives exactly 11 m and keeps it,
// since only a value beyond the limit drops.
TEST_F(VoiceSuggestionTriggerTest, AnObjectOutOfReachOrAsideLosesItsSuggestionSilently_ThePlayerAndTheWorldNever) {
    struct Case {
        const char* what;
        Target target;
        Engine::Vector3 head;  // where the head moves once the suggestion shows
        float turn;            // degrees about the vertical
        bool dropped;
    };
    // The crate's centre is 3 m ahead of the head's first place.
    const Case cases[] = {
        {"11.5 m away", Target::Gaze, {0.0f, 1.6f, -8.5f}, 0.0f, true},
        {"11 m away", Target::Gaze, {0.0f, 1.6f, -8.0f}, 0.0f, false},
        {"75 degrees aside", Target::Gaze, {0.0f, 1.6f, 0.0f}, 75.0f, true},
        {"70 degrees aside", Target::Gaze, {0.0f, 1.6f, 0.0f}, 70.0f, false},
        {"the player, whose centre is 30 m behind", Target::User, {0.0f, 1.6f, 0.0f}, 180.0f, false},
        {"the world", Target::World, {0.0f, 1.6f, -40.0f}, 180.0f, false},
    };
    const Entity crate = Thing({0.0f, 1.6f, 3.0f});
    // Puts the user's own centre of mass about 30 m from the head, well past the 11 m limit, so
    // the User case would fail if the distance rule were applied to the user.
    userEntity.Set(Verrin::Entities::Components::CenterOfMassComponent({0.0f, 1.0f, -30.0f}));
    Show(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left the head moved or turned. It has to face the crate again before the
        // new trigger looks for a gaze object.
        Head().SetPosition({0.0f, 1.6f, 0.0f});
        Head().SetRotation(Engine::Quaternion::identity());
        Trigger* trigger = MakeTrigger(Only(c.target), 5.0f, 10.0f);
        Frames(2);
        ASSERT_EQ(trigger->ActiveSuggestions().size(), 1u);
        const Entity shown = trigger->ActiveSuggestions()[0].Entity;
        EXPECT_EQ(shown, c.target == Target::Gaze ? crate : c.target == Target::User ? userEntity : Entity::World);
        // Drops the removal sound made when the previous case's trigger was switched off, so the
        // count of 0 below speaks for this case only.
        Sounds().clear();
        // Nothing new comes in the place of a dropped one.
        Show(false);

        Head().SetPosition(c.head);
        Head().SetRotation(Engine::Quaternion::Euler(0.0f, c.turn, 0.0f));
        Frames(1);
        EXPECT_EQ(trigger->ActiveSuggestions().size(), c.dropped ? 0u : 1u);
        EXPECT_EQ(Count(shown), c.dropped ? 0 : 1);
        EXPECT_EQ(SoundsOf("Suggestion Removed"), 0);
        if (c.target == Target::Gaze) {
            EXPECT_EQ(crate.Has<WildWeave::HighlightComponent>(), !c.dropped);
        }
        // Takes away a suggestion that was kept, with its counter. Otherwise the next case on the
        // same entity would read 2 where it expects 1.
        trigger->sceneObject().SetActive(false);
        Show(true);
    }
}

TEST_F(VoiceSuggestionTriggerTest, TheGazeObjectChosenTwiceShowsTwoAndStaysOutlinedUntilBothGo) {
    const Entity crate = Thing({0.0f, 1.6f, 3.0f});
    Trigger* trigger = MakeTrigger(Only(Target::Gaze), 5.0f, 0.5f);
    trigger->_highlightColor = Engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    trigger->_maxSuggestionCount = 2;
    Show(true);
    Frames(1);
    // 26 frames: the cooldown of 0.5 s takes 25, and one more allows for rounding in the
    // countdown.
    For(0.52f);
    ASSERT_EQ(trigger->ActiveSuggestions().size(), 2u);
    EXPECT_EQ(Count(crate), 2);
    Show(false);

    Frames(1);
    WildWeave::HighlightComponent outline;
    ASSERT_TRUE(crate.TryGet(outline));
    EXPECT_FLOAT_EQ(outline.Color.r, 0.2f);
    // The tolerance is 0.1 s of a 5 s timer. Had the timer run on since the first suggestion,
    // about 0.54 s ago, alpha would be near 0.89 and fail here.
    EXPECT_NEAR(outline.Color.a, 1.0f, 0.02f) << "a full timer of the longest duration";
    EXPECT_FLOAT_EQ(outline.FadeInDuration, 0.25f);
    EXPECT_FLOAT_EQ(outline.FadeOutDuration, 0.5f);
    EXPECT_EQ(outline.VisionMask, WildWeave::VisionMask::All);
    For(2.5f);
    ASSERT_TRUE(crate.TryGet(outline));
    EXPECT_NEAR(outline.Color.a, 0.5f, 0.03f) << "fades as the timer runs down";

    // The first leaves at the step after 5 s, the second at the next.
    For(2.6f);
    // About 5.64 s after the first addition and 5.1 s after the second, both have run out. One is
    // still counted because a step takes only one off the queue and the next step is not due yet.
    EXPECT_EQ(Count(crate), 1);
    EXPECT_TRUE(crate.Has<WildWeave::HighlightComponent>());
    EXPECT_TRUE(crate.Has<Trigger::HighlightTimer>());
    For(0.6f);
    EXPECT_EQ(Count(crate), 0);
    EXPECT_FALSE(crate.Has<WildWeave::HighlightComponent>());
    EXPECT_FALSE(crate.Has<Trigger::HighlightTimer>());
    EXPECT_EQ(SoundsOf("Suggestion Removed"), 2);
}

TEST_F(VoiceSuggestionTriggerTest, WordsChangeOnlyWhenNothingIsToBeAddedOrRemoved) {
    // Suggestions of 30 s outlast the test, so no step is spent on a removal and only additions
    // can come before a word change.
    Trigger* trigger = MakeTrigger(Only(Target::World), 30.0f, 0.5f);
    trigger->_refreshCooldownRange = {2.0f, 2.0f};
    const Entity text = Entity::CreateEmpty();
    // Stands in for a floating text that belongs to the world. Having this component is what makes
    // an entity eligible to be picked for word changes.
    text.Set(SuggestionTextContainerComponent{nullptr, Entity::World, {}});
    Show(true);
    For(1.1f);
    ASSERT_EQ(trigger->ActiveSuggestions().size(), 3u);
    EXPECT_EQ(trigger->SelectedForWordChanges(), text);
    EXPECT_EQ(Refreshes(), 0) << "three steps, three additions";
    // Reaches 1.7 s. Additions took the steps at about 0, 0.5 and 1 s, so the one at about 1.5 s
    // is the first free to change a word.
    For(0.6f);
    EXPECT_EQ(Refreshes(), 1) << "the first step with nothing to add";
    For(1.0f);
    EXPECT_EQ(Refreshes(), 1) << "the refresh cooldown runs";
    // Reaches 4.7 s. The refresh cooldown that began at about 1.5 s ends at about 3.5 s, which
    // allows one more change, and the one after that is not due before about 5.5 s.
    For(2.0f);
    EXPECT_EQ(Refreshes(), 2);

    // A text being removed has lost its mark: nothing left to change.
    text.Remove<SuggestionTextContainerComponent>();
    Frames(1);
    EXPECT_TRUE(trigger->SelectedForWordChanges().IsNull());
    // Longer than the 2 s refresh cooldown, so another change would have come due in this time if
    // a text were still selected.
    For(3.0f);
    EXPECT_EQ(Refreshes(), 2);
}

TEST_F(VoiceSuggestionTriggerTest, ADestroyedEntityLosesItsSuggestionWithTheSoundAndGetsNoCounterBack) {
    const Entity crate = Thing({0.0f, 1.6f, 3.0f});
    // With 5 s to live and 10 s to the next step, the suggestion cannot leave by expiring, so its
    // loss one frame after the destruction can only come from the destruction.
    Trigger* trigger = MakeTrigger(Only(Target::Gaze), 5.0f, 10.0f);
    Show(true);
    Frames(1);
    ASSERT_EQ(trigger->ActiveSuggestions().size(), 1u);
    crate.Destroy();
    Frames(1);
    EXPECT_TRUE(trigger->ActiveSuggestions().empty());
    EXPECT_EQ(SoundsOf("Suggestion Removed"), 1);
    // Lowering the counter of a destroyed entity must not set the component on it anew.
    EXPECT_FALSE(crate.Has<EntityVoiceSuggestionComponent>(true));
}

TEST_F(VoiceSuggestionTriggerTest, DisablingRemovesEverySuggestionWithItsSound) {
    const Entity crate = Thing({0.0f, 1.6f, 3.0f});
    // Equal weights leave the split between the three targets to chance, so the checks below use
    // only the total of three and the final count of each entity.
    Trigger* trigger = MakeTrigger({{Target::Gaze, 1.0f}, {Target::User, 1.0f}, {Target::World, 1.0f}}, 30.0f, 0.5f);
    Show(true);
    For(1.1f);
    ASSERT_EQ(trigger->ActiveSuggestions().size(), 3u);
    trigger->sceneObject().SetActive(false);
    // Checked without running a frame in between: the removal happens during the switch-off
    // itself, not in a later update.
    EXPECT_TRUE(trigger->ActiveSuggestions().empty());
    EXPECT_EQ(SoundsOf("Suggestion Removed"), 3);
    for (const Entity entity : {crate, userEntity, Entity::World}) EXPECT_EQ(Count(entity), 0);
    EXPECT_FALSE(crate.Has<WildWeave::HighlightComponent>());
}

} // namespace

} // namespace VoiceSuggestionTriggerTests
