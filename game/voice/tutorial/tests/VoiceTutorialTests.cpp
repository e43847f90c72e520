// The voice tutorial in a small game scene: the real saving (records read at start, written on quit),
// the real voice ring on a finger slot, and spoken sentences going down the real voice road (the game's
// stored phrase graph, the classifier, the target finder and the invoker).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Delegate.h"
#include "engine/camera/Camera.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/platform/Permission.h"
#include "engine/render/MeshRenderer.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/entities/AudioClipComponents.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/save/EquippedWearablesSaveData.h"
#include "game/save/GameSaveRecords.h"
#include "game/save/MicSaveData.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/scavenger/IEquippableSlotComponent.h"
#include "game/scavenger/RingOfVoice.h"
#include "game/scavenger/WearableObject.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/dispatch/EventMapping.h"
#include "game/voice/dispatch/testing/VoiceRoadTesting.h"
#include "game/voice/intents/CatalogueTypes.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/TargetWord.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#include "game/voice/tutorial/DelayedTutorialReaction.h"
#include "game/voice/tutorial/RingPutOnReaction.h"
#include "game/voice/tutorial/VoiceTutorial.h"
#include "game/voice/tutorial/VoiceTutorialFinishedEvent.h"
#include "game/voice/tutorial/VoiceTutorialReaction.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/text/WordCollection.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/haptics/testing/ScriptedHapticsExecutor.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/saving/SessionSaveDataInstaller.h"
#include "packages/saving/testing/SavingTestSupport.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserRigManager.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"
#include "packages/speech/MicrophoneEvents.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/unlockables/UnlockablesManager.h"
#include "packages/voice/LabelsComponent.h"

namespace VoiceTutorialTests {

namespace {

using namespace Verrin::WildWeave::Voice;
using Action = VoiceTutorial::Action;
using Line = VoiceTutorial::TutorialSection::Line;
using Section = VoiceTutorial::TutorialSection;
using Scavenger_Update::FingerEquippableSlotComponent;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Save::EquippedWearablesSaveData;
using Verrin::WildWeave::Save::MicSaveData;
using Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData;
namespace Catalogue = Verrin::WildWeave::Voice::Intents;

// What the ring said (the clips' names, in order), how often it was silenced, and the finishes.
struct Heard {
    // Null until SetUp fills it in, and OnSpawned ignores everything while it is null.
    Entity ring;
    // Holds the order as well as the names, so tests can tell a repeated line from a new one.
    std::vector<std::string> spoken;
    int interrupted = 0;
    int finished = 0;
    void OnSpawned(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target, Entity source) {
        // Speech is recognised by its source: a sound counts when the ring is the one that spawned
        // it, so sounds of other entities stay out.
        if (ring.IsNull() || source != ring) return;
        ::WildWeave::AudioClipComponent clip;
        // A spawned entity without a clip component, or with an unset clip, is not speech and is
        // skipped.
        if (target.TryGet(clip) && clip.AudioClip.Get() != nullptr) spoken.push_back(clip.AudioClip.Get()->name());
    }
    void OnInterrupted(::WildWeave::EntitySpeechInterruptedEvent&, Entity target) {
        if (target == ring) ++interrupted;
    }
    void OnFinished(VoiceTutorialFinishedEvent&) { ++finished; }
};
using SpawnedHandler = Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>;
using InterruptedHandler = Engine::Delegate<void(::WildWeave::EntitySpeechInterruptedEvent&, Entity)>;
using FinishedHandler = Engine::Delegate<void(VoiceTutorialFinishedEvent&)>;

// Each test can play several starts of the game in a row: SetUp builds one run, TearDown ends it,
// and Restart joins the two while the stored files stay.
class VoiceTutorialTest : public EngineTesting::EngineFixture {
protected:
    // A start of the game: a fresh engine and save framework over the stored files (which outlive a
    // run), new session records, the player with a right hand and its ring finger, and the voice ring.
    void SetUp() override {
        EngineFixture::SetUp();
        // Static state that the new run would otherwise take over from the last one.
        VoiceTutorial::SetCommandSuccessful(false);
        VoiceTutorial::SetNextAction(std::nullopt);
        // The save framework keeps static state, so it is reset before this run configures it and
        // registers its records.
        Verrin::Saving::SaveDataInstaller::ResetState();
        // The same key and vector on every start, so that a run after Restart can read what the
        // run before it wrote.
        Verrin::Saving::SaveDataInstaller::Encryptor::Configure(Verrin::Saving::Tests::kKey, Verrin::Saving::Tests::kVector);
        Verrin::WildWeave::Save::RegisterGameSaveRecords();
        // A project context, as the game's start-up makes it (the unlockables are found through it).
        Verrin::Unlockables::UnlockablesManager::ResetState();
        project = std::make_unique<Engine::DI::ProjectContext>();
        // Borrowed from the project and dangling once TearDown resets it; each SetUp points it at
        // the new container.
        container = &project->Container();
        // Bound before the save installers run, so that they find the in-memory files instead of
        // needing a real disk.
        container->Bind<Verrin::Saving::ISaveFileIO>().FromInstance(storage);
        container->Install(*Engine::SceneObject::Create("Save Data")->AddComponent<Verrin::Saving::SaveDataInstaller>());
        container->Install<Verrin::Saving::SessionSaveDataInstaller>();
        // Resolved again on every start. After a Restart these are new records filled from
        // storage, not objects remembered from the previous run.
        micSaveData = container->Resolve<MicSaveData>();
        session = container->Resolve<MicrophoneSettingsSessionSaveData>();
        worn = container->Resolve<EquippedWearablesSaveData>();
        consent = container->Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>();
        // Reset first, then granted, so that a test that withdraws the permission does not affect
        // the next one.
        Engine::Permission::Reset();
        Engine::Permission::SetAuthorized(Engine::Permission::Microphone, true);
        // Needed before anything enables a countdown reaction, since those start their coroutines
        // through it.
        Verrin::Common::CoroutineStarter::Initialize();
        Scavenger_Update::RingOfVoice::SetShouldPlayEffects(true);

        userInfo = std::make_shared<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*userInfo);
        rig.Load(*userInfo);
        haptics = std::make_shared<Verrin::Input::Tests::ScriptedHapticsExecutor>();
        // The binding is keyed by the interface, so the pointer is cast to it; the fixture keeps
        // the concrete type to go on using it.
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(
            std::static_pointer_cast<Verrin::Scene::User::IUserInfo>(userInfo));
        container->Bind<Verrin::Input::IHapticsExecutor>().FromInstance(
            std::static_pointer_cast<Verrin::Input::IHapticsExecutor>(haptics));

