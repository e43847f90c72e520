// The courtyard's skull through the game's own composition: its greeting as it is made, its comment on
// a ball thrown out over the south wall, its shout over that wall, its stay stuck outside and its throw
// back in, its fall from the window with the courtyard counted as visited, and its line on coming back
// from the fortress, which takes the greeting's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/MuralSO.h"
#include "game/save/StartupSaveData.h"
#include "game/skull/Skull.h"
#include "game/skull/courtyard/BonewickCourtyardSpawner.h"
#include "game/user/UserSpawnPointSetEvent.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace SkullCourtyardReactionsBootTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;

int& Placements() {
    static int count = 0;
    return count;
}
void OnPlaced(Verrin::WildWeave::User::UserSpawnPointSetEvent&, Entity, Entity) { ++Placements(); }
using PlacedHandler = Engine::Delegate<void(Verrin::WildWeave::User::UserSpawnPointSetEvent&, Entity, Entity)>;

class SkullCourtyardReactionsBootTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Boot(false);
        EntityEvents::SubscribeTo<Verrin::WildWeave::User::UserSpawnPointSetEvent>(PlacedHandler::From(&OnPlaced));
    }
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<Verrin::WildWeave::User::UserSpawnPointSetEvent>(PlacedHandler::From(&OnPlaced));
        GameBoot::TearDown();
    }
    // Raises the scene event and plays until the courtyard has loaded, the player is placed and the
    // skull made; then hears what that skull starts saying.
    template <class TEvent>
    void ToCourtyard(TEvent sceneEvent) {
        const int placedBefore = Placements();
        const Engine::Scene* before = Engine::SceneManager::GetActiveScene();
        EntityEvents::Invoke(sceneEvent);
        int frames = 0;
        for (; frames < 400 && Engine::SceneManager::GetActiveScene() == before; ++frames) Frame();
        ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::CourtyardSceneName);
        for (; frames < 450 && Placements() == placedBefore; ++frames) Frame();
        ASSERT_EQ(Placements(), placedBefore + 1);
        Frames(1);
        const auto spawners = Engine::SceneManager::FindObjectsOfType<WildWeave::BonewickCourtyardSpawner>();
        ASSERT_EQ(spawners.size(), 1u);
        bonewick = spawners[0]->bonewickEntity();
        ASSERT_FALSE(bonewick.IsNull());
        Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(bonewick);
        ASSERT_NE(object, nullptr);
        skull = object->GetComponent<WildWeave::Skull>();
        body = object->GetComponent<Engine::RigidBody>();
        ASSERT_NE(skull, nullptr);
        ASSERT_NE(body, nullptr);
        lines.clear();
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
    }
    // Plays until the skull starts `line`; the seconds it took, or `limit` when it never did.
    float UntilSaid(const std::string& line, float limit) {
        return Until([&] { return std::find(lines.begin(), lines.end(), line) != lines.end(); }, limit);
    }
    bool Said(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::string Voice() const {
        const Engine::AudioSource* voice = skull->MainAudioSource();
        return voice != nullptr && voice->clip() != nullptr ? voice->clip()->name() : std::string();
    }
    void Fling(Vector3 from, Vector3 velocity) {
        skull->transform().SetPosition(from);
        body->SetPosition(from);
        body->SetAngularVelocity(Vector3::zero());
        body->SetVelocity(velocity);
    }

    Entity bonewick;
    WildWeave::Skull* skull = nullptr;
    Engine::RigidBody* body = nullptr;
    std::vector<std::string> lines;
};

} // namespace

// Made beside the control panel on arrival, the skull greets the player 3 s later; the red ball thrown
// out over the south wall draws its comment.
TEST_F(SkullCourtyardReactionsBootTest, TheSkullGreetsOnArrivalAndCommentsOnABallThrownOutOverTheWall) {
    ToCourtyard(Verrin::WildWeave::LoadCourtyardSceneEvent{});
    if (HasFatalFailure()) return;
    const float greeted = UntilSaid("Bonewick Courtyard Hello", 5.0f);
    EXPECT_NEAR(greeted, 3.0f, 0.25f);
    EXPECT_EQ(Voice(), "Bonewick Courtyard Hello");
    For(2.0f);

    Engine::SceneObject* ball = Engine::SceneObject::Find("Small Red Ball");
    ASSERT_NE(ball, nullptr);
    Entity ballEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*ball, ballEntity));
    auto* ballBody = ball->GetComponent<Engine::RigidBody>();
    ASSERT_NE(ballBody, nullptr);
    // Picked up and thrown at once, high over the wall.
    ballEntity.Add(IsGrabbedComponent{});
    Frames(2);
    ballBody->SetPosition(Vector3(0.0f, 2.8f, -10.8f));
    ballBody->SetVelocity(Vector3(0.0f, 2.0f, -5.0f));
    ballEntity.Remove<IsGrabbedComponent>();
    EXPECT_LT(UntilSaid("Bonewick Wall There Goes The Ball", 2.0f), 2.0f);
    For(1.0f);
    EXPECT_LT(ballBody->position().z, -12.3f) << "it flew out";
}

