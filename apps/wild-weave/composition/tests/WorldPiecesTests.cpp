// The world's own sound, timed events, the mural and the level selector as the scene files place them,
// in the game the runner composes, on both platforms: the mix follows the player from zone to zone,
// the reverb around the head reaches the master mixer, the random players and the timed events play
// and spawn on their own, and the courtyard's mural and dungeon chooser show the record's progress.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/AudioStartup.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/DateTime.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/ambience/AmbianceAudioSources.h"
#include "game/ambience/AmbianceZone.h"
#include "game/ambience/AmbianceZoneManager.h"
#include "game/ambience/ReverbZone.h"
#include "game/ambience/ReverbZoneManager.h"
#include "game/flow/events/LoadDungeonLevelSelector.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/places/LevelSelector.h"
#include "game/mural/MuralFrame.h"
#include "game/mural/TextLabel.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralPiece.h"
#include "game/timed-events/AudioTimedEventScheduler.h"
#include "game/timed-events/PrefabTimedEventScheduler.h"
#include "game/timed-events/SummonTowerVisitorOption.h"
#include "game/user/UserSpawnPointSetEvent.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/voice/LabelsComponent.h"

namespace WorldPiecesTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::WildWeave;

// Runs the composed game frame by frame and checks it from outside: each test boots for its
// platform parameter, moves the player, objects or clock, plays some frames and then reads the
// mixer, the scene's objects and the save record. Boot must come first, since it subscribes the
// placement counter that TravelToCourtyard waits on. Changing scene replaces the active scene, so
// tests look up courtyard objects after the journey. The helpers hold fatal checks of their own,
// and such a failure leaves only the helper, while the test that called it runs on.
class WorldPiecesTest : public GameTest::GameBoot, public ::testing::WithParamInterface<bool> {
protected:
    // A function-local static, so the count lives as long as the test process and is not reset
    // between tests. Callers therefore compare it with a value read earlier and never with a fixed
    // number.
    static int& PlacementCount() {
        static int count = 0;
        return count;
    }
    // Only counts; the event and both entities are ignored. It has to be static because the
    // delegate is made from a plain function pointer.
    static void OnPlaced(User::UserSpawnPointSetEvent&, Entity, Entity) { ++PlacementCount(); }

    // Hides the base class's Boot and passes it the platform parameter. The subscription follows
    // the boot, so a placement made during the boot itself is not counted.
    void Boot() {
        GameBoot::Boot(GetParam());
        EntityEvents::SubscribeTo<User::UserSpawnPointSetEvent>(
            Engine::Delegate<void(User::UserSpawnPointSetEvent&, Entity, Entity)>::From(&OnPlaced));
    }
    // Adding a half before the cast rounds to the nearest whole frame. Without it a quotient of
    // 71.9999, from float error in the division, would play 71 frames instead of 72.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / FrameDelta + 0.5f)); }