        // The main camera, with its eye at a height of 1.6. The test of the text's facing uses the
        // same point, so both must change together.
        Engine::SceneObject* eye = Engine::SceneObject::Create("Eye");
        eye->SetTag("MainCamera");
        eye->AddComponent<Engine::Camera>();
        eye->transform().SetPosition({0, 1.6f, 0});

        player = EntityObject("Player", {0, 0, 0});
        playerEntity = EntityOf(*player);
        playerEntity.Add<Verrin::Entities::Components::UserComponent>();
        // Whoever asks the container for a plain Entity gets the player.
        container->Bind<Entity>().FromInstance(playerEntity);
        Engine::SceneObject* hand = EntityObject("Right Hand", {0.3f, 1.0f, 0.0f}, player);
        handEntity = EntityOf(*hand);
        // The hierarchy is built twice, once for scene objects and once for entities, so the
        // player can be reached from the finger along entity parents too.
        handEntity.MakeChildOf(playerEntity);
        // Tells which hand this is; the haptics checks expect the pulses on this input source.
        handEntity.AddOrReplaceValue(Verrin::Input::InputSource::RightHand);
        Engine::SceneObject* fingerObject = EntityObject("Finger", {0.3f, 1.0f, 0.0f}, hand);
        finger = EntityOf(*fingerObject);
        finger.Add<FingerEquippableSlotComponent>(FingerEquippableSlotComponent(1.0f));
        finger.MakeChildOf(handEntity);

        Engine::SceneObject* ringObject = Engine::SceneObject::Create("Ring of Voice");
        // Kept inactive while it is put together, so that its components do not wake before they
        // are configured and injected.
        ringObject->SetActive(false);
        ringObject->AddComponent<Verrin::Entities::EntityBehavior>();
        ring = ringObject->AddComponent<Scavenger_Update::WearableObject>();
        ring->SetWearableTypes({Engine::TypeId::Of<FingerEquippableSlotComponent>()});
        auto* ringOfVoice = ringObject->AddComponent<Scavenger_Update::RingOfVoice>();
        // Both components get their dependencies while the object is still asleep; activating it
        // first would wake them without.
        container->Inject(*ring);
        container->Inject(*ringOfVoice);
        ringObject->SetActive(true);
        // Read after activation, when the ring has woken; Heard needs it to recognise the ring's
        // speech.
        ringEntity = ring->WearableEntity();

        // Assigned in place rather than remade: the delegates hold the address of this member, and
        // the same address is what lets TearDown unsubscribe them.
        heard = Heard{};
        heard.ring = ringEntity;
        EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnedHandler::From<&Heard::OnSpawned>(&heard), -1000);
        EntityEvents::SubscribeTo<::WildWeave::EntitySpeechInterruptedEvent>(InterruptedHandler::From<&Heard::OnInterrupted>(&heard));
        EntityEvents::SubscribeTo<VoiceTutorialFinishedEvent>(FinishedHandler::From<&Heard::OnFinished>(&heard));
    }

