// Grimoire pages on the real entity events, spawning, timers and save framework: reading distance,
// the conditions, collecting once, crumbling, and pages remembered across restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/di/SceneContext.h"
#include "engine/files/Folders.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TempFolder.h"
#include "game/concepts/AbstractConceptInitializer.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/NonGenericAbstractEntityConcepts.h"
#include "game/save/GameSaveRecords.h"
#include "game/save/GrimoireNotesSaveData.h"
#include "game/voice/ActivateTowerSpellVoiceEvent.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "game/voice/grimoire/GrimoirePage.h"
#include "game/voice/grimoire/GrimoirePageSpawner.h"
#include "game/voice/grimoire/GrimoirePageUsedEvent.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/entities/core/dispatch/EntityDestroyedListenerOrder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/saving/testing/SavingTestSupport.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"
#include "packages/voice/LabelsComponent.h"

namespace GrimoirePageTests {

namespace {

using namespace Verrin::WildWeave::Voice;
using Engine::Vector3;
using Verrin::Entities::BoxedValue;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Save::GrimoireNotesSaveData;
using Amount = Verrin::WildWeave::Voice::Intents::AmountModifier;
using Page = GrimoirePage;

// The proof a test page watches for.
struct PokeEvent {};
// No pair in these tests watches this type, so raising it shows that a page ignores foreign
// events.
struct OtherEvent {};

// What the listeners set up by StartRun have noted; each run starts with empty lists.
struct Heard {
    std::vector<Entity> used;
    std::vector<Entity> spawnedByPage;
    std::vector<Entity> destroyed;
};
// Static storage lets the free function OnUsed reach the same lists as the fixture's lambdas.
Heard& Record() {
    static Heard heard;
    return heard;
}
void OnUsed(GrimoirePageUsedEvent&, Entity target) { Record().used.push_back(target); }

// StartRun and EndRun are kept apart from SetUp and TearDown so that Restart can play several runs
// of the game within one test. Tests place a page with Place, give its proof with Poke and pass
// time with Frames, then look at the record and at Record().
class GrimoireScene : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        StartRun();
    }
    // The run ends before the scene fixture goes, the reverse of SetUp.
    void TearDown() override {
        EndRun();
        SceneEntityFixture::TearDown();
    }