    // Into the courtyard, played until a spawn point has placed the player there.
    static void TravelToCourtyard() {
        // Both marks are taken before the load is asked for, because the player may be placed in
        // the very frame in which the new scene becomes active. Read later, the count could
        // already include that placement and the second wait would run out.
        const int placedBefore = PlacementCount();
        const Engine::Scene* before = Engine::SceneManager::GetActiveScene();
        EntityEvents::Invoke(LoadCourtyardSceneEvent{});
        int frames = 0;
        // The frame counter is shared by both waits. The scene may take up to 400 frames and the
        // whole journey 450, so a load that ends at frame 400 still leaves 50 for the placement,
        // and one that ends at frame 30 leaves 420.
        for (; frames < 400 && Engine::SceneManager::GetActiveScene() == before; ++frames) Frame();
        ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::CourtyardSceneName);
        for (; frames < 450 && PlacementCount() == placedBefore; ++frames) Frame();
        // Exactly one more: this fails when no spawn point placed the player within the budget,
        // and also when two placements arrived by then.
        ASSERT_EQ(PlacementCount(), placedBefore + 1);
    }

    static Engine::AudioMixer& Mixer() {
        auto* master = Verrin::Common::AssetRegistry::Find<Engine::AudioMixerGroup>(WildWeave::MasterMixerGroupKey);
        EXPECT_NE(master, nullptr);
        return *master->audioMixer();
    }
    static Engine::AudioMixerSnapshot* Snapshot(std::string_view key) {
        return Verrin::Common::AssetRegistry::Find<Engine::AudioMixerSnapshot>(key);
    }
    // The snapshot the mixer was last asked to move to.
    static Engine::AudioMixerSnapshot* Heading() {
        // A transition that blends several snapshots, or none, gives null, so a comparison with a
        // named snapshot passes only when the mixer was sent to that one alone. This tells the
        // target and not how far the move has come, which is why tests can check it without
        // waiting for the fade.
        const Engine::AudioMixerTransition& transition = Mixer().lastTransition();
        return transition.snapshots.size() == 1 ? transition.snapshots.front() : nullptr;
    }
    static float Exposed(const char* name) {
        float value = 0.0f;
        // The lookup itself is checked because a missing parameter would leave the value at 0,
        // which is also a valid wetness reading in decibels.
        EXPECT_TRUE(Mixer().GetFloat(name, value)) << name;
        return value;
    }

    static Engine::Vector3 Head() {
        return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform().position();
    }
    // Moves the whole player (rig, head and camera with it) so that the head stands above `at`.
    static void MovePlayerTo(Engine::Vector3 at) {
        Engine::SceneObject* player = Engine::SceneObject::Find("Player");
        ASSERT_NE(player, nullptr);
        // The head may stand off the player's root, so the root is moved by the head's distance to
        // the target. With the root at x = 1, the head at x = 1.2 and a target of x = 7, the shift
        // is 5.8: the root lands at 6.8 and the head at 7. The height in `at` is ignored and the
        // player keeps its own.
        const Engine::Vector3 head = Head();
        Engine::Transform& t = player->transform();
        t.SetPosition(t.position() + Engine::Vector3(at.x - head.x, 0.0f, at.z - head.z));
        // The frames let the scene's scripts respond to the new place before the caller reads the
        // mix. The checks that follow catch a head that did not come along or was moved again
        // meanwhile.
        Frames(2);
        ASSERT_NEAR(Head().x, at.x, 1e-3f);
        ASSERT_NEAR(Head().z, at.z, 1e-3f);
    }

    // Whether a scene source plays a clip whose name starts with `prefix`.
    static bool Playing(const std::string& prefix) {
        // Looks at this instant only and plays no frame. The search is anchored at position 0, so
        // a clip that merely contains the prefix further on does not count.
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name().rfind(prefix, 0) == 0) return true;
        return false;
    }
    // Plays up to `seconds` and says whether such a clip played in any frame.
    static bool PlaysWithin(float seconds, const std::string& prefix) {
        // Each check follows a frame, so at least one frame passes before a true answer. It
        // returns at the first match, leaving the game at that moment and not at the end of the
        // span.
        for (int i = 0; i < static_cast<int>(seconds / FrameDelta); ++i) {
            Frame();
            if (Playing(prefix)) return true;
        }
        return false;
    }

    // The entities' objects whose name starts with `prefix` (an instance is named after its template).
    static std::vector<Engine::SceneObject*> Named(const std::string& prefix) {
        std::vector<Engine::SceneObject*> found;
        // Goes through the entity behaviours, so an object without one is not found even if its
        // name fits. Matching the start of the name also accepts an instance whose name carries a
        // suffix.
        for (auto* entity : Engine::SceneManager::FindObjectsOfType<Verrin::Entities::EntityBehavior>())
            if (entity->sceneObject().name().rfind(prefix, 0) == 0) found.push_back(&entity->sceneObject());
        return found;
    }
};

} // namespace

