// The road of a voice suggestion in the runner's own composition: "what can I say" typed as the player's
// text gives the player the suggestions for 15 s; the main scene's trigger shows up to three at a time on
// the looked-at ball, the player and the world, each counter and list rising and falling with them, and
// the play report tells each one with its entity.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "engine/base/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/HighlightComponent.h"
#include "game/entities/AudioClipComponents.h"
#include "game/voice/suggestions/EntityVoiceSuggestionComponent.h"
#include "game/voice/suggestions/VoiceSuggestion.h"
#include "game/voice/suggestions/trigger/VoiceSuggestionTrigger.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/components/EntityCollectionItemEvents.h"
#include "packages/entities/components/ListComponent.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/user/IUserHead.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/voice/ShowVoiceSuggestionsComponent.h"

namespace SuggestionTriggerBootTests {

using namespace GameTest;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
namespace Voice = Verrin::WildWeave::Voice;
using Added = Verrin::Entities::Events::EntityListItemAddedEvent<Voice::VoiceSuggestionPtr>;

namespace {

// Backs the free listener function below, which has no fixture to store into. The vector is a
// function-local static that outlives a test, so SetUp has to clear it. Its order matters too: the
// last loop of the test pairs entry i with the i-th line of the play report.
std::vector<Entity>& AddedTo() {
    static std::vector<Entity> entities;
    return entities;
}
// Keeps duplicates on purpose: an entity given two suggestions appears twice, so the size is the
// number of suggestions added and not the number of entities.
void OnAdded(Added&, Entity target, Entity) { AddedTo().push_back(target); }
using AddedListener = Engine::Delegate<void(Added&, Entity, Entity)>;

// The names of the clips of the sound entities started.
std::vector<std::string>& Sounds() {
    static std::vector<std::string> clips;
    return clips;
}
// Runs for each spawned entity, whatever its kind. Entities without an audio clip component, or
// whose clip handle resolves to null, are skipped, so the list holds sound entities only.
void OnSpawned(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target, Entity) {
    WildWeave::AudioClipComponent clip;
    if (target.TryGet(clip) && clip.AudioClip.Get() != nullptr) Sounds().push_back(clip.AudioClip.Get()->name());
}
using SpawnedListener = Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>;
std::size_t SoundsOf(const std::string& clip) { return static_cast<std::size_t>(std::count(Sounds().begin(), Sounds().end(), clip)); }

class SuggestionTriggerBootTest : public GameBoot {
protected:
    // The recorded lists are emptied before the listeners are subscribed, so nothing left by an
    // earlier test is counted in this one.
    void SetUp() override {
        GameBoot::SetUp();
        AddedTo().clear();
        Sounds().clear();
        EntityEvents::SubscribeTo<Added>(AddedListener::From(&OnAdded), 1 << 21);
        EntityEvents::SubscribeToBefore<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnedListener::From(&OnSpawned));
    }
    // Builds the delegates again from the same functions, so removal depends on two delegates to
    // one function comparing equal. It happens before the base class tears the game down, and each
    // subscription is undone through the counterpart of the call that made it.
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<Added>(AddedListener::From(&OnAdded));
        EntityEvents::UnsubscribeFromBefore<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnedListener::From(&OnSpawned));
        GameBoot::TearDown();
    }

    // Turns the tracked head toward a world point.
    static void LookAt(Engine::Vector3 point) {
        const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
        const Engine::Vector3 head = user->Head()->Transform().position();
        // The rotation that points the head along the line from its current position to the
        // target, in world space.
        const Engine::Quaternion world = Engine::Quaternion::LookRotation(point - head);
        // Takes the user's own rotation out, since the tracked pose is relative to the user. With
        // the user turned 90 degrees and the target also at 90 degrees, the local rotation is the
        // identity.
        const Engine::Quaternion local = Engine::Quaternion::Inverse(user->Transform().rotation()) * world;
        TrackNode(Engine::HeadsetNode::EyeCenter, Runtime({0.0f, 1.6f, 0.0f}), Runtime(local));
        Frames(2);
    }
    // An entity without the component gives the count of a default-constructed one. Callers clamp
    // the result at 0 before they add it up or compare it with a list length.
    static int Count(Entity entity) { return entity.GetOrDefault(Voice::EntityVoiceSuggestionComponent{}).Count(); }
    static int Listed(Entity entity) { return entity.GetListCount<Voice::VoiceSuggestionPtr>(); }
    // Sums over every entity that carries the counter, so a suggestion on an unexpected entity
    // counts toward the limit too. The clamp stops a negative counter from hiding others: 2, -1
    // and 1 give 3, not 2.
    static int Shown() {
        int total = 0;
        for (const Entity e : Verrin::Entities::Components::EntityComponentsRegistry<Voice::EntityVoiceSuggestionComponent>::GetEntities())
            total += std::max(Count(e), 0);
        return total;
    }
};

