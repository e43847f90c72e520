// The courtyard's skull through the game's own composition: made once the player is placed, at the
// point that fits how the player came (thrown in at the window from the train stop), replaced some
// seconds after it is destroyed, and brought back to the player's area once it was used and then left
// away from the player for a minute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/concepts/events/EntityPokedEvent.h"
#include "game/concepts/events/WasRespawnedEvent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/skull/courtyard/BonewickCourtyardEvents.h"
#include "game/skull/Skull.h"
#include "game/skull/courtyard/BonewickCourtyardSpawner.h"
#include "game/skull/reactions/BonewickPokeReaction.h"
#include "game/user/UserSpawnPointSetEvent.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/speech/VoiceUserComponents.h"

namespace SkullCourtyardSpawnBootTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::BonewickCourtyardSpawnEvent;
using WildWeave::CourtyardSpawns;

// What the skull's entity heard, in order.
struct Heard {
    // The kind of event: "spawn", "falling", "request" or "respawned". The last two fields carry
    // meaning only for some kinds: initial is filled for "spawn" and "falling", spawn for "spawn"
    // alone, and elsewhere both keep their defaults.
    std::string what;
    Entity skull;
    bool initial = false;
    CourtyardSpawns spawn = CourtyardSpawns::CourtyardCenter;
};

// The listeners below are plain functions without a fixture to write to, so the record lives in a
// function-local static. It outlasts a single test, which is why Boot clears it.
std::vector<Heard>& Log() {
    static std::vector<Heard> log;
    return log;
}
// Counts placements over the whole run of the program and is not reset, so a reader must compare
// it with a value taken earlier, as Travel does.
int& Placements() {
    static int count = 0;
    return count;
}

// Plain functions rather than capturing lambdas, so that TearDown can build the same delegate
// again from the function's address and unsubscribe it.
void OnSpawn(BonewickCourtyardSpawnEvent& e, Entity target, Entity) { Log().push_back({"spawn", target, e.InitialSpawnAfterSceneLoad, e.CourtyardSpawn}); }
void OnFalling(WildWeave::SkullFallingCourtyardWindowEvent& e, Entity target, Entity) { Log().push_back({"falling", target, e.InitialSpawnAfterSceneLoad}); }
void OnRequest(WildWeave::BonewickWantToRespawnEvent&, Entity target, Entity) { Log().push_back({"request", target}); }
void OnRespawned(WildWeave::WasRespawnedEvent&, Entity target, Entity) { Log().push_back({"respawned", target}); }
void OnPlaced(Verrin::WildWeave::User::UserSpawnPointSetEvent&, Entity, Entity) { ++Placements(); }