    // A scene with its injection context, the spawner of templates, the timers, the player's rig with
    // its head at the origin, and the pages' record (from the save framework when the run saves).
    void StartRun() {
        Record() = Heard{};
        // A finish template cached in the run before must not be reused, so FinishTemplate makes a
        // new one on its next call.
        finish = nullptr;
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Verrin::Entities::Spawning::EntityPrefabSpawner::OnInitialize();
        WildWeave::AbstractConceptInitializer::OnInitialize();
        context = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), context);
        Verrin::Common::CoroutineStarter::Initialize();

        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        // The head stands at x = z = 0 and 1.6 m up, so a page's horizontal distance is simply the
        // length of its x and z.
        rig.head->transform().SetPosition({0, 1.6f, 0});
        context->Container().Bind<Verrin::Scene::User::IUserInfo>().FromInstance(
            std::static_pointer_cast<Verrin::Scene::User::IUserInfo>(user));

        // Without a save folder the record is a plain object that lasts for this run. With one,
        // the installer provides it, and it comes back filled from the file of the run before.
        if (!saves) {
            record = std::make_shared<GrimoireNotesSaveData>();
            context->Container().Bind<GrimoireNotesSaveData>().FromInstance(record);
        } else {
            // The folder, the encryption and the record types are all in place before the
            // installer is installed, and the record is resolved last, from the container it was
            // installed into.
            Engine::Folders::SetPersistentDataPath(saves->path());
            Verrin::Saving::SaveDataInstaller::ResetState();
            Verrin::Saving::SaveDataInstaller::Encryptor::Configure(Verrin::Saving::Tests::kKey,
                                                                     Verrin::Saving::Tests::kVector);
            Verrin::WildWeave::Save::RegisterGameSaveRecords();
            context->Container().Install(*Engine::SceneObject::Create("Save Data")->AddComponent<Verrin::Saving::SaveDataInstaller>());
            record = context->Container().Resolve<GrimoireNotesSaveData>();
        }

        // EndRun clears these listeners, so each run has to subscribe anew.
        EntityEvents::SubscribeTo<GrimoirePageUsedEvent>(Engine::Delegate<void(GrimoirePageUsedEvent&, Entity)>::From(&OnUsed));
        EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(
            Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>::FromLambda(
                this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity spawned, Entity source) {
                    // The spawner places a page with the null entity as source, and pageEntity is
                    // itself null until Place stores it. Without the null check the page's own
                    // spawning would match and be counted among its effects.
                    if (!source.IsNull() && source == pageEntity) Record().spawnedByPage.push_back(spawned);
                }));
        // Only the destruction of a live entity counts: its proxy raises the event again as its scene
        // object goes.
        EntityEvents::SubscribeToBefore<Verrin::Entities::Events::EntityDestroyedEvent>(
            Engine::Delegate<void(Verrin::Entities::Events::EntityDestroyedEvent&, Entity)>::FromLambda(
                this,
                [](Verrin::Entities::Events::EntityDestroyedEvent&, Entity target) {
                    // Listening one order ahead of MarkBeingDestroyed lets the first event through
                    // while the target is still live; the repeated event fails this check.
                    if (!target.IsDestroyed())
                        Record().destroyed.push_back(target);
                }),
            Verrin::Entities::Events::EntityDestroyedListenerOrder::MarkBeingDestroyed - 1);
    }
    // The end of a run as the game's: the records are written on quit and the engine's state goes.
    void EndRun() {
        // Cleared first, so that what the teardown destroys is not noted and the subscriptions of
        // this run do not add to those of the next.
        EntityEvents::ClearListeners<GrimoirePageUsedEvent>();
        EntityEvents::ClearListeners<Verrin::Entities::Spawning::EntitySpawnedEvent>();
        EntityEvents::ClearListeners<Verrin::Entities::Events::EntityDestroyedEvent>();
        // The quit has to come before the installer's state is reset below, since it is what
        // writes the records.
        if (saves) Engine::Application::Shutdown();
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        if (saves) Verrin::Saving::SaveDataInstaller::ResetState();
    }
    // The whole scene is torn down and rebuilt, so pages, templates and the record pointer taken
    // before a restart must not be used after it. What carries over is the save folder, held in
    // saves. pageEntity keeps its old value until the next Place.
    void Restart() {
        EndRun();
        SceneEntityFixture::TearDown();
        SceneEntityFixture::SetUp();
        StartRun();
    }
    // Saves go to real files in a folder of the test's own from here on.
    void SaveToFiles() {
        // Set before the restart so that StartRun takes the file branch; the EndRun in between
        // already treats the run as a saving one.
        saves.emplace("ww-grimoire");
        Restart();
    }

    // One frame is 0.02 s, so 50 frames make a second.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(0.02f);
    }
    static Verrin::Audio::AudioAsset* Sound(const char* name) {
        return Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(name, 1600, 1, 16000));
    }

    // A page template: a small grabbable body with its effect point above it and its disintegrate
    // effect switched off beneath it, watching the pairs.
    Engine::ObjectTemplate* PageTemplate(int32_t number, std::vector<Page::EventConditionPair> pairs) {
        Engine::ObjectTemplate* page = Engine::ObjectTemplate::Create("Grimoire Page");
        Engine::SceneObject& root = page->root();
        root.AddComponent<Verrin::Entities::EntityBehavior>();
        root.AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        // A kinematic body is not moved by gravity, so the page stays at the distance a test
        // chose.
        root.AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        root.AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        Engine::SceneObject* point = Engine::SceneObject::Create("Effect Point", &root.transform());
        // The reading distance is measured from this point, not from the page's origin; the offset
        // is vertical, so horizontally the two agree.
        point->transform().SetLocalPosition({0, 0.2f, 0});
        Engine::SceneObject* crumbs = Engine::SceneObject::Create("Crumbs", &root.transform());
        // The crumbs start inactive so that a test can tell that crumbling switched them on.
        crumbs->SetActive(false);
        auto* grimoire = root.AddComponent<Page>();
        grimoire->SetPageNumber(number);
        // 1.5 m is the reading distance at player scale 1, the figure the distances in the tests
        // are chosen around.
        grimoire->SetReading(1.5f, std::move(pairs));
        // The 2 s is the delay between collecting and crumbling, which is 100 frames. Tests wait
        // 110 frames to be past it.
        grimoire->SetEffects(&point->transform(), Verrin::Common::Prefab(FinishTemplate()), Sound("finish"), 2.0f, crumbs,
                             Sound("crumble"));
        return page;
    }
    Engine::ObjectTemplate* FinishTemplate() {
        // Made on first use and shared by the page templates of one run.
        if (finish == nullptr) {
            finish = Engine::ObjectTemplate::Create("Finish Effect");
            finish->root().AddComponent<Verrin::Entities::EntityBehavior>();
        }
        return finish;
    }
    // The page placed in the scene by its spawner, at the position (its effect point 0.2 m above).
    Page* Place(Engine::ObjectTemplate* page, Vector3 position) {
        Engine::SceneObject* spawner = Engine::SceneObject::Create("Page Spawner");
        // Kept inactive until the template and the record are both set, because Start reads them
        // once and does not look again. Switching the object on and stepping one frame then runs
        // Start.
        spawner->SetActive(false);
        spawner->transform().SetPosition(position);
        auto* placer = spawner->AddComponent<GrimoirePageSpawner>();
        placer->SetGrimoirePage(Verrin::Common::Prefab(page));
        // Hands over the same record the test holds, so numbers a test puts in it beforehand
        // decide whether the page appears.
        context->Container().Inject(*placer);
        spawner->SetActive(true);
        Frames(1);
        // Overwritten on each call, also with the null entity when nothing was spawned, so
        // spawnedByPage follows the page placed last.
        pageEntity = placer->SpawnedPage();
        Engine::Handle<Engine::SceneObject> made;
        // Null is returned when no entity was spawned, and the line after also gives null for an
        // entity whose object has no page component. A test that must tell the two apart checks
        // pageEntity.
        if (pageEntity.IsNull() || !Verrin::Entities::Components::TryGetGameObject(pageEntity, made)) return nullptr;
        return made->GetComponent<Page>();
    }
    // With no conditions the event's type alone is the proof.
    static Page::EventConditionPair Pair(Engine::TypeId event, std::vector<std::shared_ptr<const Page::Condition>> conditions = {}) {
        Page::EventConditionPair pair;
        pair._event = event;
        pair._conditions = std::move(conditions);
        return pair;
    }
    // Aimed at the null entity by default: a page hears its proof whatever the target, and a
    // target matters just to conditions that look at it.
    static void Poke(Entity target = Entity::Null) { EntityEvents::Invoke(PokeEvent{}, target, Entity::Null); }
    // Exactly one entry, so a number written twice fails as well as a missing one.
    bool Listed(int32_t number) const {
        return std::count(record->PageNumber.begin(), record->PageNumber.end(), number) == 1;
    }

    std::shared_ptr<Engine::DI::SceneContext> context;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<GrimoireNotesSaveData> record;
    Engine::ObjectTemplate* finish = nullptr;
    Entity pageEntity;
    // Empty while a test does without files. As a member it outlives TearDown, so the folder is
    // still there when EndRun writes the records.
    std::optional<EngineTesting::TempFolder> saves;
};

