// The props the runner's scenes place, on the game as the runner composes it: each with the mass, scale,
// colour and words its scene gives it, on the floor near where the player starts, named in the scene's
// word lists; a typed command changes the mass of the ball it names only, or glues the balls; a prop is
// grabbed and thrown;
// a damaged barrel counts down and destroys itself; the tower's pool heals the player. And how scene
// files write an entity's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameBoot.h"
#include "apps/wild-weave/composition/DevelopmentUnlocks.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/VoiceRoad.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/SceneReader.h"
#include "game/concepts/glue/AttachedEntity.h"
#include "game/damage/explosions/EntityPhysicsExtensions.h"
#include "game/damage/healing-water/HealingWater.h"
#include "game/damage/types/DamageType.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/HealthComponent.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/voice/dispatch/SpeechConsoleCommand.h"
#include "game/voice/live-words/IntentsWordInitializer.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/components/HashSetComponent.h"
#include "packages/entities/components/HashSetComponentExtensions.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/voice/LabelsComponent.h"

namespace FurnishedSceneTests {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Voice::SpeechConsoleCommand;

// One of the layers the entity volume queries test.
constexpr int PropLayer = 6;

// One row of expected values, compared with a placed object found by `name`. `labels` and
// `specifiers` are compared as whole lists, so their order counts: {"crate", "box"} does not match
// {"box", "crate"}.
struct Prop {
    const char* name;
    float mass;
    // One number for all three axes: 0.6 expects a local scale of (0.6, 0.6, 0.6).
    float scale;
    // Used twice: as the key in the asset registry and as the name the material itself must carry.
    const char* material;
    std::vector<std::string> labels;
    std::vector<std::string> specifiers;
};

// The table is built on the first call and lives as long as the process, so the reference handed
// out stays valid across boots and scene loads.
const std::vector<Prop>& TowerProps() {
    static const std::vector<Prop> props = {
        {"Red Ball", 1.0f, 1.0f, "Prop Red", {"ball"}, {"red"}},
        {"Blue Ball", 1.0f, 1.0f, "Prop Blue", {"ball"}, {"blue"}},
        {"Wooden Crate", 5.0f, 1.0f, "Prop Wood", {"crate", "box"}, {"wooden", "brown"}},
        {"Small Green Crate", 2.0f, 0.6f, "Prop Green", {"crate", "box"}, {"green", "small"}},
        {"Blue Lantern", 1.5f, 1.0f, "Prop Blue", {"lantern"}, {"blue"}},
        {"Large Yellow Lantern", 2.5f, 1.5f, "Prop Yellow", {"lantern"}, {"yellow", "large", "big"}},
    };
    return props;
}

// "Small Green Crate" stands in both tables, so a lookup by that name does not tell which scene is
// loaded; "Red Ball" is in the tower's table only.
const std::vector<Prop>& CourtyardProps() {
    static const std::vector<Prop> props = {
        {"Small Red Ball", 0.3f, 0.6f, "Prop Red", {"ball"}, {"red", "small"}},
        {"Large Blue Ball", 4.0f, 2.0f, "Prop Blue", {"ball"}, {"blue", "large", "big"}},
        {"Large Crate", 20.0f, 1.6f, "Prop Wood", {"crate", "box"}, {"wooden", "brown", "large", "big"}},
        {"Small Green Crate", 2.0f, 0.6f, "Prop Green", {"crate", "box"}, {"green", "small"}},
        {"Lantern", 1.5f, 1.0f, "Prop Metal", {"lantern"}, {"metal"}},
        {"Explosive Barrel", 8.0f, 1.0f, "Prop Red", {"barrel"}, {"red", "explosive"}},
        {"Second Explosive Barrel", 8.0f, 1.0f, "Prop Red", {"barrel"}, {"red", "explosive"}},
    };
    return props;
}

// Keeps the order and any duplicates and drops the weights, which callers check separately where
// they matter.
std::vector<std::string> Words(const std::vector<Verrin::Common::WeightedItem<std::string>>& items) {
    std::vector<std::string> words;
    for (const auto& item : items) words.push_back(item.Item());
    return words;
}

// Whole words, case included: "Ball" does not match "ball".
bool Contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// The lookup's own answer is not passed on, so a caller that can't be sure the object has an
// entity checks IsNull on the result, as ExpectProps does.
Entity EntityOf(const SceneObject& object) {
    Entity entity;
    Verrin::Entities::TryGetEntity(object, entity);
    return entity;
}

// A missing object gives -1, which no prop weighs, so the comparison fails with a readable number.
// An object that is found must have a RigidBody. The lookup is made anew on each call, so it holds
// after a scene load too.
float MassOf(const char* name) {
    SceneObject* found = SceneObject::Find(name);
    return found != nullptr ? found->GetComponent<Engine::RigidBody>()->mass() : -1.0f;
}

class FurnishedSceneTest : public GameTest::GameBoot {
protected:
    // Resolved from the active scene's container on each call, so no entity is kept over a scene
    // load. Before a boot Scene() throws.
    static Entity User() { return Scene().Resolve<Verrin::Entities::UserEntities>()->User; }
    static Vector3 Head() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform().position(); }

