#pragma once
// Lightning in the held magic's game scene (HeldMagicGame: the headset rig and hands, the body history,
// the pause manager, the held magic) with what lightning needs beside it: the held magic's two
// per-hand particle counters, the spoken-spell and spoken-gather handlers, throw detection, the bolt
// and charge-effect templates, an enemy on the enemy layer and a listener standing in for the default
// cast at its order. The lightning gesture is the game's own, from the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/courtyard/MagicEffectCastComponent.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/magic/LightningChargeComponent.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/WildWeavePower.h"
#include "game/magic/held/testing/HeldMagicGame.h"
#include "game/magic/held/testing/HeldMagicScene.h"
#include "game/magic/held/testing/ShippedGraphs.h"
#include "game/magic/lightning/WildWeaveLightning.h"
#include "game/magic/lightning/WildWeaveLightningBolt.h"
#include "game/magic/throw/WildWeaveThrow.h"
#include "game/user/CameraShakeEvent.h"
#include "game/magic/voice/GatherMagicHandler.h"
#include "game/magic/voice/WWSpellHandler.h"
#include "game/voice/GatherMagicVoiceEvent.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/GestureGraphTypes.h"
#include "packages/gestures/testing/GestureTestSupport.h"

namespace LightningTest {

using namespace HeldMagicTest;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::LightningChargeComponent;
using WildWeave::MagicThrownEvent;
using WildWeave::WildWeaveLightning;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ChargeChanged = Verrin::Entities::Events::EntityComponentChangedEvent<LightningChargeComponent>;

class LightningGame : public HeldMagicGame {
protected:
    static constexpr float CounterRadius = 0.15f;
    // The runtime's headset type of a Quest 2: the platform has full aim assistance unless a test says
    // otherwise.
    static constexpr int32_t Quest2HeadsetType = 9;
    // An enemy 6 m ahead, about 11 degrees to the right of a throw straight ahead from the right palm.
    static constexpr Vector3 EnemyPosition{1.4f, 1.2f, 6.3f};

    void TearDown() override {
        EntityEvents::ClearListeners<MagicThrownEvent>();
        EntityEvents::ClearListeners<ChargeChanged>();
        EntityEvents::ClearListeners<WildWeave::EntityDamagedEvent>();
        EntityEvents::ClearListeners<WildWeave::MagicParticleHitEntityEvent>();
        HeldMagicGame::TearDown();
        graphs.Release();
    }

    void BuildMagic(Engine::Scene&, SceneObject& game, SceneObject& magic) override {
        AddCountersOnlyCast(magic, CounterRadius);

        rival = GestureTest::HandAboveGraph(2.5f);
        SceneObject* spells = SceneObject::Create("Spells", &game.transform());
        lightning = spells->AddComponent<WildWeaveLightning>();
        // The game's lightning gesture (both hands in front of the chest, palms 25 to 70 cm apart).
        graphs.Load({"lightning.json"});
        EXPECT_NE(ShippedGraphs::Find("Lightning"), nullptr) << "lightning.json did not load";
        lightning->SetBehaviorGraph(ShippedGraphs::Find("Lightning"));
        lightning->SetBehaviorGraphsToDisable({rival});
        lightning->SetLightningPrefab(Verrin::Common::Prefab(MakeBolt()));
        lightning->SetLightningHandsEffectPrefab(Verrin::Common::Prefab(MakeChargeEffect()));
        crackle = Engine::AudioClip::Create("Crackle", 44100, 1, 44100);
        lightning->SetElectricLoop(crackle, nullptr);
        lightning->SetFullAimAssistPlatformMask(aimAssist);
        spellHandler = spells->AddComponent<WildWeave::WWSpellHandler>();
        spellHandler->SetSpells({WildWeave::WWVoiceSpell("Lightning", WildWeavePower::Lightning, {"thunder", "bolt"})});
        spells->AddComponent<WildWeave::GatherMagicHandler>();
        thrower = spells->AddComponent<WildWeave::WildWeaveThrow>();
        thrower->SetMinimumSpeed(2.0f);
    }

    // Boots the scene, with an enemy ahead and a listener at the default cast's place.
    void Start() {
        Feed().headsetType = Quest2HeadsetType;
        Boot();
        ASSERT_NE(lightning, nullptr);
        ASSERT_TRUE(lightning->enabled());
        enemyObject = StillBox("Enemy", EnemyPosition, {0.6f, 1.8f, 0.6f}, WildWeaveLightning::EnemyLayer);
        ASSERT_TRUE(Verrin::Entities::TryGetEntity(*enemyObject, enemy));
        enemy.Set(WildWeave::HealthComponent{1.0f});

        Ext::SubscribeTo<MagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(MagicThrownEvent&)>::FromLambda(&laterThrows, [this](MagicThrownEvent&) { ++laterThrows; }),
            WildWeave::MagicThrowListenerOrder::DefaultCast);
        Ext::SubscribeTo<ChargeChanged>(
            entities->User,
            Engine::Delegate<void(ChargeChanged&)>::FromLambda(&heardCharges,
                                                              [this](ChargeChanged& e) { heardCharges.push_back(e.Component.Charge); }));
        Ext::SubscribeTo<WildWeave::EntityDamagedEvent>(
            enemy, Engine::Delegate<void(WildWeave::EntityDamagedEvent&, Entity, Entity)>::FromLambda(
                       &damages, [this](WildWeave::EntityDamagedEvent& e, Entity, Entity source) {
                           damages.push_back(e.InflictedDamage);
                           damageSources.push_back(source);
                       }));
        Ext::SubscribeTo<WildWeave::MagicParticleHitEntityEvent>(
            enemy, Engine::Delegate<void(WildWeave::MagicParticleHitEntityEvent&, Entity, Entity)>::FromLambda(
                       &hitSources, [this](WildWeave::MagicParticleHitEntityEvent&, Entity, Entity source) {
                           hitSources.push_back(source);
                       }));
        RecordCasts();
        HandsTogether();
        Frames(2);
    }