TEST_F(GrimoireScene, APageIsReadWithinItsDistanceOnTheHorizontalPlaneScaledByThePlayerOrWhileHeld) {
    struct Case {
        const char* what;
        float horizontal;
        // Metres from the head down to the effect point. For 3.0 the page goes to y = 1.6 - 3.0 -
        // 0.2 = -1.6 and its point to -1.4, which is 3.0 under the head.
        float below;
        float scale;
        bool held;
        bool read;
    };
    // The limit is 1.5 m times the player's scale: 1.4 passes and 1.6 fails at scale 1, and at
    // scale 2 the limit is 3.0, where 3.0 itself still passes and 3.1 fails. The first case would
    // fail if height counted, the third shows that holding the page lifts the limit.
    const Case cases[] = {
        {"1.4 m away, far below the head", 1.4f, 3.0f, 1.0f, false, true},
        {"1.6 m away", 1.6f, 0.0f, 1.0f, false, false},
        {"1.6 m away but held", 1.6f, 0.0f, 1.0f, true, true},
        {"3 m away from a player of scale 2", 3.0f, 0.0f, 2.0f, false, true},
        {"3.1 m away from a player of scale 2", 3.1f, 0.0f, 2.0f, false, false},
    };
    // Each case needs a number of its own, since a page whose number is already in the record
    // would not be placed.
    int32_t number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->SetScale(c.scale);
        rig.head->transform().SetPosition({0, 1.6f, 0});
        // The effect point is 0.2 m above the page's origin; horizontally it is where the page is.
        Page* page = Place(PageTemplate(number, {Pair(Engine::TypeId::Of<PokeEvent>())}), {c.horizontal, 1.6f - c.below - 0.2f, 0});
        ASSERT_NE(page, nullptr);
        Engine::SceneObject* hand = Engine::SceneObject::Create("Hand");
        auto* grabber = hand->AddComponent<InteractionTests::TestGrabHandler>();
        // The grab is asserted, so a failed grab cannot pass for a page that ignores being held.
        if (c.held) {
            ASSERT_TRUE(grabber->Grab(*page->sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>()));
        }

        Poke();
        // Checked on this case's page and number alone. A page left unread stays in the scene and
        // can be read by a later poke: the one at 1.6 m comes within reach once the scale is 2.
        EXPECT_EQ(page->IsCollected(), c.read);
        EXPECT_EQ(Listed(number), c.read);
        if (c.held) grabber->Release();
        ++number;
    }
}

