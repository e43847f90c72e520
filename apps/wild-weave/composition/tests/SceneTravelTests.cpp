// The player carried from the tower to the courtyard by a scene event, through the game's own
// composition, and the level progression kept across a restart of the save framework.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/components/DisableUserInputComponent.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/concepts/persistence/PersistentUserConceptMultipliers.h"
#include "game/flow/events/ISceneEvent.h"
#include "game/flow/events/LastScene.h"
#include "game/flow/events/SceneComponent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/events/SceneTransitionManager.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/user/UserSpawnPointSetEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/scene/fade/ScreenFade.h"
#include "packages/scene/user/IUserInfo.h"

namespace SceneTravelTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::WildWeave;

// On the flat screen (false) and on the headset (true).
class SceneTravelTest : public GameTest::GameBoot, public ::testing::WithParamInterface<bool> {
protected:
    // Resolved afresh at each call and not cached, because the courtyard has a player entity of
    // its own and one kept from the tower would be the wrong one after the load.
    static Entity Player() { return Scene().Resolve<Verrin::Entities::UserEntities>()->User; }
    static bool InputOff() { return Player().Has<::WildWeave::DisableUserInputComponent>(); }
    // Reads the first registered fade, so at least one must exist. An alpha of 0 is a clear
    // picture and 1 is black.
    static float Fade() { return ScreenFade::Instances().front().Get()->VisibleAlpha(); }
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }
    // Adding a half rounds to the nearest whole frame. At 0.02 s a frame, 3.9 s is 195 frames;
    // float division can land just under that, and plain truncation would then run 194.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / FrameDelta + 0.5f)); }

    // Objects whose name holds `name`, under `root`.
    static int CountUnder(Engine::Transform& root, const std::string& name) {
        int count = 0;
        // Walks the tree with an explicit stack instead of recursion. The root goes in first, so
        // it is counted too if its name matches.
        std::vector<Engine::Transform*> open{&root};
        while (!open.empty()) {
            Engine::Transform* t = open.back();
            open.pop_back();
            // This is a substring match, so a search for "Teleport Effect" also counts an object
            // called "Post Teleport Effect". The longer name does not match the shorter object.
            if (t->sceneObject().name().find(name) != std::string::npos) ++count;
            for (std::size_t i = 0; i < t->childCount(); ++i) open.push_back(&t->GetChild(i));
        }
        return count;
    }
    static Engine::Transform& RigRoot() {
        return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform();
    }
    static int CountUnderRig(const std::string& name) { return CountUnder(RigRoot(), name); }
    // The first object whose name holds `name` in the active scene.
    static Engine::SceneObject* FindInScene(const std::string& name) {
        std::vector<Engine::SceneObject*> roots;
        Engine::SceneManager::GetActiveScene()->GetRootSceneObjects(roots);
        std::vector<Engine::Transform*> open;
        // The stack is popped from the back, so the last root and the last child are visited
        // first. If several objects match, the one returned follows that order and not the order
        // in the hierarchy; callers expect a single match.
        for (Engine::SceneObject* root : roots) open.push_back(&root->transform());
        while (!open.empty()) {
            Engine::Transform* t = open.back();
            open.pop_back();
            if (t->sceneObject().name().find(name) != std::string::npos) return &t->sceneObject();
            for (std::size_t i = 0; i < t->childCount(); ++i) open.push_back(&t->GetChild(i));
        }
        return nullptr;
    }
    static const Verrin::Common::ITransform& Head() {
        return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform();
    }
    // Compares axis by axis, so a failure shows which coordinate is off. Each may differ by up to
    // 0.0001.
    static void ExpectNear(Engine::Vector3 a, Engine::Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    // Looks at the roots of the active scene alone, so after the load it no longer sees what
    // belonged to the tower.
    static int CountInScene(const std::string& name) {
        std::vector<Engine::SceneObject*> roots;
        Engine::SceneManager::GetActiveScene()->GetRootSceneObjects(roots);
        int count = 0;
        for (Engine::SceneObject* root : roots) count += CountUnder(root->transform(), name);
        return count;
    }
    // Times a spawn point has placed the user since the test began.
    static int& PlacementCount() {
        static int count = 0;
        return count;
    }
    static void OnPlaced(User::UserSpawnPointSetEvent&, Entity, Entity) { ++PlacementCount(); }
    static int Placements() { return PlacementCount(); }
    // The callback is a static function, as the delegate is made from a plain function pointer.
    // Placements announced before this call are not counted.
    void ListenForPlacements() {
        EntityEvents::SubscribeTo<User::UserSpawnPointSetEvent>(
            Engine::Delegate<void(User::UserSpawnPointSetEvent&, Entity, Entity)>::From(&OnPlaced));
    }
    static int PlayingSounds(const std::string& clip) {
        int count = 0;
        // A source may have no clip, so that is tested before its name is read. The clip name must
        // match in full, unlike the object searches above, and a sound that has finished no longer
        // counts.
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->clip() != nullptr && source->clip()->name() == clip && source->isPlaying()) ++count;
        return count;
    }
};