    void TearDown() override {
        // Taken off before the shutdown, so that whatever is raised while the scenes unload is not
        // counted as something the ring said.
        EntityEvents::UnsubscribeFrom<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnedHandler::From<&Heard::OnSpawned>(&heard));
        EntityEvents::UnsubscribeFrom<::WildWeave::EntitySpeechInterruptedEvent>(InterruptedHandler::From<&Heard::OnInterrupted>(&heard));
        EntityEvents::UnsubscribeFrom<VoiceTutorialFinishedEvent>(FinishedHandler::From<&Heard::OnFinished>(&heard));
        // The run ends as the game's does: records are written on quit and every scene unloads.
        Engine::Application::Shutdown();
        Verrin::Unlockables::UnlockablesManager::ResetState();
        // Comes after the shutdown, because the records written on quit live in this container.
        project.reset();
        Verrin::Saving::SaveDataInstaller::ResetState();
        EngineFixture::TearDown();
    }

    // Raw pointers from before the call, such as tutorial and ringText, are stale afterwards;
    // MakeTutorial has to run again before they are used.
    void Restart() {
        TearDown();
        SetUp();
    }

    static Entity EntityOf(Engine::SceneObject& object) {
        // Stays a null entity when the object has none, so callers pass objects that carry an
        // EntityBehavior.
        Entity entity;
        Verrin::Entities::TryGetEntity(object, entity);
        return entity;
    }
    static Engine::SceneObject* EntityObject(const std::string& name, Engine::Vector3 position,
                                             Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name, parent != nullptr ? &parent->transform() : nullptr);
        // Gives the object its entity, which EntityOf reads afterwards.
        object->AddComponent<Verrin::Entities::EntityBehavior>();
        object->transform().SetPosition(position);
        return object;
    }

    Engine::Handle<Verrin::Audio::AudioAsset> Clip(const std::string& name) {
        // One second of mono sound: 16000 samples at 16000 per second. The name is what matters,
        // as Heard records it.
        Engine::AudioClip* clip = Engine::AudioClip::Create(name, 16000, 1, 16000);
        return Engine::Handle<Verrin::Audio::AudioAsset>(Verrin::Audio::AudioClipAsset::CreateInstance(clip));
    }
    static Line MakeLine(Engine::Handle<Verrin::Audio::AudioAsset> audio, std::string message,
                         std::vector<std::shared_ptr<::WildWeave::Reaction>> reactions) {
        return Line{audio, std::move(message), std::move(reactions)};
    }
    template <class TVoiceEvent>
    static std::shared_ptr<VoiceTutorialReaction> Expect(std::optional<std::string> label, Action action) {
        // Shared ownership lets a test keep the reaction after handing it to a line and ask later
        // whether it is enabled.
        auto reaction = std::make_shared<VoiceTutorialReaction>();
        reaction->RequireEventType<TVoiceEvent>();
        // Without a label the target test is skipped and the command counts on any target.
        if (label) reaction->_targetLabel = {*label, true};
        reaction->SetAction(action);
        return reaction;
    }
    // A line with this reaction moves on by itself, whatever the player says.
    static std::shared_ptr<DelayedTutorialReaction> After(float seconds, Action action) {
        auto reaction = std::make_shared<DelayedTutorialReaction>();
        reaction->_delay = seconds;
        reaction->_action = action;
        return reaction;
    }

    // The tutorial 5 m in front of the player, woken with the sections. Platforms need the permission.
    VoiceTutorial& MakeTutorial(std::vector<Section> sections, Engine::Vector3 position = {0, 0, 5}) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Voice Tutorial");
        // The tutorial must find its sections, sounds and dependencies when it wakes, so it sleeps
        // until everything below is set.
        object->SetActive(false);
        object->transform().SetPosition(position);
        Engine::SceneObject* textObject = Engine::SceneObject::Create("Ring Text", &object->transform());
        ringText = textObject->AddComponent<Engine::RichText>();
        textRenderer = textObject->AddComponent<Engine::MeshRenderer>();
        textAnimation = textObject->AddComponent<Engine::TextAnimation>();
        // No wait between characters, so a few frames are enough for a whole line to appear.
        textAnimation->SetWaitPerCharacter(0.0f);
        tutorial = object->AddComponent<VoiceTutorial>();
        tutorial->SetRingText(ringText, textRenderer, textAnimation);
        tutorial->SetTutorialSections(std::move(sections));
        // The clip names match what the tests look for in Heard: "put the ring on" for a player
        // who is near without it, "denied" when it is taken off or the microphone is refused, and
        // "wrong command" after a wrong magic command.
        tutorial->SetAudio(Clip("come here"), Clip("put the ring on"), Clip("denied"), Clip("wrong command"));
        // The 10 is the number of seconds between repeats of a waiting line, and the 0.5 is part
        // of the wait before an exit is settled. Tests count their frames against both.
        tutorial->SetTiming(2.0f, 10.0f, 0.5f);
        tutorial->SetRingOfVoice(&ring->sceneObject());
        // Excluding no platform makes the mask cover all of them. SetUp has granted the
        // permission, so the tutorial can still start.
        tutorial->SetPermissionRequiredToStartMask(
            {Verrin::WildWeave::PlatformMask::IncludeExclude::Exclude, static_cast<Verrin::WildWeave::Platform>(0)});
        container->Inject(*tutorial);
        // Wakes the tutorial, so this comes last; on waking it also reads whether it was finished
        // before.
        object->SetActive(true);
        return *tutorial;
    }

    // The voice road: the game's phrase graph and the make-bigger and make-heavier commands, and a ball.
    void MakeVoiceRoad() {
        Catalogue::RegisterCatalogueTypes();
        Catalogue::RegisterCharacterIntentTypes();
        const auto graph = Catalogue::LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH);
        // A small container of its own, holding an empty word collection for the classifier, so
        // the game's container is not touched.
        const auto words = Engine::DI::DiContainer::Create();
        words->Bind<Verrin::Common::WordCollection>().FromInstance(
            std::make_shared<Verrin::Common::WordCollection>(Verrin::Common::WordCollection::FromDictionary({})));
        classifier = std::make_shared<Verrin::Intents::IntentClassifier>(graph, words.get());
        // Makes "ball" a word that a sentence can name as its target; the entity made below
        // carries the same label.
        Catalogue::TargetWord::RegisterLabel("ball");
        users = std::make_shared<Verrin::Entities::UserEntities>();
        // The finder takes the speaker from here, so it must be the same entity that carries the
        // UserComponent.
        users->User = playerEntity;

        // Just two commands are mapped: one serves as the right answer while the other serves as a
        // wrong but still magic one.
        std::vector<EventMapping> mappings = {
            EventMapping::Of<Catalogue::MakeBiggerIntent>(MakeGrowVoiceEvent{}),
            EventMapping::Of<Catalogue::MakeHeavierIntent>(MakeHeavierVoiceEvent{}),
        };
        Verrin::WildWeave::Voice::Testing::CreateVoiceRoad(classifier, users, std::move(mappings));

        // Built after SetUp and not by it, so just the tests that speak sentences have a ball in
        // their scene.
        ball = EntityOf(*EntityObject("Ball", {1, 1, 3}));
        Verrin::Voice::LabelsComponent labels;
        labels.Labels.emplace_back(std::string("ball"), 1.0f);
        ball.Set(labels);
    }
    static void Say(const std::string& sentence) {
        // Enters the road where speech recognition would hand over its text, so no microphone or
        // sound is involved while classification and targeting are real.
        EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{sentence, Verrin::Speech::UserSpeakType::Voice});
    }

    // Calls the ring's own handler directly, as if a finger slot had accepted it; no grabbing is
    // simulated.
    void PutRingOn() { ring->WearableObjectEquipped(finger, Engine::TypeId::Of<FingerEquippableSlotComponent>()); }
    void TakeRingOff() { ring->WearableObjectUnequipped(false); }
    // Worn, allowed and consented: the ring comes alive (RingPutOnEvent).
    void PutLiveRingOn() {
        // Both are set before the ring goes on, because it comes alive at that moment only if they
        // already hold.
        session->SetMicrophoneCanBeUsed(true);
        consent->SetUserConsented(true);
        PutRingOn();
    }
    // Moves the rig and not the player's entity; the tutorial's nearness follows the rig.
    void WalkTo(Engine::Vector3 position) { rig.root->transform().SetPosition(position); }

    // Created with the fixture and not in SetUp, which is what lets the files outlive a Restart.
    std::shared_ptr<Verrin::Saving::Tests::MemorySaveFileIO> storage = std::make_shared<Verrin::Saving::Tests::MemorySaveFileIO>();
    std::unique_ptr<Engine::DI::ProjectContext> project;
    Engine::DI::DiContainer* container = nullptr;
    std::shared_ptr<MicSaveData> micSaveData;
    std::shared_ptr<MicrophoneSettingsSessionSaveData> session;
    std::shared_ptr<EquippedWearablesSaveData> worn;
    std::shared_ptr<Verrin::WildWeave::Save::VoiceDisclaimerSaveData> consent;
    std::shared_ptr<Verrin::Scene::User::UserInfo> userInfo;
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<Verrin::Input::Tests::ScriptedHapticsExecutor> haptics;
    std::shared_ptr<Verrin::Intents::IntentClassifier> classifier;
    std::shared_ptr<Verrin::Entities::UserEntities> users;
    // Raw pointers to scene objects and components from here on are not owned; the scene destroys
    // them at shutdown.
    Engine::SceneObject* player = nullptr;
    Entity playerEntity;
    Entity handEntity;
    Entity finger;
    Entity ball;
    Scavenger_Update::WearableObject* ring = nullptr;
    Entity ringEntity;
    VoiceTutorial* tutorial = nullptr;
    Engine::RichText* ringText = nullptr;
    Engine::MeshRenderer* textRenderer = nullptr;
    Engine::TextAnimation* textAnimation = nullptr;
    Heard heard;
};