    // Every prop of the table as placed: its body's mass, its scale, its material, its words (in the
    // scene's word lists too), grabbable, resting on the floor within a few steps of the player.
    static void ExpectProps(const std::vector<Prop>& props) {
        const auto* words = SceneObject::Find(WildWeave::VoiceRoadName)
                                ->GetComponent<Verrin::WildWeave::Voice::Intents::IntentsWordInitializer>();
        // An ASSERT leaves this helper only, not the test that called it: the caller goes on with
        // its next line, and the test is still marked failed.
        ASSERT_NE(words, nullptr);
        // Read once for the whole table; no frame is played in the loop, so the player can't move
        // between props.
        const Vector3 head = Head();
        for (const Prop& prop : props) {
            // The checks below are the same for every row, so the name is what tells which prop
            // failed.
            SCOPED_TRACE(prop.name);
            SceneObject* object = SceneObject::Find(prop.name);
            // A missing prop ends the whole check; the rows after it are not looked at.
            ASSERT_NE(object, nullptr);
            ASSERT_NE(object->GetComponent<Engine::RigidBody>(), nullptr);
            EXPECT_FLOAT_EQ(object->GetComponent<Engine::RigidBody>()->mass(), prop.mass);
            EXPECT_EQ(object->transform().localScale(), Vector3(prop.scale, prop.scale, prop.scale));
            ASSERT_NE(object->GetComponent<Engine::MeshRenderer>(), nullptr);
            const Engine::Material* material = object->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
            ASSERT_NE(material, nullptr);
            // Compares pointers: the renderer must share the registry's own material, and a copy
            // of the same name would fail here.
            EXPECT_EQ(material, Verrin::Common::AssetRegistry::Find(prop.material));
            EXPECT_EQ(material->name(), prop.material);
            EXPECT_NE(object->GetComponent<Verrin::Interaction::Interactables::Grabbable>(), nullptr);
            EXPECT_EQ(object->layer(), PropLayer) << "seen by the entity queries (glue, blasts)";

            const Entity entity = EntityOf(*object);
            // Stops before the component reads below, which need a real entity.
            ASSERT_FALSE(entity.IsNull());
            ASSERT_TRUE(entity.Has<Verrin::Voice::LabelsComponent>());
            const auto& labels = entity.Get<Verrin::Voice::LabelsComponent>();
            EXPECT_EQ(Words(labels.Labels), prop.labels);
            EXPECT_EQ(Words(labels.Specifiers), prop.specifiers);
            // The scene gives its labels without weights of their own, so each must come out at 1.
            for (const auto& label : labels.Labels) EXPECT_FLOAT_EQ(label.Weight(), 1.0f);
            // The prop's own words are not enough: the voice road object keeps the scene's word
            // lists, and each word must be there as well.
            for (const std::string& label : prop.labels) EXPECT_TRUE(Contains(words->Labels(), label)) << label;
            for (const std::string& specifier : prop.specifiers)
                EXPECT_TRUE(Contains(words->Specifiers(), specifier)) << specifier;

            const Vector3 at = object->transform().position();
            EXPECT_GT(at.y, 0.0f) << "above the floor";
            EXPECT_LT(at.y, 0.5f) << "resting on it";
            // Height is zeroed on both sides so that only the distance along the floor counts. A
            // prop 4.9 m away at 0.2 m, seen from a head at 1.6 m, would otherwise measure about
            // 5.1 m and fail.
            EXPECT_LT(Vector3::Distance(Vector3(at.x, 0, at.z), Vector3(head.x, 0, head.z)), 5.0f) << "near the start";
        }
    }
};