class SkullCourtyardSpawnBootTest : public GameTest::GameBoot, public ::testing::WithParamInterface<bool> {
protected:
    // Only for TEST_P tests: GetParam fails in a test without a parameter, so the TEST_F tests
    // below call the overload that takes the flag.
    void Boot() { Boot(GetParam()); }
    void Boot(bool headset) {
        // The listeners are added after the base has booted, so whatever the boot itself raises is
        // not logged and each test starts from an empty record.
        Log().clear();
        GameBoot::Boot(headset);
        EntityEvents::SubscribeTo<BonewickCourtyardSpawnEvent>(
            Engine::Delegate<void(BonewickCourtyardSpawnEvent&, Entity, Entity)>::From(&OnSpawn));
        EntityEvents::SubscribeTo<WildWeave::SkullFallingCourtyardWindowEvent>(
            Engine::Delegate<void(WildWeave::SkullFallingCourtyardWindowEvent&, Entity, Entity)>::From(&OnFalling));
        // Before the spawner takes it.
        EntityEvents::SubscribeToBefore<WildWeave::BonewickWantToRespawnEvent>(
            Engine::Delegate<void(WildWeave::BonewickWantToRespawnEvent&, Entity, Entity)>::From(&OnRequest));
        EntityEvents::SubscribeTo<WildWeave::WasRespawnedEvent>(
            Engine::Delegate<void(WildWeave::WasRespawnedEvent&, Entity, Entity)>::From(&OnRespawned));
        EntityEvents::SubscribeTo<Verrin::WildWeave::User::UserSpawnPointSetEvent>(
            Engine::Delegate<void(Verrin::WildWeave::User::UserSpawnPointSetEvent&, Entity, Entity)>::From(&OnPlaced));
    }
    // Mirrors Boot: every subscription is undone in the form it was made, the request listener
    // through the Before variant. It happens ahead of the base teardown, so events raised while
    // the game shuts down no longer reach the log.
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<BonewickCourtyardSpawnEvent>(
            Engine::Delegate<void(BonewickCourtyardSpawnEvent&, Entity, Entity)>::From(&OnSpawn));
        EntityEvents::UnsubscribeFrom<WildWeave::SkullFallingCourtyardWindowEvent>(
            Engine::Delegate<void(WildWeave::SkullFallingCourtyardWindowEvent&, Entity, Entity)>::From(&OnFalling));
        EntityEvents::UnsubscribeFromBefore<WildWeave::BonewickWantToRespawnEvent>(
            Engine::Delegate<void(WildWeave::BonewickWantToRespawnEvent&, Entity, Entity)>::From(&OnRequest));
        EntityEvents::UnsubscribeFrom<WildWeave::WasRespawnedEvent>(
            Engine::Delegate<void(WildWeave::WasRespawnedEvent&, Entity, Entity)>::From(&OnRespawned));
        EntityEvents::UnsubscribeFrom<Verrin::WildWeave::User::UserSpawnPointSetEvent>(
            Engine::Delegate<void(Verrin::WildWeave::User::UserSpawnPointSetEvent&, Entity, Entity)>::From(&OnPlaced));
        GameBoot::TearDown();
    }
    // Raises the scene event and plays until the courtyard has loaded and the player has been placed.
    template <class TEvent>
    static void Travel(TEvent sceneEvent) {
        // Read before the event is raised, so that a placement made at any moment after it counts.
        const int placedBefore = Placements();
        // The scene is compared by pointer because a trip may start in the courtyard itself, as
        // the second and third cases of the first test do; the name alone would then match before
        // anything had loaded.
        const Engine::Scene* before = Engine::SceneManager::GetActiveScene();
        EntityEvents::Invoke(sceneEvent);
        // One counter serves both loops, so the limits add up to 450 frames in total: a scene that
        // is active after 100 frames leaves 350 for the placement, one that needs all 400 leaves
        // 50.
        int frames = 0;
        for (; frames < 400 && Engine::SceneManager::GetActiveScene() == before; ++frames) Frame();
        ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::CourtyardSceneName);
        for (; frames < 450 && Placements() == placedBefore; ++frames) Frame();
        // The loop stops at the first frame in which the count changed, so this fails both when
        // nobody placed the player and when two spawn points did so in the same frame.
        ASSERT_EQ(Placements(), placedBefore + 1) << "one spawn point placed the player";
        Frames(1);
    }
    // Null when there is no spawner and also when there are several, so a test that asserts
    // non-null checks for exactly one.
    static WildWeave::BonewickCourtyardSpawner* Spawner() {
        const auto spawners = Engine::SceneManager::FindObjectsOfType<WildWeave::BonewickCourtyardSpawner>();
        return spawners.size() == 1 ? spawners[0] : nullptr;
    }
    // Hands over the record and leaves the log empty, so that a following Until on a non-empty log
    // waits for something new instead of stopping at an old entry.
    static std::vector<Heard> Take() {
        std::vector<Heard> out;
        out.swap(Log());
        return out;
    }
    // The name must belong to an object of the loaded scene, since the result of Find is used at
    // once.
    static Vector3 PointOf(const char* name) { return Engine::SceneObject::Find(name)->transform().position(); }
    static Engine::Transform* SkullTransform(Entity skull) { return Verrin::Entities::Components::GetTransform(skull); }
    // Leaves out the height, so a skull that has dropped from its spawn point to whatever lies
    // below still counts as being at the point.
    static float PlanarDistance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, 0.0f, a.z - b.z).magnitude(); }
    static int SpawnEffects() {
        int count = 0;
        // rfind with position 0 tests for a prefix, so a name that continues after "Skull Spawn
        // Effect" is counted too.
        for (Engine::ParticleSystem* p : Engine::SceneManager::FindObjectsOfType<Engine::ParticleSystem>())
            if (p->sceneObject().name().rfind("Skull Spawn Effect", 0) == 0) ++count;
        return count;
    }
    static int Skulls() {
        int count = 0;
        const Engine::SceneObject* spawner = Engine::SceneObject::Find("Bonewick Courtyard Spawner");
        // Minus one keeps a missing spawner apart from a spawner without a skull, which gives 0.
        if (spawner == nullptr) return -1;
        // Looks at direct children only and goes by the start of their names, so it relies on the
        // skulls being parented to the spawner.
        for (std::size_t i = 0; i < spawner->transform().childCount(); ++i)
            if (spawner->transform().GetChild(i).sceneObject().name().rfind("Bonewick", 0) == 0) ++count;
        return count;
    }
    static void StandAt(Vector3 at) {
        Scene().Resolve<Verrin::Locomotion::ILocomotionManager>()->SetPosition(at, Engine::Quaternion::identity());
        Frames(2);
    }
    // The player picks the skull up and lets go.
    static void Use(Entity skull) {
        // The component alone stands for the grab; no hand is moved. It stays for two frames so
        // that code which looks once a frame can see it before it goes.
        skull.Add(WildWeave::IsBeingInteractedWithComponent{});
        Frames(2);
        skull.Remove<WildWeave::IsBeingInteractedWithComponent>();
        Frames(1);
    }
};

} // namespace

