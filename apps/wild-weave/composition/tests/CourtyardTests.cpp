// The courtyard through the game's own composition: where the player arrives by each way in, the well
// man answering what is dropped into the well, and leaving the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/places/TriggerTheWellMan.h"
#include "game/menu/QuitGameEvent.h"
#include "game/skull/IgnoreWellGuyTriggerComponent.h"
#include "game/user/UserSpawnPointSetEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/IUserInfo.h"

namespace CourtyardTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::WildWeave;

// The bool parameter is handed to the boot as its headset flag, so each test body runs twice, once
// flat and once in headset play, and must hold for both.
class CourtyardTest : public GameTest::GameBoot, public ::testing::WithParamInterface<bool> {
protected:
    // The count lives in a function static, so it outlasts the fixture object that gtest makes for
    // each test and is never set back. Compare it with a value read earlier, as Travel does, and
    // not with zero.
    static int& PlacementCount() {
        static int count = 0;
        return count;
    }
    static void OnPlaced(User::UserSpawnPointSetEvent&, Entity, Entity) { ++PlacementCount(); }

    void Boot() {
        GameBoot::Boot(GetParam());
        EntityEvents::SubscribeTo<User::UserSpawnPointSetEvent>(
            Engine::Delegate<void(User::UserSpawnPointSetEvent&, Entity, Entity)>::From(&OnPlaced));
    }
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }
    // Adding a half before the cast rounds to the nearest whole frame. A quotient of 186.9996
    // gives 187 frames, where plain truncation would give 186.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / FrameDelta + 0.5f)); }

    // Raises the scene event and plays until the courtyard has loaded again and a spawn point has placed
    // the player.
    template <class TEvent>
    static void Travel(TEvent sceneEvent) {
        // Both the count and the scene are read before the event is raised, because its handlers
        // run inside Invoke and could already change them.
        const int placedBefore = PlacementCount();
        const Engine::Scene* before = Engine::SceneManager::GetActiveScene();
        EntityEvents::Invoke(sceneEvent);
        int frames = 0;
        // Scenes are compared by pointer and not by name, since a restart leaves the courtyard for
        // another scene of the same name.
        for (; frames < 400 && Engine::SceneManager::GetActiveScene() == before; ++frames) Frame();
        ASSERT_EQ(ActiveScene(), WildWeave::CourtyardSceneName);
        // The frame count carries on from the loading loop, so both waits share one budget of 450.
        // A load that took 120 frames leaves 330 for the placement, and the slowest load allowed
        // still leaves 50.
        for (; frames < 450 && PlacementCount() == placedBefore; ++frames) Frame();
        // The loop ends on the first frame in which the count moves, so the exact comparison also
        // catches two spawn points placing the player in that same frame.
        ASSERT_EQ(PlacementCount(), placedBefore + 1) << "one spawn point placed the player";
    }
    static Engine::Vector3 Head() {
        return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform().position();
    }
    // Only the ground position is compared. The head's height is left out, as it does not tell
    // which spawn point was used.
    static void ExpectStandingAt(Engine::Vector3 at) {
        EXPECT_NEAR(Head().x, at.x, 1e-3f);
        EXPECT_NEAR(Head().z, at.z, 1e-3f);
    }

    // A ball with an entity, beside the well.
    static Engine::SceneObject* Thing(const char* name) {
        Engine::SceneObject* thing = Engine::SceneObject::Create(name);
        thing->transform().SetPosition(WildWeave::CourtyardWell + Engine::Vector3(3, 1, 0));
        thing->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        // A kinematic body is not moved by gravity, so the ball stays where Thing and Drop put it.
        thing->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        thing->AddComponent<Verrin::Entities::EntityBehavior>();
        return thing;
    }
    // Down the well's shaft to the bottom and out again.
    static void Drop(Engine::SceneObject* thing) {
        // The ball is put straight into the shaft. The two frames in each place let physics see it
        // arrive and then leave, so that a later drop of the same ball counts as a new entry.
        thing->transform().SetPosition(WildWeave::CourtyardWell);
        Frames(2);
        thing->transform().SetPosition(WildWeave::CourtyardWell + Engine::Vector3(3, 1, 0));
        Frames(2);
    }
    // Returns a list and not a flag, so that a comparison with one name also fails when a second
    // line is playing over the first. Searching with rfind from position 0 matches only names that
    // begin with the prefix.
    static std::vector<std::string> WellManSpeaking() {
        std::vector<std::string> lines;
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name().rfind("Well Man", 0) == 0)
                lines.push_back(source->clip()->name());
        return lines;
    }
    using Lines = std::vector<std::string>;
};

} // namespace