// What both scenes place, enabled and with the data they name, ten seconds into the game (the
// template events in the courtyard only).
void ExpectPlaceSoundAndTimedEvents(bool templateEvents) {
    using Engine::SceneManager;
    // Needs at least one component and then wants every one of them enabled, so one disabled zone
    // among several fails too. The fatal check leaves only this lambda, and the remaining kinds
    // are still examined.
    const auto enabledOne = [](auto components, const char* what) {
        ASSERT_FALSE(components.empty()) << what;
        for (auto* component : components) EXPECT_TRUE(component->isActiveAndEnabled()) << what;
    };
    enabledOne(SceneManager::FindObjectsOfType<WildWeave::AmbianceZoneManager>(), "the ambience zone manager");
    enabledOne(SceneManager::FindObjectsOfType<WildWeave::AmbianceZone>(), "an ambience zone");
    enabledOne(SceneManager::FindObjectsOfType<WildWeave::ReverbZoneManager>(), "the reverb zone manager");
    enabledOne(SceneManager::FindObjectsOfType<WildWeave::ReverbZone>(), "a reverb zone");
    enabledOne(SceneManager::FindObjectsOfType<WildWeave::AmbianceAudioSources>(), "an ambience source");
    EXPECT_FALSE(WildWeave::AmbianceAudioSources::ListOfAudioSources().empty());
    const auto prefabs = SceneManager::FindObjectsOfType<WildWeave::PrefabTimedEventScheduler>();
    // Only the courtyard has to hold such a scheduler. In the tower none is demanded, but one that
    // is found there still has its events checked by the loop below.
    if (templateEvents) enabledOne(prefabs, "the template events' scheduler");
    for (auto* scheduler : prefabs) {
        EXPECT_FALSE(scheduler->TimedEvents().empty());
        for (const auto& timedEvent : scheduler->TimedEvents()) {
            // Fatal, because the next line reads through the same pointer.
            ASSERT_NE(timedEvent.Get(), nullptr) << "a timed event from the data";
            EXPECT_NE(timedEvent.Get()->Prefab().GameObject(), nullptr) << timedEvent.Get()->name() << " spawns a template";
        }
    }
    const auto sounds = SceneManager::FindObjectsOfType<WildWeave::AudioTimedEventScheduler>();
    enabledOne(sounds, "the timed sounds' scheduler");
    for (auto* scheduler : sounds)
        for (const auto& timedEvent : scheduler->TimedEvents()) EXPECT_NE(timedEvent.AudioAsset(), nullptr);
}

TEST_P(WorldPiecesTest, TenSecondsInBothScenesHoldTheirPlaceSoundAndTimedEventsFromTheData) {
    Boot();
    Seconds(10.0f);
    ExpectPlaceSoundAndTimedEvents(false);
    TravelToCourtyard();
    Seconds(10.0f);
    ExpectPlaceSoundAndTimedEvents(true);
    // Exact counts, unlike the checks above: a second mural, selector or summoning option in the
    // courtyard would fail here.
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<WildWeave::SummonTowerVisitorOption>().size(), 1u);
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<MuralFrame>().size(), 1u);
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<LevelSelector>().size(), 1u);
}