TEST_P(SceneTravelTest, ASceneEventCarriesThePlayerFromTheTowerToTheCourtyardAndTheProgressOutlivesARestart) {
    // The parameter picks the platform, and the same timings are expected on both.
    Boot(GetParam());
    ASSERT_EQ(ActiveScene(), "Main");
    {
        SCOPED_TRACE("arriving in the first scene, with no event");
        EXPECT_EQ(Entity::Scene().Get<SceneComponent>().Scene, ThraneScene::Tower);
        Seconds(1.5f);
        EXPECT_FLOAT_EQ(Fade(), 0.0f) << "faded in";
        EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f);
        // The placement is announced by hand here. Teleport-in effects would follow 0.3 s after a
        // placement, so running 0.5 s is long enough to show that none come when no scene event
        // brought the player.
        EntityEvents::Invoke(User::UserSpawnPointSetEvent{});
        Seconds(0.5f);
        EXPECT_EQ(CountInScene("Post Teleport Effect"), 0) << "no event brought the player: no teleport-in effects";
        EXPECT_EQ(PlayingSounds("Teleport In"), 0);
    }
    auto progression = Scene().Resolve<LevelProgressionSaveData>();
    // Completing level 3 under key 7 is the mark looked for at the end, after the save framework
    // has been reset.
    progression->SetLevelComplete(7, 3);
    auto areas = Scene().Resolve<Save::SceneProgressionSaveData>();
    // The area has to start locked, or finding it unlocked after the journey would prove nothing.
    ASSERT_FALSE(areas->IsUnlocked(Save::SceneProgression::Courtyard));

    {
        SCOPED_TRACE("leaving: the teleport-out effects, then input, picture and sound go");
        EntityEvents::Invoke(LoadCourtyardSceneEvent(TeleportEffectType::InAndOut));
        EXPECT_TRUE(SceneTransitionManager::IsTransitioning());
        EXPECT_EQ(CountUnderRig("Teleport Effect"), 1) << "left behind at the head, under the rig";
        // The count above is a non-fatal check, so the effect may be missing here; the guard keeps
        // the test from dereferencing null.
        if (Engine::SceneObject* effect = FindInScene("Teleport Effect")) {
            ExpectNear(effect->transform().position(), Head().position());
            ExpectNear(effect->transform().localScale(), Engine::Vector3::one());
        }
        Frames(1);
        EXPECT_EQ(PlayingSounds("Teleport Out"), 1);
        // A second scene event during the wait starts nothing.
        EntityEvents::Invoke(LoadTowerSceneEvent{});
        EXPECT_EQ(CountUnderRig("Teleport Effect"), 1);
        EXPECT_FALSE(InputOff()) << "input stays on while the effects play";
        // 1 + 195 frames is 3.92 s after the event, just short of the 4 s of effects, so input
        // must still be on and the picture clear.
        Seconds(3.9f);
        EXPECT_FALSE(InputOff());
        EXPECT_FLOAT_EQ(Fade(), 0.0f);
        // Ten more frames make 4.12 s, just past the 4 s mark, by which time input must be off.
        Seconds(0.2f);
        EXPECT_TRUE(InputOff());
        // Now 5.12 s in, about 1.1 s into the 1.3 s fade. Loose bounds on the picture and the
        // volume are used because both are still moving, and the old scene must still be active.
        Seconds(1.0f);
        EXPECT_GT(Fade(), 0.7f) << "fading out";
        EXPECT_LT(Engine::AudioListener::volume(), 0.3f);
        EXPECT_EQ(ActiveScene(), "Main");
    }
    // Listening starts only now, so the placement announced by hand in the tower is left out of
    // the count.
    ListenForPlacements();
    int frames = 0;
    // The cap of 100 frames turns a load that never happens into a failed assert instead of an
    // endless loop.
    for (; frames < 100 && ActiveScene() == "Main"; ++frames) Frame();
    ASSERT_EQ(ActiveScene(), "Courtyard");
    // The event came 1 + 195 + 10 + 50 frames before the loop: 4 s of effects, then 1.3 s of fade.
    EXPECT_NEAR((256 + frames) * FrameDelta, 5.3f, 0.03f) << "loaded 1.3 s after the fade began";
    Frame();
    {
        SCOPED_TRACE("arriving in the courtyard with the event");
        // The container is fetched again after the load, because what is checked below are the
        // bindings made for the courtyard.
        Engine::DI::DiContainer& scene = Scene();
        // The event must be reachable both under its own class and, in the next lines, through the
        // ISceneEvent interface.
        EXPECT_TRUE(scene.HasBinding<LoadCourtyardSceneEvent>());
        auto sceneEvent = scene.Resolve<ISceneEvent>();
        ASSERT_NE(sceneEvent, nullptr);
        EXPECT_EQ(sceneEvent->EventType(), Engine::TypeId::Of<LoadCourtyardSceneEvent>());
        EXPECT_EQ(sceneEvent->TeleportEffect(), TeleportEffectType::InAndOut);
        EXPECT_EQ(scene.Resolve<LastScene>()->Scene, "Main");
        EXPECT_FALSE(SceneTransitionManager::IsTransitioning());
        EXPECT_EQ(Entity::Scene().Get<SceneComponent>().Scene, ThraneScene::Courtyard);
        EXPECT_TRUE(Scene().Resolve<Save::SceneProgressionSaveData>()->IsUnlocked(Save::SceneProgression::Courtyard));
        EXPECT_FLOAT_EQ(Fade(), 1.0f) << "black on arrival";

        // The courtyard's default spawn point places the player (the event named no area and the tower
        // has no entry of its own), and the teleport-in effects follow 0.3 s later.
        int placed = 0;
        for (; Placements() == 0 && placed < 50; ++placed) Frame();
        ASSERT_EQ(Placements(), 1);
        EXPECT_LT(placed * FrameDelta, 0.5f);
        // Only x and z are compared with the spawn point, because the head's y also includes its
        // height above the floor.
        EXPECT_NEAR(Head().position().x, WildWeave::CourtyardDefaultSpawn.x, 1e-3f);
        EXPECT_NEAR(Head().position().z, WildWeave::CourtyardDefaultSpawn.z, 1e-3f);
        // The two steps bracket the 0.3 s delay: silent 0.2 s after the placement, playing after
        // 0.4 s.
        Seconds(0.2f);
        EXPECT_EQ(PlayingSounds("Teleport In"), 0);
        Seconds(0.2f);
        EXPECT_EQ(PlayingSounds("Teleport In"), 1) << "0.3 s after the user was placed";
        EXPECT_EQ(CountInScene("Post Teleport Effect"), 1);
        if (Engine::SceneObject* effect = FindInScene("Post Teleport Effect")) {
            Engine::Vector3 floor = Head().position();
            // Subtracting the head's local height from its world height gives the floor under it.
            // With a world y of 3.6 and a local y of 1.6, the effect is expected at 2.0.
            floor.y -= Head().localPosition().y;
            ExpectNear(effect->transform().position(), floor);
            EXPECT_GT(Head().localPosition().y, 0.5f) << "the head stands above the floor point";
        }
        EXPECT_EQ(CountUnderRig("Post Teleport Effect"), 0) << "left on the floor, not carried with the rig";
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(Fade(), 0.0f);
        EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f);
        EXPECT_FALSE(InputOff()) << "the new scene's player has input";
    }
    {
        SCOPED_TRACE("the record was written before the load and reads back after a restart");
        // The file access object is taken and held before the reset, so the data is read back from
        // the same place it was written to.
        const std::shared_ptr<Verrin::Saving::ISaveFileIO> io = Verrin::Saving::SaveDataInstaller::SaveFileIO();
        ASSERT_NE(io, nullptr);
        Verrin::Saving::SaveDataInstaller::ResetState();
        // The encryptor is configured again after the reset and before the read, as a starting
        // game would have to do.
        Verrin::Saving::SaveDataInstaller::Encryptor::ConfigureFromInstallation();
        bool read = false;
        // The record comes back through a general save-data type, so it is cast to the concrete
        // class. It is checked in place of the progression object changed earlier, which still
        // holds the values in memory.
        auto record = std::dynamic_pointer_cast<LevelProgressionSaveData>(
            Verrin::Saving::SaveDataInstaller::TryRead(*io, std::type_index(typeid(LevelProgressionSaveData)), read));
        ASSERT_TRUE(read);
        ASSERT_NE(record, nullptr);
        // Levels 1 to 3 count as done under key 7, so the next is 4. Key 8 was never touched and
        // starts at 1.
        EXPECT_EQ(record->GetLastIncompleteLevel(7), 4);
        EXPECT_EQ(record->GetLastIncompleteLevel(8), 1);
    }
}

