// The skull's silence and its flinch at loud sounds through the game's own composition, in the tower on
// the scripted headset: "be quiet" typed through the voice road makes it say its line and then sleep;
// the player saying its name (as the speech worker hears it) wakes it; a loud noise of a ball near it
// reaches it through the hearing of sounds and draws a loudness line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/Skull.h"
#include "game/skull/silence/BonewickSilenceBehavior.h"
#include "packages/ai/EntityEmittedSoundEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/speech/SpeechEvents.h"

namespace SkullSilenceBootTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

class SkullSilenceBootTest : public GameTest::GameBoot {
protected:
    void Start() {
        Boot(true);
        Engine::SceneObject* object = Engine::SceneObject::Find("Bonewick");
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(Verrin::Entities::TryGetEntity(*object, bonewick));
        ASSERT_NE(object->GetComponent<WildWeave::BonewickSilenceBehavior>(), nullptr) << "the skull's template carries it";
        skull = object->GetComponent<WildWeave::Skull>();
        ASSERT_NE(skull, nullptr);
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
        report.Poll();
        For(2.0f);
        Until([&] { return !skull->IsTalking(); }, 15.0f);
        For(0.5f);
    }
    bool Said(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    bool Sleeps() const { return bonewick.Has<WildWeave::IsSleepingComponent>(); }
    // A sentence as the speech worker hears it: the recognised text, then the finished sentence.
    static void SayAloud(const std::string& sentence) {
        EntityEvents::Invoke(Verrin::Speech::UserSpeakingEvent{sentence});
        EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{sentence, Verrin::Speech::UserSpeakType::Voice});
    }

    WildWeave::PlayReport report;
    Entity bonewick;
    WildWeave::Skull* skull = nullptr;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(SkullSilenceBootTest, BeQuietPutsTheSkullToSleepAfterItsLine_ItsNameWakesIt) {
    Start();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(Sleeps());
    report.Type("be quiet");
    Until([&] { return Said("Bonewick Silence Fine I Will Sleep"); }, 1.0f);
    EXPECT_TRUE(Said("Bonewick Silence Fine I Will Sleep"));
    EXPECT_FALSE(Sleeps()) << "not while it says its line";
    const float slept = Until([&] { return Sleeps(); }, 3.0f);
    EXPECT_NEAR(slept, 1.2f, 0.25f) << "once the line's 1.2 s are over";
    ASSERT_TRUE(Sleeps());
    EXPECT_FALSE(bonewick.Get<WildWeave::IsSleepingComponent>().DeepSleep);

    // Looking away, small talk leaves it asleep; its name wakes it.
    TrackNode(Engine::HeadsetNode::EyeCenter, Runtime({0.0f, 1.6f, 0.0f}), Runtime(Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f)));
    For(0.2f);
    SayAloud("what a nice day");
    For(0.2f);
    EXPECT_TRUE(Sleeps());
    SayAloud("Bonewick, wake up!");
    For(0.2f);
    EXPECT_FALSE(Sleeps());
}

TEST_F(SkullSilenceBootTest, ALoudNoiseNearTheSkullDrawsALoudnessLine) {
    Start();
    if (HasFatalFailure()) return;
    Engine::SceneObject* ball = Engine::SceneObject::Find("Red Ball");
    ASSERT_NE(ball, nullptr);
    Entity ballEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*ball, ballEntity));
    // About 2.8 m away: 55 less 9 heard is above the middle line's 40 and below the loudest's 60.
    EntityEvents::Invoke(Verrin::AI::EntityEmittedSoundEvent(55.0f, 10.0f), ballEntity, ballEntity);
    Until([&] { return Said("Bonewick Loud Ouch"); }, 1.0f);
    EXPECT_TRUE(Said("Bonewick Loud Ouch"));
    EXPECT_FALSE(Said("Bonewick Loud My Ears"));
    EXPECT_FALSE(Said("Bonewick Loud What Was That"));
}

} // namespace SkullSilenceBootTests
