// The intercom's lines: chosen per mural level, delayed, cancelled by its death, and shown on its meter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/IntercomAudioObject.h"
#include "game/dungeon/intercom/Intercom.h"
#include "game/dungeon/intercom/IntercomInstaller.h"
#include "game/dungeon/intercom/PlayIntercomStartEndDialog.h"
#include "game/entities/AudioClipComponents.h"
#include "game/entities/AudioEntitySpawner.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/MuralSO.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace IntercomTests {

using namespace Engine;
using namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code;
using Verrin::Audio::AudioClipAsset;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::LoadDungeonSceneEvent;
using Verrin::WildWeave::MuralSO;
using WildWeave::IntercomAudioObject;
using WildWeave::IntercomLevelAudio;
using Spawned = Verrin::Entities::Spawning::EntitySpawnedEvent;

namespace {

// Seconds of game time per step, so 20 frames make one second.
constexpr float Frame = 0.05f;

// Builds a mural whose piece i belongs to level i + 1: with 2 pieces, the pieces map to levels 1
// and 2, and the levels back to pieces 0 and 1. The caller destroys it.
MuralSO* MakeMural(int32_t id, int pieces) {
    auto* mural = new MuralSO("Mural " + std::to_string(id));
    std::vector<Vector2> offsets(static_cast<std::size_t>(pieces), Vector2(0.0f, 0.0f));
    std::vector<MuralSO::PieceToLevel> pieceToLevel;
    std::vector<int32_t> levelToPiece;
    for (int i = 0; i < pieces; ++i) {
        pieceToLevel.push_back({i + 1});
        levelToPiece.push_back(i);
    }
    mural->SetData(id, {pieces, 1}, {}, offsets, pieceToLevel, levelToPiece);
    return mural;
}

// Gives each test a freshly booted scene with an audio spawner, two 2-second lines and a record of
// the sounds spawned. A test calls MakeIntercom, steps time with Frames or Seconds, and reads the
// meter or `sounds`.
class IntercomTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These services are global, so what an earlier test left has to go before anything is set
        // up.
        Application::Reset();
        Physics::Reset();
        Audio::Reset();
        Log::SetEchoToStderr(false);
        // Time then advances by the stepped frames and not by the real clock, which makes the
        // delays repeatable.
        Time::SetClock(std::make_shared<ManualClock>());
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        SceneManager::RegisterScene("Level", [](Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Application::Boot("Level");
        // Needs the boot before it, as it takes the active scene.
        Verrin::Scene::SceneContextRegistry::Register(*SceneManager::GetActiveScene(), std::make_shared<DI::SceneContext>(nullptr));
        sourceTemplate = &ObjectTemplate::Create("Source")->root();
        // Playing is left to the spawner, not to the source waking up.
        sourceTemplate->AddComponent<AudioSource>()->SetPlayOnAwake(false);
        audioSpawner = std::make_shared<Verrin::Audio::AudioSpawner>(Verrin::Audio::AudioSpawner::References{sourceTemplate, {}, {}, {}, {}});
        SceneObject::Create("Audio")->AddComponent<WildWeave::AudioEntitySpawner>()->_audioSpawner = audioSpawner;
        startLine = Line("start", 2.0f);
        endLine = Line("end", 2.0f);
        // The filter keeps entities without a clip out of the record, so that `sounds` counts
        // spoken lines.
        EntityEvents::SubscribeTo<Spawned>(Delegate<void(Spawned&, Entity, Entity)>::FromLambda(this, [this](Spawned&, Entity target, Entity) {
            if (target.Has<WildWeave::AudioClipComponent>()) sounds.push_back(target);
        }));
    }
    void TearDown() override {
        // The listener captures this fixture and must not outlive it.
        EntityEvents::ClearListeners<Spawned>();
        // The pause is global; a test that ended early would pass it on to the next.
        Verrin::Common::VerrinTime::SetPause(false);
        for (AudioClipAsset* asset : assets) Object::DestroyImmediate(asset);
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Application::Reset();
        Audio::Reset();
        Physics::Reset();
    }

    // A loud 1 kHz tone of `seconds`.
    AudioClipAsset* Line(const char* name, float seconds) {
        const int32_t rate = Audio::outputSampleRate;
        // One channel; at a rate of 48000, for example, 2 seconds make 96000 samples.
        AudioClip* clip = AudioClip::Create(name, static_cast<int32_t>(seconds * rate), 1, rate);
        std::vector<float> data(static_cast<std::size_t>(clip->samples()));
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::sin(2.0f * 3.14159265f * 1000.0f * static_cast<float>(i) / rate);
        clip->SetData(data, 0);
        assets.push_back(AudioClipAsset::CreateInstance(clip));
        return assets.back();
    }

    // An intercom with its meter (authored 0.5 high) and its dialog, given `lines`, awake.
    void MakeIntercom(bool startTile, std::optional<IntercomLevelAudio> lines) {
        object = SceneObject::Create("Intercom");
        // Inactive while it is built: Awake, OnEnable and Start must find the meter, the range and
        // the lines already set.
        object->SetActive(false);
        object->AddComponent<Verrin::Entities::EntityBehavior>();
        meter = SceneObject::Create("Meter", &object->transform());
        meter->transform().SetLocalScale({0.2f, 0.5f, 0.1f});
        intercom = object->AddComponent<Intercom>();
        intercom->_audioLevelTransform = &meter->transform();
        // A hundred times narrower than the default 0.05, because a pure tone fills few of the 512
        // bins and its mean is small.
        intercom->_audioVolumeRange = Verrin::Common::CurvedRange(0.0f, 0.0005f);
        dialog = object->AddComponent<PlayIntercomStartEndDialog>();
        dialog->_isStartTile = startTile;
        // Takes the place of injection; without it the optional stays empty, as in a scene that
        // binds no lines.
        if (lines) dialog->SetIntercomLevelAudio(*lines);
        object->SetActive(true);
        Verrin::Entities::TryGetEntity(*object, entity);
    }
    IntercomLevelAudio Both() const { return {Handle<Verrin::Audio::AudioAsset>(startLine), Handle<Verrin::Audio::AudioAsset>(endLine)}; }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(Frame);
    }
    // Rounded, since the float quotient may land just under a whole number: 1.4 / 0.05 has to give
    // 28 frames, not 27.
    static void Seconds(float s) { Frames(static_cast<int>(std::lround(s / Frame))); }
    float MeterY() const { return meter->transform().localScale().y; }
    // Raises the event itself, with no damage dealt, which is all that both components listen for.
    void Kill() { WildWeave::EntityKilledEventExtensions::KilledEvent(entity).FromSelf().Invoke(); }
    Handle<AudioClip> ClipOf(Entity sound) const { return sound.Get<WildWeave::AudioClipComponent>().AudioClip; }