TEST_F(GrimoireScene, AnEventWhileThePlayerIsAwayIsIgnoredAndCanBeGivenAgainNearby) {
    // 5 m from the head, well outside 1.5 m.
    Page* page = Place(PageTemplate(7, {Pair(Engine::TypeId::Of<PokeEvent>())}), {5, 0, 0});
    ASSERT_NE(page, nullptr);
    Poke();
    EntityEvents::Invoke(OtherEvent{}, Entity::Null, Entity::Null);
    EXPECT_FALSE(page->IsCollected());
    EXPECT_TRUE(record->PageNumber.empty());
    EXPECT_TRUE(Record().used.empty());

    // Horizontally the head is now sqrt(0.5² + 0.5²) = 0.71 m from the page. With the 1.4 m of
    // height to the effect point it would be about 1.57 m, beyond the limit, so this also depends
    // on height being left out.
    rig.head->transform().SetPosition({4.5f, 1.6f, 0.5f});
    // Within reach now, so the event's type is the one thing that can hold the page back.
    EntityEvents::Invoke(OtherEvent{}, Entity::Null, Entity::Null);
    EXPECT_FALSE(page->IsCollected()) << "an event of a type no pair watches";
    Poke();
    EXPECT_TRUE(page->IsCollected());
    EXPECT_EQ(record->PageNumber, std::vector<int32_t>{7});
    EXPECT_EQ(Record().used, std::vector<Entity>{pageEntity});
}