// Whether the user carried the no-effects tag at each set of one of its concepts.
std::vector<bool>& UserSetsWithoutEffects() {
    static std::vector<bool> seen;
    return seen;
}
void OnConceptSet(::WildWeave::SetEntityMultiplierEvent&, Entity target, Entity) {
    // The event targets the concept's own entity, so the code climbs to the root parent to find
    // whose concept it is. Sets on anything that is not a user are ignored.
    const Entity owner = ::WildWeave::SubConceptComponentExtensions::GetConceptRootParent(target);
    if (owner.Has<Verrin::Entities::Components::UserComponent>())
        UserSetsWithoutEffects().push_back(owner.Has<Verrin::Entities::Components::DontPlayConceptEffectsComponent>());
}

TEST_P(SceneTravelTest, ThePlayerKeepsTheirSizeAndSpeedWhenTheNextSceneLoads) {
    using ::WildWeave::AbstractEntityConcept;
    using ::WildWeave::SizeConcept;
    using ::WildWeave::SpeedConcept;
    Boot(GetParam());
    const Entity before = Player();
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(before, 2.0f);
    AbstractEntityConcept::ModifyMultiplierOfConcept<SpeedConcept>(before, 0.5f);
    // The size is read back and not assumed to be 2, so the test compares what was carried over
    // with what the concept really held before the load.
    const float size = AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(before);
    EXPECT_GT(size, 1.0f);
    Frames(2);

    using Handler = Engine::Delegate<void(::WildWeave::SetEntityMultiplierEvent&, Entity, Entity)>;
    // Subscribing after the two changes above means the recorded sets are those made while the
    // next scene restores them, not the ones made by this test.
    EntityEvents::SubscribeTo<::WildWeave::SetEntityMultiplierEvent>(Handler::From(&OnConceptSet));
    EntityEvents::Invoke(LoadCourtyardSceneEvent(TeleportEffectType::None));
    // At 0.02 s a frame, 600 frames allow up to 12 s for the load before the assert below fails.
    for (int frames = 0; frames < 600 && ActiveScene() == "Main"; ++frames) Frame();
    ASSERT_EQ(ActiveScene(), "Courtyard");
    Frames(2);

    const Entity after = Player();
    // Since the entity is a different one, the matching multipliers below must have been restored
    // onto it and cannot simply have stayed in place.
    EXPECT_NE(after, before) << "the courtyard has a player of its own";
    EXPECT_FLOAT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(after), size);
    EXPECT_FLOAT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<SpeedConcept>(after), 0.5f);
    // One entry for size and one for speed. A longer list would mean a concept was restored twice,
    // and a false would mean a set made without the no-effects tag on the user.
    EXPECT_EQ(UserSetsWithoutEffects(), (std::vector<bool>{true, true})) << "restored once each, with no effects";
    // The tag must be gone again after the restore, otherwise later changes in this scene would
    // carry it too.
    EXPECT_FALSE(after.Has<Verrin::Entities::Components::DontPlayConceptEffectsComponent>());
    const auto record = Scene().Resolve<::WildWeave::PersistentUserConceptMultipliers::PersistentSessionData>();
    ASSERT_EQ(record->UserConceptMultipliers.size(), 2u);
    EXPECT_FLOAT_EQ(record->UserConceptMultipliers[0].Multiplier, size);

    // Reverting on the new player has to show up in the record already held, which proves that the
    // record tracks this scene's entity and not just the one it was filled from.
    AbstractEntityConcept::RevertMultiplierOfConcept<SizeConcept>(after);
    EXPECT_FLOAT_EQ(record->UserConceptMultipliers[0].Multiplier, 1.0f) << "the new scene follows later changes";
    // A delegate made from the same function identifies the subscription to remove, so sets made
    // after this test no longer reach the recorder.
    EntityEvents::UnsubscribeFrom<::WildWeave::SetEntityMultiplierEvent>(Handler::From(&OnConceptSet));
}

// Runs both tests once per platform, four runs in all. The lambda gives each run a readable suffix
// in place of an index.
INSTANTIATE_TEST_SUITE_P(Platforms, SceneTravelTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Headset" : "FlatScreen"; });

} // namespace

} // namespace SceneTravelTests