// The tutorial on spoken sentences: a wrong magic command is answered and the line waits on, the right
// command turns the line green and moves on after the pause, NextSection leaves the rest of the
// section, the last step saves the finish; the next start of the game has no tutorial and keeps what is
// worn.
TEST_F(VoiceTutorialTest, RunsStepByStepOnSpokenSentencesAndRemembersItWasFinishedAcrossARestart) {
    MakeVoiceRoad();
    // Put on before the tutorial wakes, so that its clearing of what is worn can be seen.
    worn->EquippedWearables()["Old Hat"] = "head";
    // The third line would end by itself after 0.1 s. If the section were not left early, its clip
    // would turn up among the spoken ones, which the loop further down rules out.
    std::vector<Section> sections{
        Section{{MakeLine(Clip("line bigger"), "<gradient=\"Gold\">Say</gradient> make the ball bigger",
                          {Expect<MakeGrowVoiceEvent>("ball", Action::NextLine)}),
                 MakeLine(Clip("line heavier"), "Now make it heavier",
                          {Expect<MakeHeavierVoiceEvent>(std::nullopt, Action::NextSection)}),
                 MakeLine(Clip("line skipped"), "Never shown", {After(0.1f, Action::NextLine)})}},
        Section{{MakeLine(Clip("line done"), "Well done", {After(1.0f, Action::StopTutorial)})}},
    };
    // The list is moved in, so the local one is not used again.
    MakeTutorial(std::move(sections));
    EXPECT_TRUE(worn->EquippedWearables().empty()) << "an unfinished tutorial starts the run with nothing worn";

    // Putting the ring on is enough to start it, since the permission is granted.
    PutRingOn();
    Frames(1);
    ASSERT_TRUE(tutorial->HasInitiatedTutorial());
    EXPECT_EQ(heard.spoken, (std::vector<std::string>{"line bigger"}));
    EXPECT_EQ(tutorial->CurrentLine(), 0);
    Frames(3);
    EXPECT_EQ(ringText->text(), "<gradient=\"Gold\">Say</gradient> make the ball bigger");
    EXPECT_FALSE(haptics->pulses.empty()) << "each typed character pulses the hand";
    EXPECT_EQ(haptics->pulses.front().source, Verrin::Input::InputSource::RightHand);
    EXPECT_FLOAT_EQ(haptics->pulses.front().seconds, 0.02f);
    EXPECT_FLOAT_EQ(haptics->pulses.front().amplitude, 0.1f);

    // A magic command of another kind: answered once, and the line waits on.
    Say("make the ball heavier");
    Frames(3);
    // The first line is not spoken again after the answer, and the line number stays, so the
    // player still has the same task.
    EXPECT_EQ(heard.spoken, (std::vector<std::string>{"line bigger", "wrong command"}));
    EXPECT_EQ(tutorial->CurrentLine(), 0);

    Say("make the ball bigger");
    // One frame is enough for the tutorial to pick up the success and begin removing the text.
    Frames(1);
    EXPECT_EQ(ringText->text(), "Say</gradient> make the ball bigger") << "the gradient tags go";
    EXPECT_TRUE(textAnimation->isDisappearing());
    // Caught in the middle of the animation; the scale is compared with one because its exact
    // value depends on the frame.
    Frames(5);
    EXPECT_NE(ringText->transform().localScale(), Engine::Vector3::one()) << "the text punches";
    // The pause after the line is real time without the game's pauses.
    Verrin::Common::VerrinTime::SetPause(true);
    // A frame lasts 0.025 s by default, so this is 2.5 s of paused time, longer than the pause
    // after a line needs.
    Frames(100);
    EXPECT_EQ(tutorial->CurrentLine(), 0);
    EXPECT_EQ(ringText->color(), Engine::Color(0, 1, 0, 1)) << "turned green";
    Verrin::Common::VerrinTime::SetPause(false);
    // 1.5 s with the game running again, enough for the pause to end and the next line to start.
    Frames(60);
    EXPECT_EQ(tutorial->CurrentLine(), 1) << "the next line after the pause";
    EXPECT_EQ(ringText->color(), Engine::Color(1, 1, 1, 1)) << "in the text's own colour";
    EXPECT_EQ(heard.spoken.back(), "line heavier");

    // This line asks for no label, so the sentence succeeds by its type alone, and its action is
    // NextSection.
    Say("make the ball heavier");
    Frames(40);
    EXPECT_EQ(tutorial->CurrentSection(), 1) << "the rest of the section is left";
    EXPECT_EQ(heard.spoken.back(), "line done");
    // Nothing is stored while the last line is still showing; the finish is saved by StopTutorial.
    EXPECT_FALSE(micSaveData->TutorialFinished());
    // 2 s, which covers the last line's 1 s delay and the step that stops the tutorial.
    Frames(80);
    EXPECT_TRUE(tutorial->TutorialFinished());
    EXPECT_TRUE(micSaveData->TutorialFinished());
    EXPECT_EQ(heard.finished, 1);
    EXPECT_FALSE(tutorial->HasInitiatedTutorial());
    EXPECT_EQ(heard.interrupted, 1) << "the ring is silenced as the tutorial stops";
    EXPECT_FALSE(ringText->sceneObject().activeSelf());
    for (const std::string& line : heard.spoken) EXPECT_NE(line, "line skipped");

    // Ends the run, which writes the records, and starts another on the same storage. The records
    // checked below are newly read.
    Restart();
    ASSERT_TRUE(micSaveData->TutorialFinished()) << "the finish was stored";
    worn->EquippedWearables()["Ring of Voice"] = "ring-finger";
    // Placed 0.5 in front of the player, so nearness would start it at once if the stored finish
    // did not prevent that.
    MakeTutorial({Section{{MakeLine(Clip("line"), "Hello", {After(0.1f, Action::NextLine)})}}}, {0, 0, 0.5f});
    EXPECT_FALSE(tutorial->sceneObject().activeSelf()) << "a finished tutorial is absent";
    EXPECT_EQ(worn->EquippedWearables().size(), 1u) << "and leaves what is worn alone";
    // The other way to start a tutorial is tried too, and must do nothing either.
    PutRingOn();
    Frames(5);
    EXPECT_FALSE(tutorial->HasInitiatedTutorial());
    EXPECT_TRUE(heard.spoken.empty());
}