TEST_F(SuggestionTriggerBootTest, WhatCanISayShowsUpToThreeSuggestionsOnTheBallThePlayerAndTheWorldFor15Seconds) {
    Boot(true);
    const Entity user = Scene().Resolve<Verrin::Entities::UserEntities>()->User;
    user.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
    Engine::SceneObject* ballObject = Engine::SceneObject::Find("Green Ball");
    ASSERT_NE(ballObject, nullptr);
    Entity ball;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*ballObject, ball));
    Engine::SceneObject* triggerObject = Engine::SceneObject::Find("Voice Suggestion Trigger");
    ASSERT_NE(triggerObject, nullptr);
    const auto* trigger = triggerObject->GetComponent<Voice::VoiceSuggestionTrigger>();
    ASSERT_NE(trigger, nullptr);
    // The scene file's settings: the shipped sounds, the three kinds of target at equal weights.
    ASSERT_NE(trigger->_suggestionAddedAudio.Get(), nullptr);
    ASSERT_NE(trigger->_suggestionRemovedAudio.Get(), nullptr);
    EXPECT_EQ(trigger->_suggestionAddedAudio.Get()->name(), "Voice Suggestion Added");
    EXPECT_EQ(trigger->_suggestionRemovedAudio.Get()->name(), "Voice Suggestion Removed");
    ASSERT_EQ(trigger->_targetChances.size(), 3u);
    // The item values 0, 1 and 2 in order, each of weight 1, give every kind of target the same
    // one in three chance.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<int>(trigger->_targetChances[i]._item), static_cast<int>(i));
        EXPECT_FLOAT_EQ(trigger->_targetChances[i]._weight, 1.0f);
    }
    LookAt(ball.GetCenterOfMass());
    // The head already points at the ball here, so a null gaze entity shows that looking alone
    // does not set it; the question does.
    EXPECT_TRUE(trigger->GazeEntity().IsNull()) << "nothing looked for before the question";

    WildWeave::PlayReport report;
    // The result is dropped, so lines from before the first question do not end up in the list
    // that is later matched with the added suggestions.
    report.Poll();
    std::vector<std::string> told;
    // Highest values seen per entity over all rounds. Indexing a missing ID creates a 0, which is
    // why the round condition can read an entity before it was ever sampled.
    std::map<uint64_t, int> mostCounted, mostListed;
    bool outlined = false;
    // Each round is one question; the targets are drawn at random, so a round may miss one of them.
    for (int round = 0; round < 5 && (mostCounted[ball.ID] == 0 || mostCounted[user.ID] == 0 || mostCounted[Entity::World.ID] == 0);
         ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        report.Type("what can i say");
        ASSERT_TRUE(user.Has<Verrin::Voice::ShowVoiceSuggestionsComponent>());
        Frame();
        EXPECT_EQ(trigger->GazeEntity(), ball);
        // Taken from the unscaled clock after the frame that follows the question, and used as the
        // start of the 15 s window.
        const float asked = Engine::Time::unscaledTime();
        std::size_t addedBefore = AddedTo().size();
        bool expired = false;
        // Runs 30 s of frames: 15 s in which suggestions may be added, then time for the last ones
        // to expire before the checks after the loop.
        for (float t = 0.0f; t < 30.0f; t += FrameDelta) {
            Frame();
            // Polled every frame, keeping only lines that begin with the prefix; a search from
            // position 0 that returns 0 is a starts-with test.
            for (std::string& line : report.Poll())
                if (line.rfind("suggestion for ", 0) == 0) told.push_back(std::move(line));
            ASSERT_LE(Shown(), 3);
            for (const Entity e : {ball, user, Entity::World}) {
                mostCounted[e.ID] = std::max(mostCounted[e.ID], Count(e));
                mostListed[e.ID] = std::max(mostListed[e.ID], Listed(e));
                EXPECT_EQ(Listed(e), std::max(Count(e), 0)) << "the list follows the counter";
            }
            if (Count(ball) > 0 && ball.Has<WildWeave::HighlightComponent>()) outlined = true;
            // The extra 0.1 s keeps frames right at the 15 s edge out of the check.
            if (Engine::Time::unscaledTime() - asked > 15.1f) {
                expired = true;
                EXPECT_FALSE(user.Has<Verrin::Voice::ShowVoiceSuggestionsComponent>());
                EXPECT_EQ(AddedTo().size(), addedBefore) << "nothing added after 15 s";
            }
            // Refreshed after the check, so each late frame is compared with the one before it.
            // Suggestions added inside the window are absorbed here and cannot fail the late
            // check.
            addedBefore = AddedTo().size();
        }
        // Without this, a clock that stood still would skip the late checks and the round would
        // pass unnoticed.
        ASSERT_TRUE(expired);
        EXPECT_EQ(Shown(), 0) << "every suggestion expired";
        for (const Entity e : {ball, user, Entity::World}) EXPECT_EQ(Listed(e), 0);
        EXPECT_FALSE(ball.Has<WildWeave::HighlightComponent>());
    }

    EXPECT_GT(mostCounted[ball.ID], 0);
    EXPECT_GT(mostCounted[user.ID], 0);
    EXPECT_GT(mostCounted[Entity::World.ID], 0);
    for (const Entity e : {ball, user, Entity::World}) EXPECT_EQ(mostListed[e.ID], mostCounted[e.ID]);
    EXPECT_TRUE(outlined) << "the ball is outlined while it shows one";
    // Compares totals over all rounds: each added suggestion must have spawned one sound entity
    // with this clip.
    EXPECT_EQ(SoundsOf("Voice Suggestion Added"), AddedTo().size()) << "a sound for each";
    EXPECT_GT(SoundsOf("Voice Suggestion Removed"), 0u);

    // A line per suggestion, naming its entity.
    ASSERT_EQ(told.size(), AddedTo().size()) << ::testing::PrintToString(told);
    // The size check above makes the shared index valid. The match covers the prefix up to the
    // opening quote, so the suggestion's wording is left open.
    for (std::size_t i = 0; i < told.size(); ++i)
        EXPECT_EQ(told[i].rfind("suggestion for " + WildWeave::PlayReport::Describe(AddedTo()[i]) + ": \"", 0), 0u) << told[i];
}

} // namespace

} // namespace SuggestionTriggerBootTests