// The conditions are asked directly, without a page or a scene; they need just the entities,
// labels and concepts made here.
TEST(GrimoirePageCondition, EachKindAnswersForWhatItChecks) {
    Verrin::Entities::Components::EntityComponentsRegistry<Verrin::Entities::Components::UserComponent>::RegisterType();
    WildWeave::AbstractConceptInitializer::OnInitialize();
    const Entity player = Entity::CreateEmpty();
    player.Add<Verrin::Entities::Components::UserComponent>();
    const Entity hand = Entity::CreateEmpty();
    // IsTargetUser has to accept the player's parts as well, so the hand gets the player as its
    // parent.
    hand.MakeChildOf(player);
    const Entity ball = Entity::CreateEmpty();
    // The first list holds the labels and the second the specifiers; "red" stands in the second so
    // that a case can show it does not count as a label.
    ball.Add(Verrin::Voice::LabelsComponent{{{"ball", 1.0f}, {"toy", 1.0f}}, {{"red", 1.0f}}});
    // A concept is an entity of its own, apart from the ball that owns it. The cases tell the size
    // entity from both the ball and its mass entity.
    const Entity size = WildWeave::NonGenericAbstractEntityConcepts::GetOrAddConceptEntity(ball, Engine::TypeId::Of<WildWeave::SizeConcept>());
    const Entity mass = WildWeave::NonGenericAbstractEntityConcepts::GetOrAddConceptEntity(ball, Engine::TypeId::Of<WildWeave::MassConcept>());

    auto label = std::make_shared<Page::IsTargetLabelValid>();
    label->_targetLabel = "ball";
    auto sizeConcept = std::make_shared<Page::IsCorrectConcept>();
    sizeConcept->_concept = Engine::TypeId::Of<WildWeave::SizeConcept>();
    auto power = std::make_shared<Page::IsCorrectWWPower>();
    power->_power = WildWeave::WildWeavePower::Sword;
    auto spell = std::make_shared<Page::IsCorrectTowerSpell>();
    spell->_spell = WildWeave::TowerSpell::Magnetize;
    auto amount = std::make_shared<Page::RightAmountModifier>();
    amount->_amountModifier = Amount::Little;

    // One amount in both directions and another amount in the first direction: the condition must
    // look at the amount and not at whether the object grows or shrinks.
    MakeGrowVoiceEvent growLittle;
    growLittle.AmountModifier = Amount::Little;
    MakeShrinkVoiceEvent shrinkLittle;
    shrinkLittle.AmountModifier = Amount::Little;
    MakeGrowVoiceEvent growMuch;
    growMuch.AmountModifier = Amount::Much;

    struct Case {
        const char* what;
        std::shared_ptr<const Page::Condition> condition;
        BoxedValue event;
        Entity target;
        bool valid;
    };
    // Conditions receive the event boxed, so one that expects a certain event type can be handed
    // another. The poke stands for that in the power, spell and amount cases and must give false.
    const BoxedValue poke = BoxedValue::Of(PokeEvent{});
    // Each kind of condition has at least one case that holds and one that fails. The power and
    // spell cases pass the null entity as target, since those two judge the event alone.
    const Case cases[] = {
        {"the player", std::make_shared<Page::IsTargetUser>(), poke, player, true},
        {"a hand of the player", std::make_shared<Page::IsTargetUser>(), poke, hand, true},
        {"a ball is not the player", std::make_shared<Page::IsTargetUser>(), poke, ball, false},
        {"no target is not the player", std::make_shared<Page::IsTargetUser>(), poke, Entity::Null, false},
        {"labelled ball", label, poke, ball, true},
        {"the label is not a specifier", [] { auto c = std::make_shared<Page::IsTargetLabelValid>(); c->_targetLabel = "red"; return c; }(), poke, ball, false},
        {"labels match exactly", [] { auto c = std::make_shared<Page::IsTargetLabelValid>(); c->_targetLabel = "Ball"; return c; }(), poke, ball, false},
        {"no labels", label, poke, player, false},
        {"the size concept entity", sizeConcept, poke, size, true},
        {"the owner is not its concept", sizeConcept, poke, ball, false},
        {"another concept's entity", sizeConcept, poke, mass, false},
        {"the sword by voice", power, BoxedValue::Of(WildWeave::WWPowerVoiceEvent(WildWeave::WildWeavePower::Sword)), Entity::Null, true},
        {"the shield by voice", power, BoxedValue::Of(WildWeave::WWPowerVoiceEvent(WildWeave::WildWeavePower::Shield)), Entity::Null, false},
        {"no power event", power, poke, Entity::Null, false},
        {"the named tower spell", spell, BoxedValue::Of(ActivateTowerSpellVoiceEvent(WildWeave::TowerSpell::Magnetize)), Entity::Null, true},
        {"another tower spell", spell, BoxedValue::Of(ActivateTowerSpellVoiceEvent(WildWeave::TowerSpell::Unknown)), Entity::Null, false},
        {"no spell event", spell, poke, Entity::Null, false},
        {"bigger, a little", amount, BoxedValue::Of(growLittle), ball, true},
        {"smaller, a little", amount, BoxedValue::Of(shrinkLittle), ball, true},
        {"bigger, much", amount, BoxedValue::Of(growMuch), ball, false},
        {"no multiplier event", amount, poke, ball, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.condition->IsValid(c.event, c.target, Entity::Null), c.valid);
    }
}