TEST_F(VoiceTutorialTest, ProximityStartsItTheWaitingLineCallsThePlayerOnceAndRunningOutOfSectionsSavesNoFinish) {
    // Done before the tutorial is made, so that it wakes with the player 15 away and does not
    // start by nearness.
    WalkTo({0, 0, -10});
    // The 60 s outlast all the waiting below up to the last long stretch, so the repeats are seen
    // on the first line and its own time-out comes after them.
    MakeTutorial({Section{{MakeLine(Clip("line 1"), "Hello", {After(60.0f, Action::NextLine)}),
                           MakeLine(Clip("line 2"), "Goodbye", {After(1.0f, Action::NextLine)})}}});
    Frames(5);
    EXPECT_FALSE(tutorial->HasInitiatedTutorial()) << "too far";

    WalkTo({0, 0, 4});
    // A single frame will do; nearness is noticed without the ring being worn.
    Frames(1);
    ASSERT_TRUE(tutorial->HasInitiatedTutorial());
    EXPECT_EQ(heard.spoken, (std::vector<std::string>{"line 1"}));
    // Without the ring, near: asked once to put it on, after the repeat delay.
    Frames(490, 0.02f);
    // 9.8 s have passed, just short of the 10 s repeat delay.
    EXPECT_EQ(heard.spoken, (std::vector<std::string>{"line 1"}));
    // Brings the wait to 10.2 s, past the delay, so the call must have come within these frames.
    Frames(20, 0.02f);
    EXPECT_EQ(heard.spoken, (std::vector<std::string>{"line 1", "put the ring on"}));
    EXPECT_TRUE(tutorial->HasBeckonedUser());
    // Another 12 s, more than a full repeat delay, in which a second call would have been heard.
    Frames(600, 0.02f);
    EXPECT_EQ(heard.spoken.size(), 2u) << "the player is called at most once";

    // Worn with the microphone usable: the line is spoken again every ten seconds.
    session->SetMicrophoneCanBeUsed(true);
    PutRingOn();
    // 10.2 s after the ring went on, one repeat is due and a second is not, which gives exactly
    // three spoken clips.
    Frames(510, 0.02f);
    EXPECT_EQ(heard.spoken.back(), "line 1");
    EXPECT_EQ(heard.spoken.size(), 3u);

    // About 32 s have gone by so far, and these 30 s take the line past its 60 s.
    Frames(1500, 0.02f);
    EXPECT_EQ(tutorial->CurrentLine(), 1) << "the line's own time-out";
    // 4 s for the second line's 1 s delay and the pause after it; no section follows.
    Frames(200, 0.02f);
    EXPECT_FALSE(tutorial->HasInitiatedTutorial()) << "out of sections";
    EXPECT_TRUE(tutorial->UserStoppedTutorial());
    EXPECT_FALSE(micSaveData->TutorialFinished()) << "no finish without the StopTutorial action";
    // Noted so that the check at the end finds any sound made while walking away and back.
    const std::size_t spoken = heard.spoken.size();
    // Leaving first makes the return a fresh approach rather than a player who never went away.
    WalkTo({0, 0, -10});
    Frames(2);
    WalkTo({0, 0, 4});
    Frames(5);
    EXPECT_FALSE(tutorial->HasInitiatedTutorial()) << "proximity alone no longer starts it";
    EXPECT_EQ(heard.spoken.size(), spoken);
}