// The way in chooses the point of the first skull; it plays no spawn effect, and a skull of the scene
// left is not replaced.
TEST_P(SkullCourtyardSpawnBootTest, TheFirstSkullIsMadeWhereTheWayInSays) {
    Boot();
    struct Case {
        const char* name;
        // A lambda without captures converts to a plain function pointer, which lets each row call
        // Travel with its own event type.
        void (*travel)();
        CourtyardSpawns spawn;
        const char* point;
    };
    const std::vector<Case> cases = {
        {"no area event: the player's area (beside the control panel)",
         [] { Travel(Verrin::WildWeave::LoadCourtyardSceneEvent{}); }, CourtyardSpawns::CourtyardCenter, "Control Panel Spawn"},
        {"at the mural: the portal circle", [] { Travel(Verrin::WildWeave::LoadCourtyardMuralSceneEvent{}); },
         CourtyardSpawns::PortalCircle, "Portal Circle Spawn"},
        {"a courtyard zone: the control panel", [] { Travel(Verrin::WildWeave::LoadCourtyardZoneSceneEvent{}); },
         CourtyardSpawns::CourtyardCenter, "Control Panel Spawn"},
    };
    // All cases run within one boot, so from the second on the courtyard is left for a new
    // courtyard while a skull is still in the old one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.travel();
        // A failed ASSERT inside Travel returns only from Travel, so the test must look for it
        // here before it reads the log.
        if (HasFatalFailure()) return;
        const std::vector<Heard> heard = Take();
        // Exactly one entry also shows that the skull which went with the previous scene brought
        // about no further spawn.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].what, "spawn");
        EXPECT_TRUE(heard[0].initial);
        EXPECT_EQ(heard[0].spawn, c.spawn);
        ASSERT_NE(Spawner(), nullptr);
        EXPECT_EQ(heard[0].skull, Spawner()->bonewickEntity());
        // Time for the skull to settle, so that the distance is measured where it came to rest and
        // not at the moment it was made.
        Frames(25);
        const Engine::Transform* skull = SkullTransform(heard[0].skull);
        ASSERT_NE(skull, nullptr);
        EXPECT_LT(PlanarDistance(skull->position(), PointOf(c.point)), 0.05f);
        EXPECT_EQ(Skulls(), 1);
        EXPECT_EQ(SpawnEffects(), 0) << "the first spawn shows no effect";
    }
}

