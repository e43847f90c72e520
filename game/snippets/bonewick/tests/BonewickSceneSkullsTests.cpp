// The one-line skulls, the bell comments and the ending trigger: which line is said, when they end and
// disappear, the comment cycle and the delayed activation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/save/StartupSaveData.h"
#include "game/snippets/bonewick/BonewickBellTalk.h"
#include "game/snippets/bonewick/BonewickOneLineSkull.h"
#include "game/snippets/bonewick/TriggerBonewickEnding.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace BonewickSceneSkullsTests {

using Engine::SceneObject;
using WildWeave::BonewickBellTalk;
using WildWeave::BonewickLobby;
using WildWeave::BonewickWW;
using WildWeave::TriggerBonewickEnding;

namespace {

constexpr int StepsPerSecond = 50;

// Boots an empty scene with a player for each test. Skulls are built in two stages: MakeSkull lays
// out the inactive objects, then Place adds and wires the component; the test activates the holder
// last.
class SceneSkullsTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Engine::Audio::Reset();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::SceneManager::RegisterScene("Lobby", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Lobby");
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
    }
    void TearDown() override {
        // The pause is static state. Lifting it here keeps a test that stops halfway through its
        // pause from freezing the next one.
        Verrin::Common::VerrinTime::SetPause(false);
        Verrin::Scene::SceneContextRegistry::Clear();
        PhysicsFixture::TearDown();
        Engine::Audio::Reset();
    }

    static Engine::AudioClip* Clip(const std::string& name, float seconds) {
        return Engine::AudioClip::Create(name, static_cast<int32_t>(seconds * 1000), 1, 1000);
    }
    static void Seconds(float seconds) { Steps(static_cast<int>(seconds * StepsPerSecond + 0.5f)); }
    static void MainCamera() {
        SceneObject* camera = Node("Camera", {0, 1.6f, 3});
        // The introduction skull depends on a main camera, and this tag marks the camera as that
        // one; a test without it shows the skull neither turning nor ending.
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
    }

    // A skull object with head, particles and source under a holder, and the effect shown when it goes;
    // the component is added (inactive) by the caller.
    struct Skull {
        SceneObject* holder;
        SceneObject* object;
        SceneObject* head;
        SceneObject* particles;
        SceneObject* effect;
        Engine::AudioSource* source;
    };
    static Skull MakeSkull() {
        Skull s;
        s.holder = Node("Holder");
        // Inactive from the start, so a component added below it does not wake before Place and
        // the test have filled its fields.
        s.holder->SetActive(false);
        s.object = Node("Skull", {0, 1.5f, 0}, s.holder);
        s.head = Node("Head", {}, s.object);
        s.particles = Node("Particles", {}, s.object);
        // Created outside the holder, so the effect stays visible when the holder is switched off.
        s.effect = Node("Teleport Out");
        s.effect->SetActive(false);
        s.source = s.object->AddComponent<Engine::AudioSource>();
        s.source->SetPlayOnAwake(false);
        return s;
    }
    template <class T>
    static T* Place(const Skull& s) {
        // Both skull types use the same names for these fields, so one template can wire either of
        // them.
        auto* skull = s.object->AddComponent<T>();
        skull->_bonewick = &s.head->transform();
        skull->_holdingParticles = &s.particles->transform();
        skull->_bonewickAudioSource = s.source;
        skull->_teleportOutEffect = &s.effect->transform();
        return skull;
    }
    static std::string Playing(const Engine::AudioSource* source) {
        return source->isPlaying() && source->clip() != nullptr ? source->clip()->name() : "";
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
};

TEST_F(SceneSkullsTest, TheIntroductionSkullGreetsANewPlayerOnceThenReturningPlayersAtRandomAndLeaves) {
    MainCamera();
    // One save object serves all six launches. The first finds a new player and clears
    // isFirstTimeUser, which is why the later ones take the returning lines.
    auto startup = std::make_shared<Verrin::WildWeave::Save::StartupSaveData>();
    auto context = std::make_shared<Engine::DI::SceneContext>(nullptr);
    context->Container().Bind<Verrin::WildWeave::Save::StartupSaveData>().FromInstance(startup);
    Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), context);
    Engine::AudioClip* intro = Clip("intro", 1.0f);
    const std::vector<std::string> returning = {"back a", "back b", "back c"};

    std::vector<std::string> said;
    for (int launch = 0; launch < 6; ++launch) {
        const Skull s = MakeSkull();
        auto* lobby = Place<BonewickLobby>(s);
        lobby->_bonewickholder = &s.holder->transform();
        lobby->_audioClipIntro = intro;
        for (const std::string& name : returning) lobby->_audioClipReturningIntro.emplace_back(Clip(name, 1.0f));
        // Injected before the holder is activated, so the save data is there when the skull starts
        // and picks its line.
        context->Container().Inject(*lobby);
        s.holder->SetActive(true);
        Steps(2);
        said.push_back(Playing(s.source));
        EXPECT_FALSE(startup->isFirstTimeUser);

        // Together with the two steps before, this reaches 1.24 s, just past the 1 s line. The
        // head and particles are already hidden and the effect shown, but the holder stays on for
        // another 5 s.
        Seconds(1.2f);
        EXPECT_TRUE(lobby->hasSpoken()) << "launch " << launch;
        EXPECT_FALSE(s.head->activeSelf());
        EXPECT_FALSE(s.particles->activeSelf());
        EXPECT_TRUE(s.effect->activeSelf());
        EXPECT_TRUE(s.holder->activeSelf());
        // Reaches about 6.3 s, past the 1 s line plus the 5 s wait.
        Seconds(5.1f);
        EXPECT_FALSE(s.holder->activeSelf()) << "disabled 5 s after the line";
    }
    EXPECT_EQ(said[0], "intro");
    // The returning line is random, so any of the three is accepted and repeats are fine.
    for (std::size_t i = 1; i < said.size(); ++i)
        EXPECT_NE(std::find(returning.begin(), returning.end(), said[i]), returning.end()) << said[i];
}