TEST_P(CourtyardTest, ThePlayerArrivesAtTheMuralFromTheMuralsEventAndWhereTheyStoodOnARestart) {
    Boot();
    ASSERT_EQ(ActiveScene(), WildWeave::MainSceneName);
    Travel(LoadCourtyardMuralSceneEvent{});
    ExpectStandingAt(WildWeave::CourtyardMuralSpawn);

    // The menu's restart of the courtyard: the scene left is the courtyard itself.
    Scene().Resolve<Verrin::Locomotion::ILocomotionManager>()->SetPosition({3, 0, -2}, Engine::Quaternion::identity());
    Frames(2);
    // The same event that leads to the default spawn from the main scene must here bring the
    // player back to x 3, z -2, where they stood when the scene was left.
    Travel(LoadCourtyardSceneEvent{});
    ExpectStandingAt({3, 0, -2});

    SCOPED_TRACE("the area's event wins over the scene left");
    // The scene left is the courtyard again, just as in the restart above, so arriving at the
    // mural can only come from the event.
    Travel(LoadCourtyardMuralSceneEvent{});
    ExpectStandingAt(WildWeave::CourtyardMuralSpawn);
}

TEST_P(CourtyardTest, TheWellManAnswersWhatFallsInUntilTheSkullsStoryTakesTheWellAndTheMenuQuits) {
    Boot();
    Travel(LoadCourtyardSceneEvent{});
    ExpectStandingAt(WildWeave::CourtyardDefaultSpawn);

    Engine::SceneObject* stone = Thing("Stone");
    Drop(stone);
    // The line has to be sounding at the moment of the check, so this wait must outlast any delay
    // before it starts and end before the clip does.
    Seconds(2.6f);
    EXPECT_EQ(WellManSpeaking(), Lines{"Well Man 1"});

    // The skull's well reaction holds the well man's feature on the world entity: the line stops.
    WildWeave::FeatureType* wellGuy = nullptr;
    for (const auto& type : Engine::Resources::LoadAll<WildWeave::FeatureType>(WildWeave::FeatureReservations::FolderName))
        if (type.Get()->name() == WildWeave::WellGuyFeatureName) wellGuy = type.Get();
    ASSERT_NE(wellGuy, nullptr);
    std::shared_ptr<WildWeave::FeatureReservation> skullStory;
    // The reservation is handed back through skullStory and is held until the Dispose below, which
    // gives the well back for the later drops.
    ASSERT_TRUE(WildWeave::FeatureTypeExtensions::TryReserve(wellGuy, Entity::World, skullStory));
    Frames(1);
    EXPECT_EQ(WellManSpeaking(), Lines{});
    skullStory->Dispose();
    Seconds(2.0f);

    // The skull itself is marked to be ignored.
    Engine::SceneObject* skull = Thing("Skull");
    skull->GetComponent<Verrin::Entities::EntityBehavior>()->Entity().Add(::WildWeave::IgnoreWellGuyTriggerComponent{});
    Drop(skull);
    Seconds(2.6f);
    // The drop and the wait are the same as the stone's, so the silence comes from the mark on the
    // skull's entity.
    EXPECT_EQ(WellManSpeaking(), Lines{});
    Drop(stone);
    Seconds(2.6f);
    EXPECT_EQ(WellManSpeaking(), Lines{"Well Man 2"});

    // Makes sure that the checks below see a quit caused by this step and not by something earlier
    // in the test.
    ASSERT_FALSE(Engine::Application::isQuitting());
    if (GetParam()) {
        Engine::Keyboard* keyboard = Engine::Keyboard::current();
        // A test run may have no keyboard, so one is added for the key press to come from.
        if (keyboard == nullptr) keyboard = &Engine::InputSystem::AddDevice<Engine::Keyboard>();
        keyboard->SetKey(Engine::Key::Escape, true);
        Frames(2);
        EXPECT_TRUE(Engine::Application::isQuitting()) << "Escape leaves headset play";
    } else {
        // No frame is played before the check, so the quit has to be requested while the event is
        // being handled.
        EntityEvents::Invoke(Verrin::Menu::QuitGameEvent{});
        EXPECT_TRUE(Engine::Application::isQuitting()) << "the menu's quit button";
    }
}

// The generator ends the test names in FlatScreen or Headset in place of 0 and 1. The names must
// stay unique and free of spaces for gtest to accept them.
INSTANTIATE_TEST_SUITE_P(Platforms, CourtyardTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Headset" : "FlatScreen"; });

} // namespace CourtyardTests
