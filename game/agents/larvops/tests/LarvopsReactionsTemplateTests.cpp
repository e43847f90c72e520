// The reactions as a Larvops template carries them: read from a template file with their settings assets
// by key, each copy's installers bind its own player, eyes, material and contact forwarder, and damage
// and death reach only the copy they hit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationFieldTables.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/LookAtAnimator.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweens.h"
#include "game/agents/FieldTables.h"
#include "game/agents/larvops/LarvopsFieldTables.h"
#include "game/agents/larvops/LarvopsHover.h"
#include "game/agents/larvops/LarvopsReactionAssets.h"
#include "game/agents/larvops/LarvopsReactionSystem.h"
#include "game/agents/larvops/LarvopsReactions.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/courtyard/FieldTables.h"
#include "game/courtyard/OnCollisionEnterDelegate.h"
#include "game/damage/types/HealthComponent.h"
#include "game/flow/installers/FieldTables.h"
#include "packages/ai/behaviour/IBehavior.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/proxies/FieldTables.h"

namespace LarvopsReactionsTemplateTests {

using Verrin::AI::Interfaces::IBehavior;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Larvops::LarvopsReactionSystem;
using namespace Verrin::WildWeave::Agents::Larvops::Actions;

namespace {

// One creature in template form. A component's "id" is the name that the "component" references in
// the installer fields point at, so the same LarvopsBehavior, "main", serves both as the "Actions"
// behaviour and as the attacking behaviour. The two BehaviorInstallers differ in _id, which keeps
// the two behaviours apart in one container. Trail starts inactive and Hover active, and the test
// below reads both flags to see which reaction ran.
constexpr const char* LarvopsFile = R"({ "format": 1, "template": "test-larvops", "root": {
  "name": "Larvops", "id": "larvops",
  "components": [
    { "type": "Verrin.Entities.EntityBehavior" },
    { "type": "Verrin.WildWeave.EntityInstaller" },
    { "type": "Verrin.WildWeave.Agents.Installers.BehaviorInstaller", "fields": { "_behavior🅘": { "component": "main" }, "_id": "Actions" } },
    { "type": "Verrin.WildWeave.Agents.Installers.BehaviorInstaller", "fields": { "_behavior🅘": { "component": "reactions" }, "_id": "Reactions" } },
    { "type": "Verrin.WildWeave.Agents.Installers.MotionInstaller", "fields": { "_motion🅘": { "component": "motion" } } },
    { "type": "Verrin.WildWeave.Agents.Installers.GazeInstaller", "fields": { "_gaze🅘": { "component": "gaze" } } },
    { "type": "Verrin.WildWeave.Agents.Installers.PerceptionInstaller", "fields": { "_perception🅘": { "component": "perception" } } },
    { "type": "Verrin.WildWeave.Agents.Installers.AttackingBehaviorInstaller", "fields": { "_attackingBehavior🅘": { "component": "main" } } },
    { "type": "Verrin.WildWeave.Agents.Installers.HoverInstaller", "fields": { "_hover🅘": { "component": "hover" } } },
    { "type": "Verrin.WildWeave.Agents.Larvops.LarvopsReactionPartsInstaller", "fields": { "_animationPlayer": { "component": "player" },
      "_eyesAnimator": { "component": "eyes" }, "_combinedMaterials": { "component": "material" }, "_collisionEnter": { "component": "contacts" } } },
    { "type": "Engine.SphereCollider", "fields": { "radius": 0.3 } },
    { "type": "Engine.RigidBody", "fields": { "mass": 1, "useGravity": false } },
    { "type": "WildWeave.OnCollisionEnterDelegate", "id": "contacts" },
    { "type": "Engine.AnimationPlayer", "id": "player" },
    { "type": "Engine.LookAtAnimator", "id": "eyes" },
    { "type": "WildWeave.CombineMaterialsToSingleInstance", "id": "material" },
    { "type": "LarvopsReactionsTemplateTests.RecordingMotion", "id": "motion" },
    { "type": "LarvopsReactionsTemplateTests.RecordingGaze", "id": "gaze" },
    { "type": "LarvopsReactionsTemplateTests.TestPerception", "id": "perception" },
    { "type": "Verrin.WildWeave.Agents.Larvops.LarvopsBehavior", "id": "main" },
    { "type": "Verrin.WildWeave.Agents.Larvops.LarvopsReactionSystem", "id": "reactions", "fields": {
      "_damagedSettings": "Test Larvops Damaged", "_deathSettings": "Test Larvops Death", "_deathTrailEffect": "trail",
      "_damageRequiredForReaction": 5, "_shouldPlayDamagedReactionAnimation": true, "_shouldDamageInterruptAttack": false } }
  ],
  "children": [
    { "name": "Hover", "id": "lift", "components": [ { "type": "Verrin.WildWeave.Agents.Larvops.LarvopsHover", "id": "hover" } ] },
    { "name": "Trail", "id": "trail", "active": false }
  ] } })";