    SceneObject* sourceTemplate = nullptr;
    std::shared_ptr<Verrin::Audio::AudioSpawner> audioSpawner;
    std::vector<AudioClipAsset*> assets;
    AudioClipAsset* startLine = nullptr;
    AudioClipAsset* endLine = nullptr;
    SceneObject* object = nullptr;
    SceneObject* meter = nullptr;
    Intercom* intercom = nullptr;
    PlayIntercomStartEndDialog* dialog = nullptr;
    Entity entity;
    // In order of spawning; destroyed sounds stay in it, so its size counts every line started.
    std::vector<Entity> sounds;
};

// ---- Choosing the lines.

struct LevelCase {
    const char* name;
    int32_t muralId;
    int32_t level;
    int entry; // -1: the empty lines
};

class IntercomLevelTableTest : public IntercomTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(IntercomLevelTableTest, ALevelCountedFromOneGetsItsEntryAndAnyOtherLevelNone) {
    const LevelCase& c = GetParam();
    std::vector<IntercomLevelAudio> entries;
    // Each entry has a clip of its own, so comparing pointers tells which one was chosen.
    for (int i = 0; i < 5; ++i) entries.push_back({Handle<Verrin::Audio::AudioAsset>(Line("start", 0.1f)), {}});
    auto* lines = new IntercomAudioObject("Mural 1 Lines");
    lines->SetIntercomLevelAudios(entries);
    // ID 0 has an empty handle and ID 1 the asset, which covers a mural in range without lines.
    const std::vector<Handle<IntercomAudioObject>> objects{Handle<IntercomAudioObject>(), Handle<IntercomAudioObject>(lines)};
    const IntercomLevelAudio chosen = IntercomInstaller::ChooseLines(objects, c.muralId, c.level);
    if (c.entry < 0) {
        EXPECT_EQ(chosen.StartAudioAsset.Get(), nullptr);
        EXPECT_EQ(chosen.EndAudioAsset.Get(), nullptr);
    } else {
        EXPECT_EQ(chosen.StartAudioAsset.Get(), entries[static_cast<std::size_t>(c.entry)].StartAudioAsset.Get());
    }
    Object::DestroyImmediate(lines);
}