// Both passes run in one process, flat screen first, and each covers the tower and then the
// courtyard, so a prop missing on one kind of display only is told apart by the trace.
TEST_F(FurnishedSceneTest, TheTowerAndTheCourtyardHoldTheirPropsWithTheirMassesScalesColoursAndWords) {
    for (const bool headset : {false, true}) {
        SCOPED_TRACE(headset ? "headset" : "flat screen");
        // The framework has already called SetUp for the first pass, so only the second needs the
        // pair. This TearDown also checks the first pass's log for errors; the framework's own
        // TearDown checks the second's.
        if (headset) {
            TearDown();
            SetUp();
        }
        Boot(headset);
        // Time for the props to settle before their heights are checked; GameBoot counts 30 frames
        // as half a second.
        Frames(30);
        ExpectProps(TowerProps());
        ASSERT_NE(SceneObject::Find("Healing Water"), nullptr);
        EXPECT_NE(SceneObject::Find("Healing Water")->GetComponent<Verrin::WildWeave::Damage::HealingWater>(), nullptr);

        // Asked of the scene manager directly, without the game's event and the wait of up to 8 s
        // that LoadCourtyard uses.
        ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
        Frames(30);
        ExpectProps(CourtyardProps());
        EXPECT_EQ(SceneObject::Find("Red Ball"), nullptr) << "the tower's balls stay in the tower";
        for (const char* barrel : {"Explosive Barrel", "Second Explosive Barrel"}) {
            SCOPED_TRACE(barrel);
            SceneObject* object = SceneObject::Find(barrel);
            ASSERT_NE(object, nullptr);
            const auto* ticker = object->GetComponent<Verrin::WildWeave::Explosive::ExplosiveTicker>();
            ASSERT_NE(ticker, nullptr);
            EXPECT_TRUE(ticker->isActiveAndEnabled());
            // The countdown test below relies on this flag, on the enabled ticker and on the full
            // health of 1: it starts the countdown with a small hit.
            EXPECT_TRUE(ticker->_takingDamageStartsTicker);
            ASSERT_TRUE(EntityOf(*object).Has<::WildWeave::HealthComponent>());
            EXPECT_FLOAT_EQ(EntityOf(*object).Get<::WildWeave::HealthComponent>().Current(), 1.0f);
        }
    }
}

