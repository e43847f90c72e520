// The courtyard's skull carried out of the tower window, through the game's own composition: it
// protests at once through its mute, is kept from respawning for the pause, is brought back once the
// respawner may take it, and remarks on being back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/concepts/events/WasRespawnedEvent.h"
#include "game/concepts/physics-effects/PreventRespawnComponent.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/flow/events/SceneEvents.h"
#include "game/skull/Skull.h"
#include "game/skull/courtyard/BonewickCourtyardEvents.h"
#include "game/skull/thrown-reactions/BonewickThrownOutTheWindowReaction.h"
#include "game/user/UserSpawnPointSetEvent.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/locomotion/ILocomotionManager.h"

namespace SkullWindowBootTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

// Takes the courtyard's skull through one carry out of the window and follows its speech, mute,
// respawn hold and return on the game's clock. Plain functions listen for the spawn, respawn and
// placement events and write to function-local statics, which the test polls between frames. Being
// plain functions, they let teardown build the same delegates again to unsubscribe. The statics
// outlive each fixture, so they are reset before the boot, and the listeners are added after it.
// The skull's own line listener can only be attached once the spawn event has named its entity.
Entity& Spawned() {
    static Entity skull;
    return skull;
}
int& Respawns() {
    static int count = 0;
    return count;
}
int& Placements() {
    static int count = 0;
    return count;
}
std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}
void OnSpawn(WildWeave::BonewickCourtyardSpawnEvent&, Entity target, Entity) { Spawned() = target; }
void OnRespawned(WildWeave::WasRespawnedEvent&, Entity, Entity) { ++Respawns(); }
void OnPlaced(Verrin::WildWeave::User::UserSpawnPointSetEvent&, Entity, Entity) { ++Placements(); }

using SpawnHandler = Engine::Delegate<void(WildWeave::BonewickCourtyardSpawnEvent&, Entity, Entity)>;
using RespawnHandler = Engine::Delegate<void(WildWeave::WasRespawnedEvent&, Entity, Entity)>;
using PlacedHandler = Engine::Delegate<void(Verrin::WildWeave::User::UserSpawnPointSetEvent&, Entity, Entity)>;

class SkullWindowBootTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        // A placement count left from an earlier run would end the test's wait for the courtyard
        // at once, and a kept line would pass as spoken.
        Spawned() = Entity::Null;
        Respawns() = 0;
        Placements() = 0;
        Lines().clear();
        GameBoot::Boot(false);
        // Subscribed after the boot, so the placement the test waits for is one raised later than
        // the boot itself.
        EntityEvents::SubscribeTo<WildWeave::BonewickCourtyardSpawnEvent>(SpawnHandler::From(&OnSpawn));
        EntityEvents::SubscribeTo<WildWeave::WasRespawnedEvent>(RespawnHandler::From(&OnRespawned));
        EntityEvents::SubscribeTo<Verrin::WildWeave::User::UserSpawnPointSetEvent>(PlacedHandler::From(&OnPlaced));
    }
    void TearDown() override {
        // Listeners go before the game is torn down, so nothing raised during the teardown reaches
        // the statics.
        EntityEvents::UnsubscribeFrom<WildWeave::BonewickCourtyardSpawnEvent>(SpawnHandler::From(&OnSpawn));
        EntityEvents::UnsubscribeFrom<WildWeave::WasRespawnedEvent>(RespawnHandler::From(&OnRespawned));
        EntityEvents::UnsubscribeFrom<Verrin::WildWeave::User::UserSpawnPointSetEvent>(PlacedHandler::From(&OnPlaced));
        GameBoot::TearDown();
    }
    static bool Said(const std::string& line) {
        return std::find(Lines().begin(), Lines().end(), line) != Lines().end();
    }
    template <class T>
    static bool Carries(Entity skull) {
        // A component that is present but disabled does not count as carried. Where the test wants
        // one gone it checks Has alone, which a merely disabled component would still fail.
        return skull.Has<T>() && skull.IsComponentEnabled<T>();
    }
};

} // namespace