TEST_F(VoiceTutorialTest, TakingTheRingOffAndBackInTimeRestartsWithoutTheIntroAndLeavingItOffStops) {
    // At a distance of 50 nearness plays no part, so each start and stop below comes from the ring
    // or the microphone.
    MakeTutorial({Section{{MakeLine(Clip("intro"), "Hello", {After(0.2f, Action::NextLine)}),
                           MakeLine(Clip("second"), "Say something", {After(100.0f, Action::NextLine)})}}},
                 {0, 0, 50});
    // Must be usable for the restart: the exit looks at the microphone as well as at the ring.
    session->SetMicrophoneCanBeUsed(true);
    PutRingOn();
    // 1.5 s, enough for the intro's 0.2 s and the pause after it; the second line then waits for
    // 100 s.
    Frames(60);
    ASSERT_EQ(tutorial->CurrentLine(), 1);
    EXPECT_EQ(heard.spoken, (std::vector<std::string>{"intro", "second"}));

    TakeRingOff();
    EXPECT_TRUE(tutorial->IsInExitRoutine());
    EXPECT_EQ(heard.spoken.back(), "denied");
    // The ring is back after 2.5 s, well within the 7.5 s wait. The 7.5 s that follow carry the
    // exit to its end, where the worn ring makes it restart.
    Frames(100);
    PutRingOn();
    Frames(300); // 7.5 s in the exit's wait of 0.5 + 7 scaled seconds
    EXPECT_FALSE(tutorial->IsInExitRoutine());
    EXPECT_TRUE(tutorial->HasInitiatedTutorial());
    EXPECT_EQ(tutorial->CurrentLine(), 1) << "from the first section, the intro skipped";
    EXPECT_EQ(heard.spoken.back(), "second");
    // The list was not cleared, so this covers the whole test: the intro was heard at the first
    // start and not at the restart.
    EXPECT_EQ(std::count(heard.spoken.begin(), heard.spoken.end(), "intro"), 1);

    TakeRingOff();
    // 10 s, longer than the whole exit wait, with the ring left off this time.
    Frames(400);
    EXPECT_FALSE(tutorial->IsInExitRoutine());
    EXPECT_FALSE(tutorial->HasInitiatedTutorial()) << "left off: stopped";
    EXPECT_TRUE(tutorial->UserStoppedTutorial());
    EXPECT_FALSE(ringText->sceneObject().activeSelf());

    // A refusal of the microphone exits the same way.
    PutRingOn();
    Frames(2);
    ASSERT_TRUE(tutorial->HasInitiatedTutorial()) << "putting the ring on starts a stopped tutorial";
    // Raised without a target, since the refusal concerns the player's microphone and not one
    // entity.
    EntityEvents::Invoke(Verrin::Speech::UserDeniedMicUsageEvent{});
    EXPECT_TRUE(tutorial->IsInExitRoutine());
    // The ring stays on here, so the unusable microphone alone is what turns the exit into a stop
    // instead of a restart.
    session->SetMicrophoneCanBeUsed(false);
    Frames(400);
    EXPECT_FALSE(tutorial->HasInitiatedTutorial());
}