TEST_F(FurnishedSceneTest, ATypedCommandChangesTheMassOfTheBallItNamesOnly) {
    // The data folder is the default one, written out only because the switches come after it in
    // Boot's parameters.
    Boot(false, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
    WildWeave::UnlockForDevelopment();
    // No frame is played between a command and its check, so the new mass must be in place when
    // Say returns.
    SpeechConsoleCommand::Say("make the red ball heavier");
    EXPECT_FLOAT_EQ(MassOf("Red Ball"), 1.4f);
    EXPECT_FLOAT_EQ(MassOf("Blue Ball"), 1.0f);
    SpeechConsoleCommand::Say("make it lighter");
    // 1.0 × 1.4 × 0.6 = 0.84: "lighter" works on the present mass, not on the mass the ball was
    // placed with.
    EXPECT_FLOAT_EQ(MassOf("Red Ball"), 1.4f * 0.6f) << "it: the ball of the last command; the multipliers compound";
    EXPECT_FLOAT_EQ(MassOf("Blue Ball"), 1.0f);
    SpeechConsoleCommand::Say("make its weight higher");
    // 0.84 × 1.4 = 1.176.
    EXPECT_FLOAT_EQ(MassOf("Red Ball"), 1.4f * 0.6f * 1.4f) << "its weight: the ball's mass concept";
    EXPECT_FLOAT_EQ(MassOf("Blue Ball"), 1.0f);
    SpeechConsoleCommand::Say("make the red ball normal");
    // "Normal" clears all the steps at once, from 1.176 back to 1.0.
    EXPECT_FLOAT_EQ(MassOf("Red Ball"), 1.0f);
    EXPECT_FLOAT_EQ(MassOf("Blue Ball"), 1.0f);

    // Both crates answer to "crate", but only one has the specifier "green"; its mass becomes 2.8
    // and the wooden one keeps its 5.
    SpeechConsoleCommand::Say("make the green crate heavier");
    EXPECT_FLOAT_EQ(MassOf("Small Green Crate"), 2.0f * 1.4f) << "the crate by its colour";
    EXPECT_FLOAT_EQ(MassOf("Wooden Crate"), 5.0f);

    // The courtyard's words are its own.
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(2);
    WildWeave::UnlockForDevelopment();
    // Neither word is enough alone: "small" also fits the green crate and "ball" also fits the
    // large blue ball. Together they leave one prop, which goes from 0.3 to 0.42.
    SpeechConsoleCommand::Say("make the small ball heavier");
    EXPECT_FLOAT_EQ(MassOf("Small Red Ball"), 0.3f * 1.4f);
    EXPECT_FLOAT_EQ(MassOf("Large Blue Ball"), 4.0f);
}

// "Glue" links the red ball with what is within a metre of it, the blue ball and not the lanterns
// behind; a push on the red ball then drags the blue one along.
TEST_F(FurnishedSceneTest, ATypedGlueJoinsTheBallsAndAPushMovesThemTogether) {
    Boot(false, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
    WildWeave::UnlockForDevelopment();
    Frames(10);
    SceneObject* redBall = SceneObject::Find("Red Ball");
    SceneObject* blueBall = SceneObject::Find("Blue Ball");
    const Entity red = EntityOf(*redBall);
    SpeechConsoleCommand::Say("glue the red ball");
    Verrin::Entities::Components::HashSetComponent<::WildWeave::AttachedEntity> attached;
    // The set is read from the red ball's entity, the one the command named; asserted first
    // because the checks below read from it.
    ASSERT_TRUE(red.TryGetHashSet(attached));
    EXPECT_TRUE(attached.Contains(::WildWeave::AttachedEntity{EntityOf(*blueBall)}));
    for (const char* far : {"Blue Lantern", "Large Yellow Lantern"})
        EXPECT_FALSE(attached.Contains(::WildWeave::AttachedEntity{EntityOf(*SceneObject::Find(far))})) << far;
    Frames(2);

    // Positions are taken after the frames that follow the gluing, so any shift the glue itself
    // causes in them is not counted as the push.
    const Vector3 redBefore = redBall->transform().position();
    const Vector3 blueBefore = blueBall->transform().position();
    const float apart = Vector3::Distance(redBefore, blueBefore);
    ::WildWeave::EntityPhysicsExtensions::DirectForce(Entity::Null, red, {0, 0, 10}, Engine::ForceMode::VelocityChange);
    Frames(25);
    // The push is along z. The two 0.1 m bounds ask only that each ball moved ahead; the distance
    // check after them asks that they moved as a pair.
    EXPECT_GT(redBall->transform().position().z - redBefore.z, 0.1f) << "pushed";
    EXPECT_GT(blueBall->transform().position().z - blueBefore.z, 0.1f) << "dragged along by the glue";
    EXPECT_NEAR(Vector3::Distance(redBall->transform().position(), blueBall->transform().position()), apart, 0.1f);
}

TEST_F(FurnishedSceneTest, OnTheHeadsetTheRedBallIsGrabbedAndThrown) {
    using Verrin::Input::InputSource;
    Boot(true);
    // Hand handlers are registered per hand, so the hand is part of the lookup.
    const auto grabHandler = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    SceneObject* ball = SceneObject::Find("Red Ball");
    ASSERT_NE(ball, nullptr);
    auto* grabbable = ball->GetComponent<Verrin::Interaction::Interactables::Grabbable>();
    // The player reaches down for it: the ball is where the right hand is.
    auto* body = ball->GetComponent<Engine::RigidBody>();
    // Body and transform are both moved, so that neither physics nor the scene still holds the old
    // place when the next frame runs.
    body->SetPosition(grabHandler->Transform().position());
    ball->transform().SetPosition(grabHandler->Transform().position());
    // One frame with the hand still open at the ball, before the grip closes.
    Frame();
    // The button state stays as set until it is changed, so the grip is held through the whole
    // swing below.
    Controller(InputSource::RightHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger;
    Frames(3);
    ASSERT_TRUE(grabHandler->IsGrabbing());
    // The hand must hold this very ball, not something else within reach.
    EXPECT_EQ(grabHandler->Grabbed(), grabbable);

    // The place Boot gave the right controller, so the swing starts without a jump.
    Vector3 hand(0.2f, 1.2f, 0.3f);
    for (int i = 0; i < 10; ++i) {
        // At 60 frames a second each step is about 0.083 m, so ten of them carry the hand from z
        // 0.3 to about 1.13.
        hand.z += 5.0f * FrameDelta;
        // The runtime reports velocity apart from the pose, so the 5 m/s given here must match the
        // step above; moving the position alone would leave the reported speed at zero.
        PlaceController(InputSource::RightHand, hand, GameTest::Quaternion::identity(), {0, 0, 5.0f});
        Frame();
    }
    Controller(InputSource::RightHand).buttons = 0;
    Frames(2);
    EXPECT_FALSE(grabbable->IsGrabbed());
    // Measured after the release, so the way the hand carried the ball doesn't count. The 20
    // frames that follow are a third of a second: at 5 m/s the ball covers about 1.67 m, well over
    // the 1 m asked.
    const Vector3 released = ball->transform().position();
    Frames(20);
    EXPECT_GT(ball->transform().position().z - released.z, 1.0f) << "thrown ahead";
    // Being held and thrown must leave the mass as placed.
    EXPECT_FLOAT_EQ(MassOf("Red Ball"), 1.0f);
}

TEST_F(FurnishedSceneTest, ADamagedBarrelCountsDownAndDestroysItselfAndTheOtherStaysWhole) {
    Boot(false);
    ASSERT_TRUE(Engine::SceneManager::LoadScene(WildWeave::CourtyardSceneName));
    Frames(3);
    SceneObject* barrel = SceneObject::Find("Explosive Barrel");
    SceneObject* other = SceneObject::Find("Second Explosive Barrel");
    ASSERT_NE(barrel, nullptr);
    ASSERT_NE(other, nullptr);
    // Ticker and entity are both read again after the blast, so "destroyed" here means health at
    // zero, with the object still there to be asked.
    const auto* ticker = barrel->GetComponent<Verrin::WildWeave::Explosive::ExplosiveTicker>();
    const Entity entity = EntityOf(*barrel);

    ::WildWeave::EntityDamageExtensions::DirectDamage(Entity::Null, entity, 0.01f, ::WildWeave::DamageType::Kinetic);
    Frames(2);
    EXPECT_TRUE(ticker->IsTicking());
    // The hit is 0.01 of a health of 1, so the barrel can't have died of it; what ends it later is
    // the countdown.
    EXPECT_GT(entity.Get<::WildWeave::HealthComponent>().Current(), 0.9f) << "a scratch";

    // The countdown is 3 s.
    Frames(static_cast<int>(2.5f / FrameDelta));
    // About 2.53 s after the hit, short of the end. The cast to int may drop a frame, which the
    // half second of margin on either side absorbs.
    EXPECT_TRUE(ticker->IsTicking());
    EXPECT_GT(entity.Get<::WildWeave::HealthComponent>().Current(), 0.0f);
    // Brings the time to about 3.53 s, past the end of the countdown.
    Frames(static_cast<int>(1.0f / FrameDelta));
    EXPECT_TRUE(ticker->HasFinishedTicking());
    EXPECT_FLOAT_EQ(entity.Get<::WildWeave::HealthComponent>().Current(), 0.0f) << "destroyed by its own blast";

    const auto* otherTicker = other->GetComponent<Verrin::WildWeave::Explosive::ExplosiveTicker>();
    // Both states are asked, because a countdown that had already run out would no longer be
    // ticking.
    EXPECT_FALSE(otherTicker->IsTicking() || otherTicker->HasFinishedTicking());
    EXPECT_FLOAT_EQ(EntityOf(*other).Get<::WildWeave::HealthComponent>().Current(), 1.0f);
}

TEST_F(FurnishedSceneTest, OnTheFlatScreenTheTowersPoolHealsThePlayerWhileItIsUsed) {
    Boot(false);
    SceneObject* pool = SceneObject::Find("Healing Water");
    ASSERT_NE(pool, nullptr);
    Frames(2);
    // The closest pool is asked for only after frames have been played with the player in the
    // scene.
    EXPECT_EQ(Verrin::WildWeave::Damage::HealingWater::ClosestInstance(),
              pool->GetComponent<Verrin::WildWeave::Damage::HealingWater>());
    ASSERT_NE(pool->transform().Find("Indicator"), nullptr);
    EXPECT_TRUE(pool->transform().Find("Indicator")->sceneObject().activeSelf()) << "the nearest pool shows it";

    ::WildWeave::HealthComponentExtensions::SetHealth(User(), 0.5f);
    Frames(10);
    // Exact equality: health must not creep up by itself, or the healing measured below would not
    // be the pool's alone.
    EXPECT_FLOAT_EQ(User().Get<::WildWeave::HealthComponent>().Current(), 0.5f) << "not while unused";

    // What the flat screen's interaction marks on the pool while the player uses it.
    const Entity water = EntityOf(*pool);
    water.Add(Verrin::Entities::Components::Interaction::IsInteractedComponent(User()));
    Frames(50);
    // 0.1 health a second for 50 frames is about 0.083, so 0.5 becomes about 0.583. The tolerance
    // of 0.01 equals six frames of healing, room for a start or end a frame or so off.
    EXPECT_NEAR(User().Get<::WildWeave::HealthComponent>().Current(), 0.5f + 0.1f * 50 * FrameDelta, 0.01f);
    water.Remove<Verrin::Entities::Components::Interaction::IsInteractedComponent>();
    // Taken right after the mark is removed, with no frame between, so healing that went on would
    // show in the next ten frames.
    const float healed = User().Get<::WildWeave::HealthComponent>().Current();
    Frames(10);
    EXPECT_FLOAT_EQ(User().Get<::WildWeave::HealthComponent>().Current(), healed);
}

// An entity's words as scene files write them: a word alone (weight 1) or with its weight; anything
// else refuses the file, naming the object, the component and the field.
TEST_F(FurnishedSceneTest, AnEntitysWordsAreReadWithTheirWeightsAndABadWordRefusesTheFile) {
    Boot(false);
    // Builds a scene file of one object whose labels are the argument, and reads it from text as a
    // file's content would be. Refusals come back in the plan's errors; "words.json" is only the
    // name given to the reader.
    const auto scene = [](const nlohmann::json& labels) {
        // In these braces a list made up of pairs that each start with a string becomes a JSON
        // object, and any other list an array; an added or dropped pair of braces changes the
        // file's shape.
        const nlohmann::json file = {
            {"format", 1},
            {"scene", "Words"},
            {"objects",
             {{{"name", "Thing"},
               {"components",
                {{{"type", "Verrin.Entities.EntityBehavior"},
                  {"fields",
                   {{"_components", {{{"type", "Verrin.Voice.LabelsComponent"}, {"Labels", labels}, {"Specifiers", {"odd"}}}}}}}}}}}}}};
        return Engine::SceneReader::ReadScene(file.dump(), "words.json", WildWeave::SceneFileOptions());
    };

    // Both accepted forms in one list: a bare word, and an object with its weight.
    const auto good = scene({"thing", {{"_item", "gadget"}, {"_weight", 0.5}}});
    ASSERT_TRUE(good->errors().empty()) << good->errors().front().ToString();
    // Built into a scene of its own, so its root objects are just those of the file.
    Engine::Scene& built = Engine::SceneManager::CreateScene("Words");
    std::vector<Engine::SceneFileError> errors;
    ASSERT_TRUE(good->Build(built, errors));
    std::vector<SceneObject*> roots;
    built.GetRootSceneObjects(roots);
    // Asserted before the first root is used, as the label count is before its items are indexed.
    ASSERT_EQ(roots.size(), 1u);
    const auto& labels = EntityOf(*roots[0]).Get<Verrin::Voice::LabelsComponent>();
    ASSERT_EQ(labels.Labels.size(), 2u);
    EXPECT_EQ(labels.Labels[0].Item(), "thing");
    EXPECT_FLOAT_EQ(labels.Labels[0].Weight(), 1.0f);
    EXPECT_EQ(labels.Labels[1].Item(), "gadget");
    EXPECT_FLOAT_EQ(labels.Labels[1].Weight(), 0.5f);
    EXPECT_EQ(Words(labels.Specifiers), std::vector<std::string>{"odd"});

    // `labels` holds one bad entry, and `says` is the part of the message that tells its kind of
    // mistake from the others.
    struct Bad {
        nlohmann::json labels;
        const char* says;
    };
    // A number for a word, a weight without its word, an unknown member, and a word that is not
    // text. The misspelled weight matters: were it passed over, the word would quietly get weight
    // 1 instead of 2. The outer braces make each a list of one, hence index 0 in the messages.
    for (const Bad& bad : {Bad{{3}, "expected a word"}, Bad{{{{"_weight", 2}}}, "needs its '_item'"},
                           Bad{{{{"_item", "thing"}, {"_weigth", 2}}}, "'_weigth' is not a word's member"},
                           Bad{{{{"_item", 7}}}, "'_item' is not a word's member"}}) {
        SCOPED_TRACE(bad.labels.dump());
        const auto refused = scene(bad.labels);
        // One mistake gives one error, with no follow-on errors from the same entry; it also makes
        // front() below valid.
        ASSERT_EQ(refused->errors().size(), 1u);
        const std::string error = refused->errors().front().ToString();
        // The parts of the place are looked for one by one, so the wording between them may change
        // without failing the test.
        EXPECT_NE(error.find("object 'Thing'"), std::string::npos) << error;
        EXPECT_NE(error.find("_components"), std::string::npos) << error;
        EXPECT_NE(error.find("Labels[0]"), std::string::npos) << error;
        EXPECT_NE(error.find(bad.says), std::string::npos) << error;
    }
}

} // namespace

} // namespace FurnishedSceneTests