TEST_F(SkullWindowBootTest, TheSkullCarriedOutOfTheWindowProtestsIsHeldBackAndRemarksWhenBack) {
    EntityEvents::Invoke(Verrin::WildWeave::LoadCourtyardSceneEvent{});
    // Stops at the first placement of the player, or after 450 frames without one; the scene's
    // name is then checked either way.
    for (int frames = 0; frames < 450 && Placements() == 0; ++frames) Frame();
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::CourtyardSceneName);
    Frames(25);
    const Entity skull = Spawned();
    ASSERT_FALSE(skull.IsNull());
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(skull);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetComponent<WildWeave::BonewickThrownOutTheWindowReaction>(), nullptr);
    auto* voice = object->GetComponent<WildWeave::Skull>();
    ASSERT_NE(voice, nullptr);
    // Lines spoken before this point are not recorded, so both window lines must come from what
    // follows.
    voice->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
        &Lines(), [](Engine::AudioClip* clip, std::string_view) { Lines().push_back(clip->name()); }));
    const Engine::SceneObject* window = Engine::SceneObject::Find("Window");
    ASSERT_NE(window, nullptr);

    // Carried to the window and let go there.
    skull.Add(WildWeave::IsBeingInteractedWithComponent{});
    // The skull spends frames as held both before and after the jump to the window, so the release
    // happens at the window and not on the way.
    Frames(2);
    object->transform().SetPosition(window->transform().position());
    Verrin::Common::PhysicsBody body;
    ASSERT_TRUE(Verrin::Entities::Components::TryGetPhysicsBody(skull, body));
    // Clears any speed, so the skull is let go at rest and not thrown.
    body.SetVelocity(Vector3::zero());
    Frames(3);
    skull.Remove<WildWeave::IsBeingInteractedWithComponent>();
    // The wait is read as seconds: a line at 0.1 s passes, while one that never comes uses up the
    // 1 s limit and misses the 0.5 s bound.
    const float protested = Until([] { return Said("Bonewick Window Not The Window"); }, 1.0f);
    EXPECT_LT(protested, 0.5f) << "the forced line starts at once";
    EXPECT_TRUE(Carries<WildWeave::MuteSpeechComponent>(skull));
    EXPECT_TRUE(Carries<WildWeave::PreventRespawnComponent>(skull));

    // The player walks off; the skull is kept back for the cleanup and the respawn delay.
    Scene().Resolve<Verrin::Locomotion::ILocomotionManager>()->SetPosition(WildWeave::CourtyardMuralSpawn,
                                                                          Engine::Quaternion::identity());
    // Two checks bracket the end of the hold: still there after 12 s, removed after 13 s. The
    // short wait for the protest comes on top of both.
    For(12.0f);
    EXPECT_TRUE(Carries<WildWeave::PreventRespawnComponent>(skull)) << "12 s after the window";
    For(1.0f);
    EXPECT_FALSE(skull.Has<WildWeave::PreventRespawnComponent>()) << "13 s after the window";
    // The end of the hold only permits a respawn; it does not cause one.
    EXPECT_EQ(Respawns(), 0);

    const float back = Until([] { return Respawns() > 0; }, 70.0f);
    ASSERT_EQ(Respawns(), 1) << "brought back once left alone long enough";
    // Counted from the 13 s check, so the return falls between 40 s and 70 s after it.
    EXPECT_GT(back, 40.0f);
    EXPECT_LT(Vector3::Distance(object->transform().position(), Engine::SceneObject::Find("Portal Circle Spawn")->transform().position()), 0.1f);
    // The mute outlasts the respawn and is gone by the time the remark is heard, about 2 s later
    // (1.8 to 2.2 s pass).
    EXPECT_TRUE(Carries<WildWeave::MuteSpeechComponent>(skull));
    EXPECT_FALSE(Said("Bonewick Window I Am Back"));
    const float remark = Until([] { return Said("Bonewick Window I Am Back"); }, 3.0f);
    EXPECT_NEAR(remark, 2.0f, 0.2f);
    EXPECT_FALSE(skull.Has<WildWeave::MuteSpeechComponent>());
}

} // namespace SkullWindowBootTests