// From the train stop the skull waits hidden at the window for 3 s and is thrown in; destroyed in the
// air, it is replaced 10 to 13 s later at the player's area, with the spawn effect and a spawn event.
TEST_P(SkullCourtyardSpawnBootTest, FromTheTrainStopTheSkullIsThrownInAndADestroyedOneIsReplaced) {
    Boot();
    Travel(Verrin::WildWeave::LoadTrainStopSceneEvent{});
    ASSERT_NE(Spawner(), nullptr);
    // Taken from the spawner because no event has named the skull yet; the log gets its first
    // entry only when the skull is thrown.
    const Entity thrown = Spawner()->bonewickEntity();
    ASSERT_FALSE(thrown.IsNull());
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(thrown);
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->activeSelf()) << "hidden at the window";
    EXPECT_LT(Vector3::Distance(object->transform().position(), PointOf("Window Spawn")), 1e-3f);

    // The 5 s limit lies above the expected 3 s, so a skull that shows too late appears as a wrong
    // time.
    const float hidden = Until([&] { return object->activeSelf(); }, 5.0f);
    EXPECT_NEAR(hidden, 3.0f, 0.1f);
    Frames(1);
    // Nothing was taken since the boot, so this record covers the whole wait at the window; a
    // single entry shows that no spawn event came during it either.
    std::vector<Heard> heard = Take();
    ASSERT_EQ(heard.size(), 1u) << "no spawn event for the window skull";
    EXPECT_EQ(heard[0].what, "falling");
    EXPECT_TRUE(heard[0].initial);
    EXPECT_EQ(heard[0].skull, thrown);
    Verrin::Common::PhysicsBody body;
    ASSERT_TRUE(Verrin::Entities::Components::TryGetPhysicsBody(thrown, body));
    EXPECT_GT(body.velocity().magnitude(), 2.0f) << "thrown out";
    // Leaving this layer out of its collisions is what lets the thrown skull through the window.
    // The replacement, which is made inside, is checked further down for not having it.
    EXPECT_TRUE(body.excludeLayers().Contains(WildWeave::BonewickCourtyardSpawner::WindowCollisionLayer));
    EXPECT_EQ(SpawnEffects(), 0);

    Frames(10);
    thrown.Destroy();
    // The log was emptied above, so the first entry ends the wait. The bounds give the 10 to 13 s
    // a slack of 0.1 s on either side.
    const float replaced = Until([] { return !Log().empty(); }, 15.0f);
    EXPECT_GT(replaced, 9.9f);
    EXPECT_LT(replaced, 13.1f);
    heard = Take();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].what, "spawn");
    EXPECT_FALSE(heard[0].initial);
    EXPECT_EQ(heard[0].spawn, CourtyardSpawns::CourtyardCenter) << "the player stands beside the control panel";
    EXPECT_NE(heard[0].skull, thrown);
    EXPECT_EQ(heard[0].skull, Spawner()->bonewickEntity());
    EXPECT_EQ(SpawnEffects(), 1) << "a later spawn shows the effect";
    EXPECT_EQ(Skulls(), 1);
    Frames(25);
    EXPECT_LT(PlanarDistance(SkullTransform(heard[0].skull)->position(), PointOf("Control Panel Spawn")), 0.05f);
    Verrin::Common::PhysicsBody replacement;
    ASSERT_TRUE(Verrin::Entities::Components::TryGetPhysicsBody(heard[0].skull, replacement));
    EXPECT_FALSE(replacement.excludeLayers().Contains(WildWeave::BonewickCourtyardSpawner::WindowCollisionLayer));
}

// A skull the player used and left beside them is left alone; left far from the player for a minute it
// is brought to the player's area, once, until it is used again; a request for a skull already at the
// point is not taken and comes again 5 s later.
// The respawner reads no device: one platform is enough for its minutes of play.
class SkullCourtyardRespawnBootTest : public SkullCourtyardSpawnBootTest {};