// Levels 1 and 5 are the ends of the 5 entries, 0 and 6 the first values outside them; the last
// three cases fail on the mural ID before the level matters.
INSTANTIATE_TEST_SUITE_P(Levels, IntercomLevelTableTest,
                         ::testing::Values(LevelCase{"First", 1, 1, 0}, LevelCase{"Last", 1, 5, 4}, LevelCase{"PastTheLast", 1, 6, -1},
                                           LevelCase{"Zero", 1, 0, -1}, LevelCase{"Negative", 1, -2, -1},
                                           LevelCase{"MuralWithoutLines", 0, 1, -1}, LevelCase{"MuralPastTheList", 7, 1, -1},
                                           LevelCase{"NegativeMural", -1, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntercomTest, TheInstallersBindTheLevelsLinesOrEmptyOnesAndKeepABindingThereIs) {
    MuralSO* mural = MakeMural(0, 5);
    auto* lines = new IntercomAudioObject("Mural 0 Lines");
    // The first entry is empty: taking level 2 as index 2, or picking the entry of level 1, would
    // not give `endLine`.
    lines->SetIntercomLevelAudios({{}, Both()});
    SceneObject* installers = SceneObject::Create("Installers");
    IntercomInstaller& installer = *installers->AddComponent<IntercomInstaller>();
    installer._intercomAudioObjects = {Handle<IntercomAudioObject>(lines)};

    auto level2 = DI::DiContainer::Create();
    level2->Bind<LoadDungeonSceneEvent>().FromInstance(LoadDungeonSceneEvent(mural, 2, Verrin::WildWeave::TeleportEffectType::None));
    level2->Install(static_cast<DI::Installer&>(installer));
    EXPECT_EQ(level2->Resolve<IntercomLevelAudio>()->EndAudioAsset.Get(), endLine);

    // No level: silent lines, and the scene is told why.
    auto none = DI::DiContainer::Create();
    // The container has no event, so TryResolve gives null and the empty lines are bound.
    none->Install(static_cast<DI::Installer&>(installer));
    EXPECT_EQ(none->Resolve<IntercomLevelAudio>()->StartAudioAsset.Get(), nullptr);

    IntercomEmptyInstaller& empty = *installers->AddComponent<IntercomEmptyInstaller>();
    auto endless = DI::DiContainer::Create();
    endless->Install(static_cast<DI::Installer&>(empty));
    EXPECT_EQ(endless->Resolve<IntercomLevelAudio>()->EndAudioAsset.Get(), nullptr);

    auto bound = DI::DiContainer::Create();
    // Bound before the install, so BindLines must leave it; replacing it would make the start line
    // null.
    bound->Bind<IntercomLevelAudio>().FromInstance(Both());
    bound->Install(static_cast<DI::Installer&>(empty));
    EXPECT_EQ(bound->Resolve<IntercomLevelAudio>()->StartAudioAsset.Get(), startLine);
    Object::DestroyImmediate(lines);
    Object::DestroyImmediate(mural);
}

// ---- Start and end lines.

TEST_F(IntercomTest, TheStartTilePlaysTheStartLineAfterTheDelayUnderTheIntercomThenDisablesItself) {
    MakeIntercom(true, Both());
    // 28 frames, 1.4 seconds, fall short of the default delay of 1.5; the next 4 reach 1.6.
    Seconds(1.4f);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(dialog->hasPendingPlay());
    Seconds(0.2f);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(ClipOf(sounds[0]).Get(), startLine->AudioClip());
    AudioSource* source = sounds[0].GetValue<Handle<AudioSource>>().Get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->transform().parent(), &object->transform());
    EXPECT_EQ(source->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(sounds[0].Get<Verrin::Entities::Components::SpawnedByComponent>().Entity, entity);
    // DelayedPlay ends by disabling the component and clearing its handle.
    EXPECT_FALSE(dialog->enabled());
    EXPECT_FALSE(dialog->hasPendingPlay());
    // Long enough for a second delay and a whole line, should anything start one.
    Seconds(5.0f);
    EXPECT_EQ(sounds.size(), 1u) << "one line per activation";
}

TEST_F(IntercomTest, AnIntercomOutsideTheStartTilePlaysOnlyTheEndLineOnPickupEvenAfterPlayingOnce) {
    MakeIntercom(false, Both());
    // Twice the delay, so a start line played by mistake would show.
    Seconds(3.0f);
    EXPECT_TRUE(sounds.empty());
    dialog->MuralPickedUpPlay();
    Seconds(1.6f);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(ClipOf(sounds[0]).Get(), endLine->AudioClip());
    EXPECT_FALSE(dialog->enabled());
    // The disabled component still plays a pick-up.
    dialog->MuralPickedUpPlay();
    // MuralPickedUpPlay does not test for being enabled, and the routine host runs the delay.
    Seconds(1.6f);
    EXPECT_EQ(sounds.size(), 2u);
}

struct SilentCase {
    const char* name;
    // Has no effect when `bound` is false, since no lines are given at all.
    bool hasEndLine;
    bool bound;
};

class IntercomSilentPickupTest : public IntercomTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(IntercomSilentPickupTest, APickupWithoutAnEndLinePlaysNothing) {
    const SilentCase& c = GetParam();
    std::optional<IntercomLevelAudio> lines;
    // The start line is there in the bound case, so playing it in place of the absent end line
    // would be noticed.
    if (c.bound) lines = IntercomLevelAudio{Handle<Verrin::Audio::AudioAsset>(startLine), c.hasEndLine ? Handle<Verrin::Audio::AudioAsset>(endLine) : Handle<Verrin::Audio::AudioAsset>()};
    MakeIntercom(false, lines);
    dialog->MuralPickedUpPlay();
    Seconds(3.0f);
    EXPECT_TRUE(sounds.empty());
    // Still enabled because no delayed play was ever started; only a finished one disables it.
    EXPECT_TRUE(dialog->enabled());
}

INSTANTIATE_TEST_SUITE_P(Lines, IntercomSilentPickupTest,
                         ::testing::Values(SilentCase{"NoEndLine", false, true}, SilentCase{"NoLinesBound", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntercomTest, KillingTheIntercomDuringTheWaitWithKilledStopWiredPlaysNothing) {
    MakeIntercom(false, Both());
    // Does the scene's part, tying the death to KilledStop, which the component does not do
    // itself.
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::EntityKilledEvent>(
        entity, Delegate<void(WildWeave::EntityKilledEvent&, Entity, Entity)>::FromLambda(
                    this, [this](WildWeave::EntityKilledEvent&, Entity, Entity) { dialog->KilledStop(); }));
    dialog->MuralPickedUpPlay();
    // A third of the delay, so the line is still waiting when the death comes.
    Seconds(0.5f);
    Kill();
    // Set by the component's own listener, apart from the cancelling by KilledStop.
    EXPECT_TRUE(dialog->isDead());
    Seconds(3.0f);
    EXPECT_TRUE(sounds.empty());
    // Dead while listening: a later pick-up plays nothing either.
    dialog->MuralPickedUpPlay();
    // The cancelled play never disabled the component, so it is the dead flag alone that holds
    // this line back.
    Seconds(3.0f);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(IntercomTest, KillingTheIntercomWhileALinePlaysStopsTheLineAtOnce) {
    MakeIntercom(true, Both());
    // The line has then been playing for about 0.1 of its 2 seconds, so it cannot have ended by
    // itself.
    Seconds(1.6f);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(intercom->audioEntity().IsValid());
    Kill();
    Frames(1);
    EXPECT_FALSE(intercom->audioEntity().IsValid());
    EXPECT_TRUE(sounds[0].IsDestroyed());
}

// ---- The meter.

TEST_F(IntercomTest, TheMeterIsFlatBeforeTheFirstLineMovesWithItAndIsFlatAfterEveryLine) {
    MakeIntercom(false, Both());
    // The authored height is kept although the bar is flat: Awake stored it before setting 0.
    EXPECT_FLOAT_EQ(intercom->audioLevelStartHeight(), 0.5f);
    EXPECT_FLOAT_EQ(MeterY(), 0.0f);
    EXPECT_FLOAT_EQ(meter->transform().localScale().x, 0.2f);
    // The second round shows that a finished line leaves the meter able to rise again.
    for (int line = 0; line < 2; ++line) {
        intercom->PlayTheSound(line == 0 ? startLine : endLine);
        // Half the clip: the smoothing has had about 20 frames to come near the full 0.5.
        Seconds(1.0f);
        EXPECT_GT(MeterY(), 0.25f) << "line " << line;
        EXPECT_LE(MeterY(), 0.5f + 1e-5f);
        EXPECT_FLOAT_EQ(meter->transform().localScale().z, 0.1f);
        // 2.2 seconds in all, past the 2-second clip, so the routine has flattened the bar.
        Seconds(1.2f);
        EXPECT_FLOAT_EQ(MeterY(), 0.0f) << "line " << line;
    }
}

TEST_F(IntercomTest, APausedLineHoldsTheMeter) {
    MakeIntercom(false, Both());
    intercom->PlayTheSound(startLine);
    Seconds(0.5f);
    const float held = MeterY();
    EXPECT_GT(held, 0.0f);
    Verrin::Common::VerrinTime::SetPause(true);
    // Longer than the clip, so a counter that ran on through the pause would have flattened the
    // bar.
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(MeterY(), held);
    Verrin::Common::VerrinTime::SetPause(false);
}

TEST_F(IntercomTest, ANewLineReplacesTheMeterRoutineAndLeavesTheEarlierSoundPlaying) {
    MakeIntercom(false, Both());
    intercom->PlayTheSound(startLine);
    // Half a second before the first line ends, so the two overlap.
    Seconds(1.5f);
    intercom->PlayTheSound(endLine);
    ASSERT_EQ(sounds.size(), 2u);
    // 1.8 seconds into the first line, which still has 0.2 to play.
    Seconds(0.3f);
    EXPECT_FALSE(sounds[0].IsDestroyed());
    // The first line's end does not flatten the meter of the second.
    Seconds(0.5f);
    // The first line ended at 2.0 seconds and this is 2.3, while the second is only 0.8 in.
    EXPECT_GT(MeterY(), 0.0f);
    // Brings the second line to 2.3 seconds, past its end.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(MeterY(), 0.0f);
}

} // namespace
} // namespace IntercomTests