TEST_F(VoiceTutorialTest, TheRingComingAliveStartsWithoutTheIntroAndTheTextHidesWithTheHand) {
    // Kept by the test to see that the reaction of the skipped line is not enabled.
    auto ringOn = std::make_shared<RingPutOnReaction>();
    MakeTutorial({Section{{MakeLine(Clip("intro"), "Put the ring on", {ringOn}),
                           MakeLine(Clip("first command"), "Say make it bigger", {After(100.0f, Action::NextLine)})}}},
                 {0, 0, 50});
    // Without the permission where it is needed, putting the ring on does not start the tutorial; the
    // ring coming alive does.
    tutorial->SetPermissionRequiredToStartMask(
        {Verrin::WildWeave::PlatformMask::IncludeExclude::Include, ~static_cast<Verrin::WildWeave::Platform>(0)});
    // The mask now covers every platform, so without the permission the plain putting on cannot be
    // what starts the tutorial.
    Engine::Permission::SetAuthorized(Engine::Permission::Microphone, false);
    // Session and consent make the ring come alive as it is put on, which starts the tutorial past
    // its first line.
    PutLiveRingOn();
    Frames(2);
    ASSERT_TRUE(tutorial->HasInitiatedTutorial());
    EXPECT_EQ(heard.spoken, (std::vector<std::string>{"first command"})) << "the intro line is skipped";
    EXPECT_FALSE(ringOn->IsEnabled()) << "only the current line's reactions are on";
    EXPECT_TRUE(textRenderer->enabled());

    // Hiding is a component on the hand's entity; the renderer follows it on the next frame, and
    // the tutorial itself keeps running.
    handEntity.Set(::WildWeave::IsHiddenComponent{});
    Frames(1);
    EXPECT_FALSE(textRenderer->enabled());
    // Removing it shows the text again, so the state is read continually and not latched.
    handEntity.Remove<::WildWeave::IsHiddenComponent>();
    Frames(1);
    EXPECT_TRUE(textRenderer->enabled());

    // The text turns to face the camera.
    Frames(200);
    const Engine::Vector3 facing = ringText->transform().forward();
    // The direction from the eye to the text. The text's forward must point the same way, away
    // from the viewer, for its front to be readable.
    const Engine::Vector3 away = (ringText->transform().position() - Engine::Vector3(0, 1.6f, 0)).normalized();
    // A dot product of unit vectors above 0.99 allows about 8 degrees, leaving room for a turn
    // that is smoothed over time.
    EXPECT_GT(Engine::Vector3::Dot(facing, away), 0.99f);
}

TEST_F(VoiceTutorialTest, DisablingStopsTheTutorialAndItsReactions) {
    // Held outside the line so that its enabled state can be checked after the tutorial is gone.
    auto reaction = Expect<MakeGrowVoiceEvent>("ball", Action::NextLine);
    MakeTutorial({Section{{MakeLine(Clip("line"), "Say make the ball bigger", {reaction})}}}, {0, 0, 50});
    PutRingOn();
    Frames(1);
    ASSERT_TRUE(reaction->IsEnabled());
    // No frame passes before the checks, so the stopping has to happen in the disabling itself.
    tutorial->sceneObject().SetActive(false);
    EXPECT_FALSE(reaction->IsEnabled());
    EXPECT_FALSE(tutorial->HasInitiatedTutorial());
    // The ring is silenced once, as in an ordinary stop, so no line goes on sounding after its
    // tutorial.
    EXPECT_EQ(heard.interrupted, 1);
}