    float Charge() const {
        LightningChargeComponent charge;
        return entities->User.TryGet(charge) ? charge.Charge : 0.0f;
    }

    // The hands 10 cm apart in front of the chest: no lightning gesture.
    static void HandsTogether() {
        PlaceController(InputSource::LeftHand, {-0.05f, 1.2f, 0.3f});
        PlaceController(InputSource::RightHand, {0.05f, 1.2f, 0.3f});
    }
    // The lightning gesture: the hands 40 cm apart in front of the chest.
    static void HandsApart() {
        PlaceController(InputSource::LeftHand, {-0.2f, 1.2f, 0.3f});
        PlaceController(InputSource::RightHand, {0.2f, 1.2f, 0.3f});
    }
    // The spoken "gather": twenty particles at each hand; counted from the step after next.
    void GatherByVoice() {
        EntityEvents::Invoke(Verrin::WildWeave::Voice::GatherMagicVoiceEvent{});
        Frames(2);
    }
    // A throw of the right hand straight ahead, raised as throw detection raises it.
    void Throw() {
        const MagicThrownEvent thrown{WildWeave::MagicThrowType::RightHand,
                                      Verrin::Common::RayData(user->RightHand()->Palm().position(), Vector3{0.0f, 0.0f, 6.0f})};
        entities->User.Event(thrown).From(entities->RightHand).Invoke();
    }
    // The bolts flying now.
    static std::vector<WildWeave::WildWeaveLightningBolt*> LiveBolts() {
        std::vector<Engine::SceneObject*> roots;
        Engine::SceneManager::GetActiveScene()->GetRootSceneObjects(roots);
        std::vector<WildWeave::WildWeaveLightningBolt*> all;
        for (Engine::SceneObject* root : roots) {
            std::vector<WildWeave::WildWeaveLightningBolt*> bolts;
            root->GetComponentsInChildren(bolts);
            all.insert(all.end(), bolts.begin(), bolts.end());
        }
        return all;
    }
    Vector3 EnemyCentre() const { return enemyObject->transform().position(); }
    static int Bolts() { return static_cast<int>(LiveBolts().size()); }
    // The enemy moves (its body with it).
    void PlaceEnemy(Vector3 position) {
        enemyObject->transform().SetPosition(position);
        Engine::Physics::SyncTransforms();
    }

    // Editor content: the bolt (a short burst of fast particles ahead that collide and report their hits, its
    // light on a child) and the charge effect (a particle system, then a light).
    Engine::ObjectTemplate* MakeBolt() {
        bolt = Engine::ObjectTemplate::Create("Lightning Bolt");
        SceneObject& root = bolt->root();
        root.AddComponent<Verrin::Entities::EntityBehavior>();
        auto* system = root.AddComponent<Engine::ParticleSystem>();
        system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        system->main().startSpeed = 30.0f;
        system->main().startLifetime = 1.0f;
        system->main().duration = 0.1f;
        system->main().loop = false;
        system->main().gravityModifier = 0.0f;
        system->main().maxParticles = 200;
        system->emission().rateOverTime = Engine::MinMaxCurve(300.0f);
        system->shape().enabled = false;
        system->collision().enabled = true;
        system->collision().sendCollisionMessages = true;
        SceneObject* lightObject = SceneObject::Create("Bolt Light", &root.transform());
        auto* light = lightObject->AddComponent<Engine::Light>();
        light->SetIntensity(8.0f);
        boltTemplate = root.AddComponent<WildWeave::WildWeaveLightningBolt>();
        boltTemplate->SetParticleSystem(system);
        boltTemplate->SetLight(light);
        boltSettings = MakeSettings("Lightning Settings", nlohmann::json::object());
        boltTemplate->SetSettingsSO(boltSettings);
        return bolt;
    }
    static Engine::ObjectTemplate* MakeChargeEffect() {
        Engine::ObjectTemplate* effect = Engine::ObjectTemplate::Create("Lightning Hands Effect");
        SceneObject& root = effect->root();
        root.AddComponent<Verrin::Entities::EntityBehavior>();
        auto* system = SceneObject::Create("Sparks", &root.transform())->AddComponent<Engine::ParticleSystem>();
        system->emission().rateOverTime = Engine::MinMaxCurve(0.0f);
        SceneObject::Create("Flash", &root.transform())->AddComponent<Engine::Light>();
        return effect;
    }

    // Set before Start to change the platforms with full aim assistance (all, as made).
    Verrin::WildWeave::PlatformMask aimAssist{Verrin::WildWeave::PlatformMask::IncludeExclude::Exclude,
                                              static_cast<Verrin::WildWeave::Platform>(0)};
    ShippedGraphs graphs;
    WildWeaveLightning* lightning = nullptr;
    WildWeave::WWSpellHandler* spellHandler = nullptr;
    WildWeave::WildWeaveThrow* thrower = nullptr;
    Verrin::Gestures::BehaviorGraph* rival = nullptr;
    Engine::ObjectTemplate* bolt = nullptr;
    WildWeave::WildWeaveLightningBolt* boltTemplate = nullptr;
    WildWeave::WildWeaveSettings* boltSettings = nullptr;
    Engine::AudioClip* crackle = nullptr;
    SceneObject* enemyObject = nullptr;
    Entity enemy;
    int laterThrows = 0;
    std::vector<float> heardCharges;
    std::vector<WildWeave::InflictedDamage> damages;
    std::vector<Entity> damageSources;
    std::vector<Entity> hitSources;
};

} // namespace LightningTest