TEST_F(SceneSkullsTest, WithoutAMainCameraTheIntroductionSkullNeitherTurnsNorEnds) {
    const Skull s = MakeSkull();
    auto* lobby = Place<BonewickLobby>(s);
    lobby->_bonewickholder = &s.holder->transform();
    lobby->_audioClipReturningIntro = {Clip("back", 0.5f)};
    s.holder->SetActive(true);
    const Engine::Quaternion before = s.head->transform().rotation();
    // Four times the length of the line, so a skull that could end without a camera would have
    // done so.
    Seconds(2.0f);
    EXPECT_FALSE(lobby->hasSpoken());
    EXPECT_TRUE(s.head->activeSelf());
    EXPECT_LT(Engine::Quaternion::Angle(before, s.head->transform().rotation()), 1e-3f);
}

TEST_F(SceneSkullsTest, ThePresetLineSkullEndsOnlyWhileTheGameRunsAndDisablesItself) {
    auto context = std::make_shared<Engine::DI::SceneContext>(nullptr);
    context->Container().Bind<Verrin::Scene::User::UserInfo, Verrin::Scene::User::IUserInfo>().FromInstance(user);
    Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), context);
    rig.height->transform().SetPosition({3, 0, 3});
    const Skull s = MakeSkull();
    // The line sits on the source itself; unlike the introduction skull, this one is given no
    // clips of its own.
    s.source->SetClip(Clip("preset", 0.5f));
    auto* ww = Place<BonewickWW>(s);
    ww->_lookSpeed = 5.0f;
    context->Container().Inject(*ww);
    s.holder->SetActive(true);
    Seconds(0.3f);
    EXPECT_EQ(Playing(s.source), "preset");
    // The pause has to come before Stop. The other way round, a running skull could see its source
    // silent and count the line as ended.
    Verrin::Common::VerrinTime::SetPause(true);
    s.source->Stop(); // the line runs out while paused
    Seconds(1.0f);
    EXPECT_FALSE(ww->hasSpoken()) << "a paused line does not count as ended";
    Verrin::Common::VerrinTime::SetPause(false);
    // The source has been silent all along, so once the game runs again two steps are enough for
    // the skull to notice.
    Steps(2);
    EXPECT_TRUE(ww->hasSpoken());
    EXPECT_TRUE(s.effect->activeSelf());
    Seconds(5.1f);
    // The introduction skull switches off its holder; this one switches off its own object, so the
    // holder must survive.
    EXPECT_FALSE(s.object->activeSelf());
    EXPECT_TRUE(s.holder->activeSelf()) << "only its own object";
}

TEST_F(SceneSkullsTest, ABellRequestDuringACommentIsLostAndTheNextPlaysTheFollowingClip) {
    SceneObject* bell = Node("Bell");
    auto* source = bell->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* talk = bell->AddComponent<BonewickBellTalk>();
    talk->_bonewickCommentClips = {Clip("one", 1.0f), Clip("two", 1.0f)};
    // A negative delay: no request at that step.
    const struct {
        float delay;
        float then;
        std::string playing;
        int32_t next;
    } road[] = {
        {0.5f, 0.3f, "", 0},       // still waiting out the delay
        {-1.0f, 0.3f, "one", 1},   // the first comment
        {0.0f, 0.1f, "one", 1},    // asked while it plays: lost
        {-1.0f, 0.9f, "", 1},      // nothing comes of the lost request
        {0.0f, 0.1f, "two", 0},    // the following clip; the cycle wraps
        {0.0f, 1.0f, "", 0},       // lost again
        {0.0f, 0.1f, "one", 1},
    };
    // The first clip plays from 0.5 to 1.5 s. The request at 0.6 s falls inside it and is dropped,
    // so at 1.6 s there is silence and the index is still 1. The request made then plays the
    // second clip, and the index goes from 1 past the end back to 0. It moves when a clip starts,
    // not when one is asked for.
    for (const auto& step : road) {
        if (step.delay >= 0.0f) talk->PlayBonewickAudio(step.delay);
        Seconds(step.then);
        EXPECT_EQ(Playing(source), step.playing);
        EXPECT_EQ(talk->numberOfClip(), step.next);
    }
}

TEST_F(SceneSkullsTest, TheEndingSkullIsActivatedAfterItsDelayInGameTime) {
    SceneObject* ending = Node("Ending Bonewick");
    ending->SetActive(false);
    auto* trigger = Node("Ending Trigger")->AddComponent<TriggerBonewickEnding>();
    trigger->_bonewickEnding = &ending->transform();
    trigger->SpawnBonewick();
    // The trigger keeps its default delay of 3 s, so the checks at 2.9 s and 3.1 s lie on either
    // side of it.
    Seconds(2.9f);
    EXPECT_FALSE(ending->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(ending->activeSelf());
}

} // namespace

} // namespace BonewickSceneSkullsTests