TEST_F(GrimoireScene, EveryConditionOfAPairMustHoldForTheEventsOfItsType) {
    auto label = std::make_shared<Page::IsTargetLabelValid>();
    label->_targetLabel = "ball";
    auto amount = std::make_shared<Page::RightAmountModifier>();
    amount->_amountModifier = Amount::Little;
    // 1 m away and so within reach, which leaves the conditions to decide.
    Page* page = Place(PageTemplate(2, {Pair(Engine::TypeId::Of<MakeGrowVoiceEvent>(), {label, amount})}), {1, 0, 0});
    ASSERT_NE(page, nullptr);
    const Entity ball = Entity::CreateEmpty();
    ball.Add(Verrin::Voice::LabelsComponent{{{"ball", 1.0f}}, {}});
    const Entity crate = Entity::CreateEmpty();
    crate.Add(Verrin::Voice::LabelsComponent{{{"crate", 1.0f}}, {}});

    MakeGrowVoiceEvent grow;
    grow.AmountModifier = Amount::Little;
    // The amount is right and the label wrong; the next event has the label right and the amount
    // wrong. Each breaks one condition, so a page content with either one alone would be collected
    // here.
    EntityEvents::Invoke(grow, crate, Entity::Null);
    grow.AmountModifier = Amount::Much;
    EntityEvents::Invoke(grow, ball, Entity::Null);
    EXPECT_FALSE(page->IsCollected());
    grow.AmountModifier = Amount::Little;
    // Both conditions hold in the same event. The half matches before it must not have added up to
    // a proof.
    EntityEvents::Invoke(grow, ball, Entity::Null);
    EXPECT_TRUE(page->IsCollected());
}

// Collecting runs once per life of the page, however often the proof is given before it crumbles.
TEST_F(GrimoireScene, APageProvenAgainDuringItsCrumbleDelayPlaysAndCrumblesOnce) {
    // Both pairs watch the same event, so a single poke proves the page twice over.
    Page* page = Place(PageTemplate(3, {Pair(Engine::TypeId::Of<PokeEvent>()), Pair(Engine::TypeId::Of<PokeEvent>())}), {1, 0, 0});
    ASSERT_NE(page, nullptr);
    Engine::SceneObject* pageObject = &page->sceneObject();
    // Looked up while the crumbs are still a child of the page, because crumbling detaches them.
    // The handle turns null when the object is destroyed, which the end of the test relies on.
    Engine::Handle<Engine::SceneObject> crumbs(&pageObject->transform().Find("Crumbs")->sceneObject());
    const Entity collected = pageEntity;

    Poke();
    // Counted before a frame has passed: effect and sound start with the collecting itself.
    ASSERT_EQ(Record().spawnedByPage.size(), 2u) << "the finish effect and its sound";
    // 50 x 0.02 s = 1 s, half of the 2 s delay, so the two pokes that follow reach a page that is
    // collected but not yet crumbled.
    Frames(50); // a second
    Poke();
    Poke();
    // 110 frames in all, 2.2 s, so the page has crumbled before the last poke.
    Frames(60); // past the timer
    Poke();
    Frames(10);

    EXPECT_EQ(Record().used, std::vector<Entity>{collected});
    EXPECT_EQ(Record().spawnedByPage.size(), 3u) << "the finish effect, its sound and the crumbling's sound";
    // Compared with the one entity, because effects and sounds may be destroyed in the same time.
    EXPECT_EQ(std::count(Record().destroyed.begin(), Record().destroyed.end(), collected), 1);
    EXPECT_EQ(record->PageNumber, std::vector<int32_t>{3});
    ASSERT_TRUE(crumbs) << "the crumbs outlive the page for a while";
    EXPECT_TRUE(crumbs->activeSelf());
    // Detached from the page, otherwise they would have gone with it.
    EXPECT_EQ(crumbs->transform().parent(), nullptr);
    // The crumbs were let go at about 2 s and 2.4 s have passed so far; another 250 x 0.02 s = 5 s
    // brings it to 7.4 s, past the 7 s at which they go.
    Frames(250);
    EXPECT_FALSE(crumbs) << "gone 5 s after crumbling";
}