TEST_F(SkullCourtyardRespawnBootTest, ASkullLeftAwayForAMinuteIsBroughtBackToThePlayersArea) {
    Boot(false);
    Travel(Verrin::WildWeave::LoadCourtyardSceneEvent{});
    std::vector<Heard> heard = Take();
    ASSERT_EQ(heard.size(), 1u);
    const Entity skull = heard[0].skull;
    Frames(25);
    Use(skull);

    // One second more than the 65 s after which a skull left far away would be asked for: a minute
    // alone and 5 s away.
    For(66.0f);
    EXPECT_TRUE(Take().empty()) << "it lies 2 m from the player, in sight";

    StandAt(WildWeave::CourtyardMuralSpawn);
    // The skull has already been alone for more than a minute, so once the player walks off only
    // the 5 s of being away remain.
    const float asked = Until([] { return !Log().empty(); }, 8.0f);
    EXPECT_NEAR(asked, 5.0f, 0.3f);
    Frames(2);
    heard = Take();
    // The order holds because OnRequest is subscribed ahead of the spawner's own handling, so the
    // request is logged before the respawn it causes.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].what, "request");
    EXPECT_EQ(heard[1].what, "respawned");
    EXPECT_EQ(heard[1].skull, skull);
    EXPECT_LT(Vector3::Distance(SkullTransform(skull)->position(), PointOf("Portal Circle Spawn")), 0.1f)
        << "moved to the point of the player's area";
    EXPECT_EQ(SpawnEffects(), 1);

    // Longer than the 5 s between requests, so a repeat would have shown.
    For(6.0f);
    EXPECT_TRUE(Take().empty()) << "not asked again before it is used";

    // Used again and left at the point: the request finds it there, nobody takes it, and it repeats.
    Use(skull);
    const float alone = Until([] { return !Log().empty(); }, 70.0f);
    EXPECT_NEAR(alone, 65.0f, 0.5f) << "a minute alone, then 5 s away";
    heard = Take();
    // A request without a "respawned" after it: the skull is already at the point, so the spawner
    // leaves it.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].what, "request");
    const float again = Until([] { return !Log().empty(); }, 8.0f);
    EXPECT_NEAR(again, 5.0f, 0.3f);
    heard = Take();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].what, "request");
}

// The skull made in the courtyard carries its one-off reactions: pokes that add up make it complain
// through its own voice, as they do the tower's skull.
TEST_F(SkullCourtyardRespawnBootTest, TheCourtyardsSkullComplainsWhenPokedAgainAndAgain) {
    Boot(false);
    Travel(Verrin::WildWeave::LoadCourtyardSceneEvent{});
    const std::vector<Heard> heard = Take();
    ASSERT_EQ(heard.size(), 1u);
    const Entity bonewick = heard[0].skull;
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(bonewick);
    ASSERT_NE(object, nullptr);
    auto* skull = object->GetComponent<WildWeave::Skull>();
    ASSERT_NE(skull, nullptr);
    auto* reaction = object->GetComponent<WildWeave::BonewickPokeReaction>();
    ASSERT_NE(reaction, nullptr);
    EXPECT_EQ(reaction->entity(), bonewick);
    const auto speaking = [&] { return bonewick.Has<Verrin::Speech::IsSpeakingComponent>(); };
    For(1.0f);
    // Cuts off whatever the skull may be saying on arrival, so that speech heard later can only
    // come from the pokes.
    skull->stopTalking();
    Frame();
    ASSERT_FALSE(speaking());

    // Outlives the skull, which is gone only at teardown.
    static std::vector<std::string> lines;
    lines.clear();
    // The address of lines serves as the delegate's owner; the lambda needs no capture because
    // lines is static.
    skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
        &lines, [](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
    const auto poke = [&] { bonewick.Event(WildWeave::EntityPokedEvent{}).Invoke(); };
    poke();
    For(0.5f);
    poke();
    EXPECT_FALSE(speaking()) << "two pokes are not enough";
    For(0.5f);
    // The third poke within about a second passes the limit that two did not reach.
    poke();
    For(0.2f);
    EXPECT_TRUE(speaking());
    EXPECT_EQ(lines, std::vector<std::string>{"Bonewick Poke Stop Poking"});
    Engine::AudioSource* voice = skull->MainAudioSource();
    ASSERT_NE(voice, nullptr);
    ASSERT_NE(voice->clip(), nullptr);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->clip()->name(), "Bonewick Poke Stop Poking");
    EXPECT_EQ(reaction->pokes(), 0.0f) << "the count restarts once it complained";
}

// Runs each TEST_P test twice, with false as FlatScreen and true as Headset. The TEST_F tests of
// the derived fixture are not part of it and run once.
INSTANTIATE_TEST_SUITE_P(Platforms, SkullCourtyardSpawnBootTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Headset" : "FlatScreen"; });

} // namespace SkullCourtyardSpawnBootTests