// Outside virtual reality the ring's coming alive puts the tutorial's text at the top of the view: a
// spawned copy of the flat-screen text, sized for the platform, that the next lines are typed into.
TEST_F(VoiceTutorialTest, OnTheFlatScreenTheTextIsSpawnedUnderTheRigAndKeptAtTheTopOfTheView) {
    // Pools and scene contexts are static and may hold objects of an earlier test's scene, so both
    // are emptied before the spawner is set up.
    Verrin::Scene::PoolManager::ClearCache();
    Verrin::Scene::SceneContextRegistry::Clear();
    Verrin::Entities::Spawning::EntityPrefabSpawner::OnInitialize();
    const auto sceneContext = std::make_shared<Engine::DI::SceneContext>(nullptr);
    // Registered for the active scene before anything is spawned into it.
    Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), sceneContext);
    Engine::SceneObject::Create("Rig Manager")->AddComponent<Verrin::Scene::User::UserRigManager>();
    ASSERT_NE(Verrin::Scene::User::UserRigManager::Instance(), nullptr);
    // The flat-screen text depends on this; in virtual reality the rest of the test would not
    // apply.
    ASSERT_FALSE(Verrin::Scene::User::UserRigManager::Instance()->VRModeActive());

    Engine::ObjectTemplate* textTemplate = Engine::ObjectTemplate::Create("Tutorial Text");
    textTemplate->root().AddComponent<Verrin::Entities::EntityBehavior>();
    textTemplate->root().AddComponent<Engine::RichText>();
    textTemplate->root().AddComponent<Engine::MeshRenderer>();
    // Copies take this over, so the spawned text also types without waiting.
    textTemplate->root().AddComponent<Engine::TextAnimation>()->SetWaitPerCharacter(0.0f);

    MakeTutorial({Section{{MakeLine(Clip("first"), "First", {After(0.1f, Action::NextLine)}),
                           MakeLine(Clip("second"), "Second line", {After(100.0f, Action::NextLine)})}}},
                 {0, 0, 50});
    // The tutorial is awake already, but the prefab and the settings below are first used when the
    // ring comes alive.
    tutorial->SetTutorialTextPrefab(Verrin::Common::Prefab(textTemplate));
    // Excluding every platform means it fits none. It stands first and has a size of its own, so
    // taking the first entry without testing its mask would show as (1, 1).
    const VoiceTutorial::DesktopSpecificTextSettings nowhere{
        {Verrin::WildWeave::PlatformMask::IncludeExclude::Exclude, ~static_cast<Verrin::WildWeave::Platform>(0)}, 0.0f, {1, 1}};
    const VoiceTutorial::DesktopSpecificTextSettings everywhere{
        {Verrin::WildWeave::PlatformMask::IncludeExclude::Include, ~static_cast<Verrin::WildWeave::Platform>(0)}, 0.0f, {300, 80}};
    tutorial->SetDesktopSettings(VoiceTutorial::DesktopYOffsetDefault, {nowhere, everywhere},
                                 VoiceTutorial::DesktopRectTransformScaleDefault, VoiceTutorial::DesktopFontSizeDefault);
    PutLiveRingOn();
    // No frame has passed: the text is spawned by the ring's event itself.
    ASSERT_TRUE(tutorial->DesktopTutorialActive());
    Engine::SceneObject* text = tutorial->DesktopTutorialTextObject();
    ASSERT_NE(text, nullptr);
    // The text must be a copy; typing into the template would change every later spawn.
    EXPECT_NE(text, &textTemplate->root());
    EXPECT_EQ(text->transform().parent(), &rig.root->transform()) << "under the player's rig";
    auto* label = text->GetComponent<Engine::RichText>();
    ASSERT_NE(label, nullptr);
    // From here on the tutorial writes to the spawned label, while the fixture's ringText still
    // points at the one on the tutorial object.
    EXPECT_EQ(tutorial->RingText(), label);
    EXPECT_FLOAT_EQ(label->fontSize(), 10.0f);
    EXPECT_EQ(label->rectTransform().sizeDelta(), Engine::Vector2(300, 80)) << "the first settings of the platform";
    EXPECT_EQ(text->transform().localScale(), Engine::Vector3(0.04f, 0.04f, 0.04f));

    // Counted before the next line, so that the later check shows pulses caused by the flat-screen
    // text and not earlier ones.
    const std::size_t pulses = haptics->pulses.size();
    // 1.5 s, which covers the first line's 0.1 s, the pause and the typing of the second line.
    Frames(60);
    EXPECT_EQ(label->text(), "Second line") << "the next line is typed into the flat-screen text";
    EXPECT_GT(haptics->pulses.size(), pulses) << "and its characters pulse the hand";
    Engine::Camera* camera = Engine::Camera::main();
    // Halfway across the view, 88 percent of the way up and 1 in front of the camera.
    const Engine::Vector3 top = camera->ViewportToWorldPoint({0.5f, 0.88f, 1.0f});
    // A small tolerance instead of equality, because the position comes out of floating-point
    // projection.
    EXPECT_LT(Engine::Vector3::Distance(text->transform().position(), top), 1e-4f);
}

} // namespace

} // namespace VoiceTutorialTests