// Counts the kill events that get through to a listener on one entity, which lets the test tell
// when the death is announced from when the killing event was first raised.
struct KillCounter {
    void OnKilled(::WildWeave::EntityKilledEvent&) { ++kills; }
    int kills = 0;
};

// Boots a scene and places two copies of the template in it, each with its own sub-container. The
// settings assets are members of the fixture, so they stay at one address for as long as the
// copies refer to them.
class LarvopsTemplateTest : public EngineTesting::EngineFixture {
protected:
    // Runs once before the first test of the suite. The type names and fields in the template text
    // are looked up in these tables, so they have to be registered before SetUp loads the text.
    static void SetUpTestSuite() {
        Engine::RegisterPhysicsFieldTables();
        Engine::RegisterAnimationFieldTables();
        Verrin::WildWeave::Agents::RegisterAgentFieldTables();
        Verrin::WildWeave::RegisterFlowInstallersFieldTables();
        Verrin::Entities::RegisterEntitiesProxiesFieldTables();
        WildWeave::RegisterCourtyardFieldTables();
        Verrin::WildWeave::Agents::Larvops::RegisterLarvopsFieldTables();
        // The key makes a repeated registration of the three test parts a no-op. Implements names
        // the interface under which a part can stand in an installer's field, such as
        // RecordingMotion in MotionInstaller's _motion.
        Engine::FieldTables::RegisterOnce("LarvopsReactionsTemplateTests", [] {
            using namespace Verrin::AI::Interfaces;
            Engine::FieldTableBuilder<AgentTests::TestPerception>("LarvopsReactionsTemplateTests.TestPerception", "LarvopsReactionsTemplateTests")
                .Implements<IPerception>()
                .Register();
            Engine::FieldTableBuilder<AgentTests::RecordingMotion>("LarvopsReactionsTemplateTests.RecordingMotion", "LarvopsReactionsTemplateTests")
                .Implements<IMotion>()
                .Register();
            Engine::FieldTableBuilder<AgentTests::RecordingGaze>("LarvopsReactionsTemplateTests.RecordingGaze", "LarvopsReactionsTemplateTests")
                .Implements<IGaze>()
                .Register();
        });
    }
    // The order matters: the entity hooks and the scene are registered before Boot, the scene
    // container is there to fetch only after Boot, and the assets must be in the registry before
    // the template that names them is loaded. A fatal assertion here keeps the test body from
    // running.
    void SetUp() override {
        EngineFixture::SetUp();
        Verrin::Entities::Components::EntityDestroyComponentAdder::OnInitialize();
        Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
        Engine::SceneManager::RegisterScene("Dungeon", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::GameRuntime::Register();
        Engine::Application::Boot("Dungeon");
        scene = Engine::GameRuntime::ActiveSceneContainer();
        ASSERT_NE(scene, nullptr);
        // Both ends of each range are equal, so a value taken from it is known: a spin time picked
        // between 1 and 1 is 1.
        damaged._spinTime = {1.0f, 1.0f};
        damaged._spinRecoveryTime = 0.5f;
        death._spinTime = {1.0f, 1.0f};
        death._shakeInterval = {10.0f, 10.0f};
        Verrin::Common::AssetRegistry::Register("Test Larvops Damaged", damaged);
        Verrin::Common::AssetRegistry::Register("Test Larvops Death", death);
        Engine::SceneReadOptions options;
        // Settings fields in the template hold keys, such as "Test Larvops Damaged", and this
        // callback turns each key into the registered asset.
        options.findAsset = [](std::string_view key) { return Verrin::Common::AssetRegistry::Find(key); };
        const Engine::TemplateLoadResult loaded = Engine::TemplateLibrary::LoadText(LarvopsFile, "test-larvops.json", options);
        // The first error is read only when there is one, since front() on an empty list is
        // undefined.
        ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front().ToString());
        for (int i = 0; i < 2; ++i) larvops.push_back(Spawn(i));
        // Gives the new copies one frame before a test raises events on them.
        Frames(1);
    }
    // Tweens live in a global manager, so they are dropped first, before the base fixture tears
    // down the objects they may be moving.
    void TearDown() override {
        Engine::TweenManager::Reset();
        EngineFixture::TearDown();
    }
    // Binds a proxy under an id of its own, "larvops 0" or "larvops 1", and resolves it at once,
    // which creates the copy from the template. Without separate ids the two bindings could not be
    // told apart in the scene container. The entity is appended in step with the object SetUp
    // stores, so entities[i] belongs to larvops[i].
    Engine::SceneObject* Spawn(int number) {
        const std::string id = "larvops " + std::to_string(number);
        scene->Bind<Verrin::Entities::EntityProxy>().WithId(id)
            .FromSubContainerResolve(Engine::ObjectContext::FromNewTemplate(Engine::TemplateLibrary::Find("test-larvops")))
            .AsCached();
        auto* proxy = scene->Resolve<Verrin::Entities::EntityProxy>(id).get();
        entities.push_back(proxy->Entity());
        return &proxy->sceneObject();
    }
    // Returns the container of the copy itself rather than the scene's. The object must carry an
    // ObjectContext, as the copies made by Spawn do.
    static std::shared_ptr<Engine::DI::DiContainer> ContainerOf(Engine::SceneObject* o) {
        return o->GetComponent<Engine::ObjectContext>()->Container();
    }
    // Looks a child up by name and gives null when there is none. Inactive children are found too,
    // which the checks on Trail depend on.
    static Engine::SceneObject* Child(Engine::SceneObject* o, const char* name) {
        Engine::Transform* child = o->transform().Find(name);
        return child != nullptr ? &child->sceneObject() : nullptr;
    }