TEST_P(WorldPiecesTest, TheTowersMixFollowsThePlayerFromTheHallIntoTheOpenAndBack) {
    Boot();
    Engine::AudioMixerSnapshot* tower = Snapshot(WildWeave::TowerSnapshotKey);
    Engine::AudioMixerSnapshot* openAir = Snapshot(WildWeave::OpenAirSnapshotKey);
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(openAir, nullptr);
    MovePlayerTo({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Heading(), tower) << "the hall's zone holds the player";
    // The hall's reverb at full weight around the head: its settings as they are, fully wet.
    EXPECT_NEAR(Exposed("ReverbDecayTime"), 2.8f, 1e-4f);
    EXPECT_NEAR(Exposed("ReverbRoom"), -600.0f, 1e-3f);
    // Full weight is a factor of 1, and 20 * log10(1) is 0 dB, so zero here means fully wet and
    // not dry.
    EXPECT_NEAR(Exposed("ReverbWetness"), 0.0f, 1e-4f);

    // Seven metres out from the hall's centre, 2 m inside the reverb's 4..9 m ramp: weight 0.4.
    MovePlayerTo({7.0f, 0.0f, 0.0f});
    // The weight is (9 - 7) / (9 - 4) = 0.4, which as a level is 20 * log10(0.4), about -7.96 dB.
    EXPECT_NEAR(Exposed("ReverbWetness"), 20.0f * std::log10(0.4f), 0.05f);
    EXPECT_NEAR(Exposed("ReverbDecayTime"), 2.8f, 1e-4f) << "one zone's blend is its own settings";
    EXPECT_EQ(Heading(), openAir) << "a metre beyond the hall's wall the fallback applies";

    MovePlayerTo({15.0f, 0.0f, 0.0f});
    EXPECT_EQ(Heading(), openAir);
    // The wetness fades over time, so the test waits before reading it. The end value is a floor
    // of -80 dB, since the logarithm of a zero weight would have no finite value.
    Seconds(1.2f);
    EXPECT_NEAR(Exposed("ReverbWetness"), -80.0f, 1e-3f) << "out of every reverb zone the wetness fades out";

    MovePlayerTo({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(Heading(), tower) << "coming back into the hall applies its snapshot again";

    // On the stairs the hall's hum steps back, and comes back when the player leaves them.
    Engine::AudioSource* hum = Engine::SceneObject::Find("Tower Hum")->GetComponent<Engine::AudioSource>();
    EXPECT_NEAR(hum->volume(), 0.4f, 1e-4f);
    MovePlayerTo({-5.0f, 0.0f, 5.0f});
    // The volume glides to its new value, hence the second of play and the wider tolerance of 0.02
    // compared with the resting value read before.
    Seconds(1.0f);
    EXPECT_NEAR(hum->volume(), 0.15f, 0.02f);
    MovePlayerTo({1.0f, 0.0f, 1.0f});
    Seconds(1.0f);
    EXPECT_NEAR(hum->volume(), 0.4f, 0.02f);
}

TEST_P(WorldPiecesTest, TheTowerCreaksTheCourtyardsBirdsSingAndItsCartRumblesOnTheirOwn) {
    Boot();
    EXPECT_TRUE(PlaysWithin(12.5f, "Tower Creak")) << "a creak comes within the player's longest interval";
    EXPECT_TRUE(Playing("Tower Hum")) << "the hall's ambience loops";

    TravelToCourtyard();
    EXPECT_EQ(Heading(), Snapshot(WildWeave::CourtyardSnapshotKey));
    EXPECT_TRUE(Playing("Courtyard Wind"));
    EXPECT_FALSE(Playing("Tower Hum")) << "the tower's sounds stay in the tower";
    EXPECT_TRUE(PlaysWithin(10.5f, "Bird Call")) << "the birds sing within 10 s of a player in earshot";

    // The hand cart rumbles while it rolls.
    Engine::SceneObject* cart = Engine::SceneObject::Find("Hand Cart");
    ASSERT_NE(cart, nullptr);
    // Has to be checked before the push, otherwise the rumble found afterwards could have been
    // playing all along.
    EXPECT_FALSE(Playing("Cart Rumble")) << "a cart at rest is silent";
    cart->GetComponent<Engine::RigidBody>()->SetVelocity({3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(PlaysWithin(0.1f, "Cart Rumble"));
}

TEST_P(WorldPiecesTest, TheTowerVisitorArrivesAtItsMomentOfTheRealClock) {
    Boot();
    // The cast to a reference throws if the game runs on another kind of clock, so the test fails
    // at once instead of waiting on real time.
    auto& clock = dynamic_cast<Engine::ManualClock&>(Engine::Time::clock());
    constexpr int64_t Visit = 1'704'078'900; // 2024-01-01 03:15:00 UTC: every 3 h, 15 min past
    // Set before the journey so that the courtyard starts with this time. The journey uses up part
    // of the 40 seconds and must end before the visit, or the empty check after it would fail.
    clock.SetUtcUnixSeconds(Visit - 40);
    TravelToCourtyard();
    EXPECT_TRUE(Named("Tower Visitor").empty());
    while (Engine::DateTime::UtcNow().ToUnixSeconds() < Visit) {
        Frame();
        // Checked after each frame, so even the frame that brings the clock up to the visit must
        // still be without a visitor.
        ASSERT_TRUE(Named("Tower Visitor").empty()) << "not before its moment";
    }
    // The schedule reads the clock in whole seconds, so the moment may come up to a second late.
    while (Engine::DateTime::UtcNow().ToUnixSeconds() < Visit + 1 && Named("Tower Visitor").empty()) Frame();
    const std::vector<Engine::SceneObject*> visitors = Named("Tower Visitor");
    ASSERT_EQ(visitors.size(), 1u) << "the visitor arrives at 03:15 UTC";
    const Engine::Vector3 at = visitors.front()->transform().position();
    EXPECT_NEAR(at.x, 6.0f, 1e-4f);
    EXPECT_NEAR(at.z, 12.0f, 1e-4f);
    // Half past is 900 seconds after the visit, and the clock has gone only about one second
    // beyond it.
    EXPECT_TRUE(Named("Blinking Eyes Tree").empty()) << "the tree's moment is half past";
}

TEST_P(WorldPiecesTest, ALanternThenABallBroughtToTheSummoningSpotCallTheVisitorAtOnce) {
    Boot();
    TravelToCourtyard();
    // A labelled thing with an entity, held away from the spot until it is brought in.
    const auto thing = [](const char* name, const char* label) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->transform().SetPosition({0.0f, 1.0f, 3.0f});
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        // Kinematic, so gravity does not pull the thing down and it stays where the test puts it,
        // both while waiting and at the spot.
        o->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        Verrin::Voice::LabelsComponent labels;
        labels.Labels.emplace_back(label, 1.0f);
        o->AddComponent<Verrin::Entities::EntityBehavior>()->Entity().Add(labels);
        return o;
    };
    Engine::SceneObject* lantern = thing("Lantern", "lantern");
    Engine::SceneObject* ball = thing("Ball", "ball");
    const Engine::Vector3 spot{6.0f, 0.5f, 10.0f};
    Frames(2);

    // The wrong order first: the ball comes and goes alone, about 9 m between its waiting place
    // and the spot. If its visit were remembered, the lantern alone would complete the pair and
    // the check after it would fail.
    ball->transform().SetPosition(spot);
    Frames(3);
    ball->transform().SetPosition({0.0f, 1.0f, 3.0f});
    Frames(3);
    EXPECT_TRUE(Named("Tower Visitor").empty()) << "the ball is not the first thing asked for";
    lantern->transform().SetPosition(spot);
    Frames(3);
    EXPECT_TRUE(Named("Tower Visitor").empty());
    // The lantern is still lying at the spot when the ball joins it, so this covers the ball
    // arriving second and not the lantern being taken away in between.
    ball->transform().SetPosition(spot);
    Frames(3);
    EXPECT_EQ(Named("Tower Visitor").size(), 1u) << "the lantern, then the ball";
}

TEST_P(WorldPiecesTest, TheMuralAndTheDungeonChooserShowTheLevelsCompleted) {
    Boot();
    const auto towers = Scene().Resolve<LevelProgressionSaveData>();
    // Recorded while still in the tower, so the courtyard finds it when it loads. The 2 shows up
    // below as two pieces on the frame, a next piece labelled 3 and 2 as the last level seen.
    towers->SetLevelComplete(1, 2);
    TravelToCourtyard();
    const auto progression = Scene().Resolve<LevelProgressionSaveData>();
    EXPECT_EQ(progression, towers) << "one record for the game, whichever scene asks";

    MuralFrame* frame = Engine::SceneManager::FindObjectsOfType<MuralFrame>().front();
    const std::vector<MuralPiece*> pieces = Engine::SceneManager::FindObjectsOfType<MuralPiece>();
    ASSERT_EQ(pieces.size(), 2u) << "one piece on the frame for each level completed";
    for (MuralPiece* piece : pieces) EXPECT_EQ(piece->transform().parent(), &frame->transform());
    Engine::SceneObject* next = Engine::SceneObject::Find("Next Piece");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(next->GetComponentInChildren<TextLabel>(true)->text(), "3") << "the next piece to earn is level 3's";
    // Fatal, because at() throws for a key that is not there.
    ASSERT_TRUE(progression->Murals().contains(1));
    EXPECT_EQ(progression->Murals().at(1).LastLevelSeenInCourtyard, 2);

    LevelSelector* selector = Engine::SceneManager::FindObjectsOfType<LevelSelector>().front();
    LoadDungeonLevelSelector* loader = Engine::SceneManager::FindObjectsOfType<LoadDungeonLevelSelector>().front();
    TextLabel* display = Engine::SceneObject::Find("Level Display")->GetComponent<TextLabel>();
    EXPECT_EQ(selector->LevelNumber(), 3) << "the chooser offers the first level not completed";
    EXPECT_EQ(loader->Level(), 3);
    EXPECT_EQ(display->text(), "3");

    // With two levels completed the highest open one is 3, where the chooser already stands, so
    // one step up goes round to 1. The frame played next comes before the loader and the display
    // are read.
    selector->NumberUpOrDown(+1);
    Frame();
    EXPECT_EQ(loader->Level(), 1) << "above the highest open level it wraps to 1";
    EXPECT_EQ(display->text(), "1");
    selector->ExitTrigger();

    selector->InfinityModeButtonPress();
    EXPECT_TRUE(loader->RandomLevelMode());
    EXPECT_EQ(display->text(), LevelSelector::InfinityText);
}

// The parameter reaches the game's boot through GetParam, so every test runs once for each
// platform. The names returned here become part of the test names and must be distinct and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Platforms, WorldPiecesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Headset" : "FlatScreen"; });

} // namespace WorldPiecesTests