TEST_F(GrimoireScene, APageAlreadySavedStillPlaysAndCrumblesAndIsListedOnce) {
    // Set before the page is placed, as the spawner reads the record in its Start. 8 is not
    // listed, so the page appears and can then take the listed number.
    record->PageNumber = {1, 6};
    Page* page = Place(PageTemplate(8, {Pair(Engine::TypeId::Of<PokeEvent>())}), {1, 0, 0});
    ASSERT_NE(page, nullptr);
    // A page is placed by the spawner only when not listed; one placed otherwise may be listed already.
    page->SetPageNumber(6);
    Poke();
    Frames(110);
    // Neither a second 6 nor an 8 from the template.
    EXPECT_EQ(record->PageNumber, (std::vector<int32_t>{1, 6}));
    EXPECT_EQ(Record().used.size(), 1u);
    // The finish effect, its sound and the crumbling's sound, as for a page collected for the
    // first time.
    EXPECT_EQ(Record().spawnedByPage.size(), 3u);
    EXPECT_EQ(std::count(Record().destroyed.begin(), Record().destroyed.end(), pageEntity), 1);
}

TEST_F(GrimoireScene, PagesAreSpawnedCollectedAndRememberedAcrossRestarts) {
    // Has to come first: it restarts the run, and templates or pages made before it would be lost.
    SaveToFiles();
    Engine::ObjectTemplate* four = PageTemplate(4, {Pair(Engine::TypeId::Of<PokeEvent>())});
    Page* page = Place(four, {1, 0, 0});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->transform().position(), Vector3(1, 0, 0));
    Poke();
    EXPECT_EQ(record->PageNumber, std::vector<int32_t>{4});
    // 2.2 s, so the page has crumbled when the run ends.
    Frames(110);

    Restart();
    // This record is a new object resolved after the restart, so the 4 can have come from the file
    // alone.
    EXPECT_EQ(record->PageNumber, std::vector<int32_t>{4}) << "read back from its file";
    // The template is built again because the one from before the restart went with its run.
    EXPECT_EQ(Place(PageTemplate(4, {Pair(Engine::TypeId::Of<PokeEvent>())}), {1, 0, 0}), nullptr)
        << "a collected page is not placed again";
    Page* five = Place(PageTemplate(5, {Pair(Engine::TypeId::Of<PokeEvent>())}), {-1, 0, 0});
    ASSERT_NE(five, nullptr);
    // The restart follows at once, without the 2 s for crumbling: the number is listed when the
    // page is collected, not when it crumbles.
    Poke();

    Restart();
    // 5 was added to the list read back from the file; a run that began with an empty list would
    // have saved 5 alone.
    EXPECT_EQ(record->PageNumber, (std::vector<int32_t>{4, 5})) << "in the order collected";
}

TEST_F(GrimoireScene, ASpawnerWithoutAPageTemplatePlacesNothing) {
    Engine::ObjectTemplate* plain = Engine::ObjectTemplate::Create("Not A Page");
    // The template can be spawned as an entity, so the missing page component is what stops the
    // spawner.
    plain->root().AddComponent<Verrin::Entities::EntityBehavior>();
    EXPECT_EQ(Place(plain, {0, 0, 0}), nullptr);
    // Place also returns null for a spawned object without a page component, so this check is what
    // shows that nothing was spawned.
    EXPECT_TRUE(pageEntity.IsNull());
}

} // namespace

} // namespace GrimoirePageTests