    // Not owned; set in SetUp once the application has booted.
    Engine::DI::DiContainer* scene = nullptr;
    LarvopsDamagedReactionScriptableObject damaged{"Test Larvops Damaged"};
    LarvopsDeathReactionScriptableObject death{"Test Larvops Death"};
    std::vector<Engine::SceneObject*> larvops;
    std::vector<Entity> entities;
};

} // namespace

// First checks what each copy's container hands out, then raises damage on copy 0 and death on
// copy 1 and looks at both copies after each event.
TEST_F(LarvopsTemplateTest, EachCopyBindsItsOwnPartsAndReactsAlone) {
    ASSERT_EQ(larvops.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Engine::SceneObject* o = larvops[i];
        const auto container = ContainerOf(o);
        auto* reactions = o->GetComponent<LarvopsReactionSystem>();
        ASSERT_NE(reactions, nullptr);
        // The cast gives the address of the IBehavior part of the object, which is what the
        // container returns and may differ from the address of the whole component.
        EXPECT_EQ(container->Resolve<IBehavior>("Reactions").get(), static_cast<IBehavior*>(reactions));
        EXPECT_EQ(container->Resolve<Engine::AnimationPlayer>().get(), o->GetComponent<Engine::AnimationPlayer>());
        EXPECT_EQ(container->Resolve<Engine::LookAtAnimator>().get(), o->GetComponent<Engine::LookAtAnimator>());
        EXPECT_EQ(container->Resolve<::WildWeave::CombineMaterialsToSingleInstance>().get(),
                  o->GetComponent<::WildWeave::CombineMaterialsToSingleInstance>());
        EXPECT_EQ(container->Resolve<::WildWeave::OnCollisionEnterDelegate>().get(), o->GetComponent<::WildWeave::OnCollisionEnterDelegate>());
        EXPECT_EQ(reactions->Body(), o->GetComponent<Engine::RigidBody>());
        // Assets are shared: both copies must point at the very objects in the fixture, whereas
        // the scene parts checked around them must be the copy's own.
        EXPECT_EQ(reactions->_damagedSettings.Get(), &damaged);
        EXPECT_EQ(reactions->_deathSettings.Get(), &death);
        // The id "trail" in the template has to lead to this copy's child, not to the other copy's
        // or the template's.
        EXPECT_EQ(reactions->_deathTrailEffect.Get(), Child(o, "Trail"));
        EXPECT_FLOAT_EQ(reactions->_damageRequiredForReaction, 5.0f);
        EXPECT_FALSE(reactions->_shouldDamageInterruptAttack);
    }

    KillCounter killed;
    // Subscribed to copy 1 before it is killed, so that an event passed on too early would be
    // counted.
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<&KillCounter::OnKilled>(entities[1], &killed);
    auto* first = larvops[0]->GetComponent<LarvopsReactionSystem>();
    auto* second = larvops[1]->GetComponent<LarvopsReactionSystem>();
    // The damage of 5 equals _damageRequiredForReaction, so this also pins down that reaching the
    // threshold exactly is enough.
    entities[0].Event(::WildWeave::EntityHealthDamagedEvent{5.0f}).From(Entity::Null).Invoke();
    Frames(1);
    // The cast gives null both for no action and for an action of another type, so one check
    // covers both.
    EXPECT_NE(std::dynamic_pointer_cast<LarvopsDamagedReaction>(first->CurrentAction()), nullptr);
    EXPECT_FALSE(Child(larvops[0], "Hover")->activeSelf()) << "its own hover";
    EXPECT_TRUE(Child(larvops[1], "Hover")->activeSelf());
    // Copy 1 took no damage and must still be without an action.
    EXPECT_EQ(second->CurrentAction(), nullptr);

    entities[1].Event(::WildWeave::EntityKilledEvent{}).From(Entity::Null).Invoke();
    Frames(1);
    EXPECT_NE(std::dynamic_pointer_cast<LarvopsDeathReaction>(second->CurrentAction()), nullptr);
    EXPECT_TRUE(Child(larvops[1], "Trail")->activeSelf());
    EXPECT_FALSE(Child(larvops[0], "Trail")->activeSelf());
    // The killing event has been raised, yet this listener has not received it: while the death
    // reaction plays, the kill is held back.
    EXPECT_EQ(killed.kills, 0);
    // Long enough for the death reaction to end. The kill must then reach the listener exactly
    // once, neither lost nor repeated.
    Frames(60);
    EXPECT_EQ(killed.kills, 1);
}

} // namespace LarvopsReactionsTemplateTests