// Thrown out over the south wall the skull shouts, lands outside, is pinned to the wall, complains and
// lobs itself back into the courtyard; caught, it thanks the player.
TEST_F(SkullCourtyardReactionsBootTest, ThrownOverTheWallTheSkullShoutsGetsStuckOutsideAndThrowsItselfBackIn) {
    ToCourtyard(Verrin::WildWeave::LoadCourtyardSceneEvent{});
    if (HasFatalFailure()) return;
    UntilSaid("Bonewick Courtyard Hello", 5.0f);
    For(2.0f);

    Fling(Vector3(0.0f, 2.5f, -10.5f), Vector3(0.0f, 3.0f, -4.0f));
    EXPECT_LT(UntilSaid("Bonewick Over The Wall", 1.0f), 1.0f);
    Until([&] { return body->isKinematic(); }, 2.0f);
    ASSERT_TRUE(body->isKinematic()) << "stuck outside";
    EXPECT_NEAR(body->position().z, -12.6f, 0.01f) << "pinned to the wall's plane";
    EXPECT_LT(UntilSaid("Bonewick Wall Landing Oof", 1.0f), 1.0f);

    Until([&] { return !body->isKinematic(); }, 12.0f);
    ASSERT_FALSE(body->isKinematic()) << "let go to throw itself back";
    EXPECT_TRUE(Said("Bonewick Wall Stuck Let Me Back In") || Said("Bonewick Wall Stuck Not Again"));
    EXPECT_LT(UntilSaid("Bonewick Wall Throw Back Hup", 0.5f), 0.5f);
    For(3.0f);
    const Vector3 landed = body->position();
    EXPECT_GT(landed.z, -11.75f) << "back inside the wall";
    EXPECT_LT(landed.y, 1.0f) << "on the courtyard's floor";
    EXPECT_LT(std::abs(landed.x), 8.0f);

    bonewick.Add(IsGrabbedComponent{});
    EXPECT_LT(Until([&] { return Said("Bonewick Wall Caught Thank You") || Said("Bonewick Wall Caught Nice Catch"); }, 1.0f), 1.0f);
    bonewick.Remove<IsGrabbedComponent>();
}

// From the train stop the skull is thrown in at the window: it shouts as it falls, and at rest it
// comments on the player's first visit, which the startup record then keeps.
TEST_F(SkullCourtyardReactionsBootTest, ThrownInAtTheWindowTheSkullShoutsAndWelcomesAFirstVisit) {
    const auto startup = Scene().Resolve<Verrin::WildWeave::Save::StartupSaveData>();
    ASSERT_FALSE(startup->HasVisitedCourtyard);
    ToCourtyard(Verrin::WildWeave::LoadTrainStopSceneEvent{});
    if (HasFatalFailure()) return;
    const float shouted = UntilSaid("Bonewick Window Wheee", 5.0f);
    EXPECT_NEAR(shouted, 3.0f, 0.3f) << "as it is thrown";
    EXPECT_LT(UntilSaid("Bonewick Window First Visit", 10.0f), 10.0f);
    EXPECT_TRUE(Scene().Resolve<Verrin::WildWeave::Save::StartupSaveData>()->HasVisitedCourtyard);
    EXPECT_FALSE(Said("Bonewick Courtyard Hello")) << "no spawn greeting for the window skull";
}

// Back from the fortress the skull made in the courtyard says the fortress line 1.5 s after it is made
// and no greeting; the next visit greets again.
TEST_F(SkullCourtyardReactionsBootTest, BackFromTheFortressTheSkullSaysItsReturnLineInsteadOfTheGreeting) {
    ToCourtyard(Verrin::WildWeave::LoadCourtyardSceneEvent{});
    if (HasFatalFailure()) return;
    EntityEvents::Invoke(Verrin::WildWeave::LoadDungeonSceneEvent(
        Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural"), 1, Verrin::WildWeave::TeleportEffectType::None));
    Until([] { return Engine::SceneManager::GetActiveScene()->name() == WildWeave::DungeonSceneName; }, 10.0f);
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::DungeonSceneName);
    For(1.0f);

    ToCourtyard(Verrin::WildWeave::LoadCourtyardSceneEvent{});
    if (HasFatalFailure()) return;
    const float returned = UntilSaid("Bonewick Return Fortress", 3.0f);
    EXPECT_NEAR(returned, 1.5f, 0.2f);
    For(4.0f);
    EXPECT_FALSE(Said("Bonewick Courtyard Hello"));

    ToCourtyard(Verrin::WildWeave::LoadCourtyardSceneEvent{});
    if (HasFatalFailure()) return;
    EXPECT_LT(UntilSaid("Bonewick Courtyard Hello", 5.0f), 5.0f);
    EXPECT_FALSE(Said("Bonewick Return Fortress")) << "the outcome was used up";
}

} // namespace SkullCourtyardReactionsBootTests
