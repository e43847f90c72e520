/*
 * Puts the components that react to permission, consent, pausing and muting on the road object,
 * then checks their effect on the gate, the session record and the user's tags. Each handler is
 * given its references before the object wakes, and the tests then drive it with entity events,
 * pause requests or direct calls. Listeners that count events show whether a finished sentence got
 * past the handlers. Gate state, permission state and event subscriptions are shared statics, so
 * the order of setting a state and raising its event matters.
 */
#include <gtest/gtest.h>

#include "engine/platform/Permission.h"
#include "engine/scene/RuntimeInitialize.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/speech/MicrophoneActivityHandler.h"
#include "game/speech/MuteUserOnPauseHandler.h"
#include "game/speech/SpeakingWhileMutedHandler.h"
#include "game/speech/tests/SpeechRoadFixture.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/speech/MicrophoneEvents.h"
#include "packages/speech/PromptMicrophonePermission.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"

namespace MicrophoneHandlersTests {

using namespace SpeechRoadTest;
using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::Speech;

namespace {

class MicrophoneHandlersTest : public SpeechRoadFixture {
public:
    // Leaves the object inactive: the handler gets the user and session before it wakes, so the
    // caller must still call Wake(). The road is built here too, so Allow() belongs before this
    // call.
    MicrophoneActivityHandler* Handler() {
        MakeRoad<>();
        auto* handler = object->AddComponent<MicrophoneActivityHandler>();
        handler->SetReferences(user, session);
        return handler;
    }
    // googletest builds a new fixture for each test, so the record starts fresh every time.
    std::shared_ptr<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData> session =
        std::make_shared<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData>();
};

} // namespace

// The handler switches the gate on with the permission or the consent event, but the gate records only
// once the stored consent holds as well.
TEST_F(MicrophoneHandlersTest, TheGateIsSwitchedOnByPermissionOrConsentAndRecordsOnlyWithBoth) {
    Allow(false, false);
    Handler();
    Wake();
    EXPECT_TRUE(user.Has<VoiceMagicBlockerComponent>());
    EXPECT_FALSE(SpeechMicInput::IsActive());

    // Setting the permission and raising the event are separate steps; no prompt runs in this
    // test, so the event is raised by hand.
    Engine::Permission::SetAuthorized(Engine::Permission::Microphone, true);
    EntityEvents::Invoke(MicPermissionGrantedEvent{});
    EXPECT_TRUE(SpeechMicInput::IsActive());
    EXPECT_TRUE(session->MicrophoneCanBeUsed());
    EXPECT_TRUE(user.Has<CanSpeakComponent>());
    // Three seconds at 0.3 would be ample to open the gate, so an empty result after two seconds
    // comes from the missing consent and not from too little voice.
    Hear(0.3f, 3.0f);
    Seconds(2.0f);
    EXPECT_TRUE(chunks.empty()) << "permission without consent";
    EXPECT_FALSE(Engine::Microphone::IsRecording(Device));

    // Consent goes into the record before its event is raised, so whoever reacts to the event
    // already reads the new value.
    consent->SetUserConsented(true);
    EntityEvents::Invoke(UserConsentedMicUsageEvent{});
    Hear(0.3f, 3.0f);
    // The voice is still running after 1.5 s, so the test looks for written samples and not for a
    // closed recording.
    Seconds(1.5f);
    EXPECT_FALSE(chunks.empty());

    // Focus without the permission switches it off again.
    Engine::Permission::SetAuthorized(Engine::Permission::Microphone, false);
    // The focus callback is called directly, and no permission event is raised: the handler has to
    // read the permission again by itself.
    object->GetComponent<MicrophoneActivityHandler>()->OnApplicationFocus(true);
    EXPECT_FALSE(SpeechMicInput::IsActive());
    EXPECT_FALSE(session->MicrophoneCanBeUsed());
}

TEST_F(MicrophoneHandlersTest, SpeechOfAMutedUserIsConsumedBeforeOtherListeners) {
    MakeRoad<SpeakingWhileMutedHandler>();
    object->GetComponent<SpeakingWhileMutedHandler>()->SetUser(user);
    Wake();
    int heard = 0;
    EntityEvents::SubscribeTo<UserFinishedSpeakingEvent>(Engine::Action::FromLambda(this, [&] { ++heard; }));
    // The unmuted event has to arrive first. It proves the listener works, so a count that stays
    // at 1 later can only mean the muted event was consumed.
    EntityEvents::Invoke(UserFinishedSpeakingEvent{"stop", UserSpeakType::Voice});
    EXPECT_EQ(heard, 1);
    user.WantToAdd<MuteUserComponent>(this);
    EntityEvents::Invoke(UserFinishedSpeakingEvent{"stop", UserSpeakType::Voice});
    EXPECT_EQ(heard, 1);
    // The listener refers to a local variable, so it must be gone before the test returns.
    EntityEvents::UnsubscribeFrom<UserFinishedSpeakingEvent>(Engine::Action::FromLambda(this, [&] { ++heard; }));
}

// Asked once at start-up; the answer is raised, and nothing records on the permission alone.
TEST_F(MicrophoneHandlersTest, ThePermissionIsAskedAtStartUpAndTheAnswerRaised) {
    int granted = 0, denied = 0;
    EntityEvents::SubscribeTo<MicPermissionGrantedEvent>(Engine::Action::FromLambda(&granted, [&] { ++granted; }));
    EntityEvents::SubscribeTo<MicPermissionDeniedEvent>(Engine::Action::FromLambda(&denied, [&] { ++denied; }));
    // The answer is set up before the prompt runs, and the two frames further down give it time to
    // arrive before the listeners' counts are read.
    Engine::Permission::SetRequestAnswer(Engine::PermissionAnswer::Granted, 1);
    PromptMicrophonePermission::OnInitialize();
    EXPECT_EQ(Engine::Permission::requestCount(), 1);
    Frames(2, Frame);
    EXPECT_EQ(granted, 1);
    PromptMicrophonePermission::OnInitialize();
    EXPECT_EQ(Engine::Permission::requestCount(), 1) << "granted: not asked again";

    // Taking the permission away makes the next start-up ask again; while it was granted, the
    // second call left the request count at 1.
    Engine::Permission::SetAuthorized(Engine::Permission::Microphone, false);
    Engine::Permission::SetRequestAnswer(Engine::PermissionAnswer::DeniedAndDontAskAgain, 1);
    PromptMicrophonePermission::OnInitialize();
    Frames(2, Frame);
    EXPECT_EQ(denied, 1);
    EXPECT_FALSE(MicrophonePermission::MayRecord());
}

// The pause mutes the user with a request of the handler's own: resuming withdraws only that one, and
// speech finished meanwhile is swallowed. A handler disabled while the game is paused lets go of the
// mute rather than leaving the user muted for good.
TEST_F(MicrophoneHandlersTest, ThePauseMutesTheUserUntilItEndsOrTheHandlerIsDisabled) {
    auto pause = std::make_shared<Verrin::WildWeave::PauseManager>();
    MakeRoad<MuteUserOnPauseHandler, SpeakingWhileMutedHandler>();
    auto* handler = object->GetComponent<MuteUserOnPauseHandler>();
    handler->SetReferences(user, pause);
    object->GetComponent<SpeakingWhileMutedHandler>()->SetUser(user);
    Wake();
    int heard = 0;
    // Kept in a variable so that the same delegate is used to subscribe here and to unsubscribe at
    // the end.
    const auto count = Engine::Action::FromLambda(this, [&] { ++heard; });
    EntityEvents::SubscribeTo<UserFinishedSpeakingEvent>(count);
    // Only its address matters: it identifies who asked for the pause, and the resume must pass
    // the same one.
    int menu = 0;

    EXPECT_FALSE(user.Has<MuteUserComponent>());
    pause->WantToPause(&menu);
    EXPECT_TRUE(user.Has<MuteUserComponent>());
    EntityEvents::Invoke(UserFinishedSpeakingEvent{"stop", UserSpeakType::Voice});
    EXPECT_EQ(heard, 0) << "muted while paused";
    pause->WantToResume(&menu);
    EXPECT_FALSE(user.Has<MuteUserComponent>());
    EntityEvents::Invoke(UserFinishedSpeakingEvent{"stop", UserSpeakType::Voice});
    EXPECT_EQ(heard, 1);

    // Another mute outlives the pause's.
    int other = 0;
    // This request exists before the pause adds the handler's. The requests go from one to two,
    // back to one on resume, and to none once this one is withdrawn, which is when the tag
    // disappears.
    user.WantToAdd<MuteUserComponent>(&other);
    pause->WantToPause(&menu);
    pause->WantToResume(&menu);
    EXPECT_TRUE(user.Has<MuteUserComponent>()) << "the other request still holds";
    user.WantToRemove<MuteUserComponent>(&other);
    EXPECT_FALSE(user.Has<MuteUserComponent>());

    pause->WantToPause(&menu);
    // Fatal on purpose: were the user not muted here, the check after disabling would pass without
    // showing anything.
    ASSERT_TRUE(user.Has<MuteUserComponent>());
    handler->SetEnabled(false);
    EXPECT_FALSE(user.Has<MuteUserComponent>()) << "let go when disabled";
    pause->WantToResume(&menu);
    pause->WantToPause(&menu);
    EXPECT_FALSE(user.Has<MuteUserComponent>()) << "not listening while disabled";
    // The pause ends before the handler is enabled again, so the next mute comes from a new pause
    // and not from one already under way.
    pause->WantToResume(&menu);
    handler->SetEnabled(true);
    pause->WantToPause(&menu);
    EXPECT_TRUE(user.Has<MuteUserComponent>()) << "listening again";
    pause->WantToResume(&menu);
    EntityEvents::UnsubscribeFrom<UserFinishedSpeakingEvent>(count);
}

} // namespace MicrophoneHandlersTests
