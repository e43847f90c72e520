#pragma once
// The spectral orb in the held magic's game scene (HeldMagicGame: the headset rig and hands, the body
// history, the pause manager, the held magic) with what it needs beside it: the gesture the game ships
// (assets/data/graphs/spectral-orb.json), the spoken-spell and spoken-gather handlers, throw detection,
// lightning ahead of it, the orb's template (a bouncy ball of the real physics), an enemy and a
// listener standing in for the default cast at its order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/WildWeavePower.h"
#include "game/magic/held/testing/HeldMagicGame.h"
#include "game/magic/lightning/WildWeaveLightning.h"
#include "game/magic/spectral-orb/WildWeaveSpectralOrb.h"
#include "game/magic/spectral-orb/WildWeaveSpectralOrbDamage.h"
#include "game/magic/throw/WildWeaveThrow.h"
#include "game/magic/voice/GatherMagicHandler.h"
#include "game/magic/voice/WWSpellHandler.h"
#include "game/voice/GatherMagicVoiceEvent.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/GestureAssets.h"

namespace SpectralOrbTest {

using namespace HeldMagicTest;
using Engine::Quaternion;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::MagicThrownEvent;
using WildWeave::MagicThrowType;
using WildWeave::WildWeaveSpectralOrb;
using WildWeave::WildWeaveSpectralOrbDamage;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

inline const std::filesystem::path GraphFile = std::filesystem::path(WW_GRAPH_ASSETS_DIR) / "spectral-orb.json";

// The shipped gesture as the game loads it (registered as "Spectral Orb").
inline Verrin::Gestures::BehaviorGraph* LoadGesture(std::vector<Engine::Object*>& loaded) {
    Verrin::Common::DataAssetLoader loader;
    Verrin::Gestures::AddGestureAssetTypes(loader);
    loaded = loader.LoadFiles({GraphFile});
    return Verrin::Common::AssetRegistry::Find<Verrin::Gestures::BehaviorGraph>("Spectral Orb");
}

// The hand's down axis turned forward: the palm faces where an underhand throw goes.
inline Quaternion PalmForward() { return Quaternion::Euler(-90.0f, 0.0f, 0.0f); }

class SpectralOrbGame : public HeldMagicGame {
protected:
    // The orb template's ranges: speeds of 2 to 10 m/s slash for 4 to 20 and push by 10 to 50.
    static constexpr float MinSlashSpeed = 2.0f;
    static constexpr float MaxSlashSpeed = 10.0f;
    static constexpr float OrbRadius = 0.1f;

    void SetUp() override {
        HeldMagicGame::SetUp();
        Verrin::Common::AssetRegistry::Clear();
    }
    void TearDown() override {
        EntityEvents::ClearListeners<MagicThrownEvent>();
        EntityEvents::ClearListeners<WildWeave::DesktopMagicThrownEvent>();
        EntityEvents::ClearListeners<WildWeave::EntityDamagedEvent>();
        EntityEvents::ClearListeners<WildWeave::EntityPushedEvent>();
        HeldMagicGame::TearDown();
        Verrin::Common::AssetRegistry::Clear();
    }

    void BuildMagic(Engine::Scene&, SceneObject& game, SceneObject&) override {
        gesture = LoadGesture(loadedAssets);
        ASSERT_NE(gesture, nullptr) << GraphFile;
        SceneObject* spells = SceneObject::Create("Spells", &game.transform());
        lightning = spells->AddComponent<WildWeave::WildWeaveLightning>();
        orb = spells->AddComponent<WildWeaveSpectralOrb>();
        orb->SetBehaviorGraph(gesture);
        orb->SetBouncyCastPrefab(Verrin::Common::Prefab(MakeOrb()));
        orb->SetThrowOrder(throwOrder);
        auto* spellHandler = spells->AddComponent<WildWeave::WWSpellHandler>();
        spellHandler->SetSpells({WildWeave::WWVoiceSpell("SpectralOrb", WildWeavePower::SpectralOrb, {})});
        spells->AddComponent<WildWeave::GatherMagicHandler>();
        thrower = spells->AddComponent<WildWeave::WildWeaveThrow>();
        thrower->SetMinimumSpeed(2.0f);
    }

    // Boots the scene with an enemy and a listener at the default cast's place.
    void Start() {
        Boot();
        ASSERT_NE(orb, nullptr);
        ASSERT_TRUE(orb->enabled());
        enemyObject = StillBox("Enemy", {0.0f, -10.0f, 0.0f}, {0.6f, 0.6f, 0.6f});
        ASSERT_TRUE(Verrin::Entities::TryGetEntity(*enemyObject, enemy));
        // The player's content marks the user's entity as the user, the hands as its parts.
        entities->User.Add(Verrin::Entities::Components::UserComponent{});
        entities->LeftHand.MakeChildOf(entities->User);
        entities->RightHand.MakeChildOf(entities->User);

        Ext::SubscribeTo<MagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(MagicThrownEvent&)>::FromLambda(&laterThrows, [this](MagicThrownEvent&) { ++laterThrows; }),
            WildWeave::MagicThrowListenerOrder::DefaultCast);
        Ext::SubscribeTo<WildWeave::EntityDamagedEvent>(
            enemy, Engine::Delegate<void(WildWeave::EntityDamagedEvent&, Entity, Entity)>::FromLambda(
                       &damages, [this](WildWeave::EntityDamagedEvent& e, Entity, Entity source) {
                           damages.push_back(e.InflictedDamage);
                           damageSources.push_back(source);
                       }));
        Ext::SubscribeTo<WildWeave::EntityPushedEvent>(
            enemy, Engine::Delegate<void(WildWeave::EntityPushedEvent&)>::FromLambda(
                       &pushes, [this](WildWeave::EntityPushedEvent& e) { pushes.push_back(e); }));
        RecordCasts();
        Frames(2);
    }

    // The spectral orb's gesture with one hand: swung low in front, the palm turned forward.
    static void Underhand(InputSource hand) {
        PlaceController(hand, {hand == InputSource::LeftHand ? -0.25f : 0.25f, 0.85f, 0.4f}, Vector3::zero(), PalmForward());
    }
    // The hand at the chest, palm down: no gesture.
    static void AtRest(InputSource hand) {
        PlaceController(hand, {hand == InputSource::LeftHand ? -0.2f : 0.2f, 1.2f, 0.3f});
    }
    // The spoken "gather": twenty particles at each hand.
    void GatherByVoice() {
        EntityEvents::Invoke(Verrin::WildWeave::Voice::GatherMagicVoiceEvent{});
        Frames(2);
    }
    // A throw raised as throw detection raises it.
    void Throw(MagicThrowType type, Vector3 origin, Vector3 velocity) {
        const MagicThrownEvent thrown{type, Verrin::Common::RayData(origin, velocity)};
        entities->User.Event(thrown).From(MagicThrownEvent::ThrowSource(type, *entities)).Invoke();
    }
    void Throw(MagicThrowType type, Vector3 velocity = {0.0f, 0.0f, 6.0f}) {
        const Verrin::Scene::User::IUserHand* hand = type == MagicThrowType::LeftHand ? user->LeftHand() : user->RightHand();
        Throw(type, hand->Palm().position(), velocity);
    }

    // The orbs flying now.
    static std::vector<WildWeaveSpectralOrbDamage*> LiveOrbs() {
        std::vector<Engine::SceneObject*> roots;
        Engine::SceneManager::GetActiveScene()->GetRootSceneObjects(roots);
        std::vector<WildWeaveSpectralOrbDamage*> all;
        for (Engine::SceneObject* root : roots) {
            std::vector<WildWeaveSpectralOrbDamage*> orbs;
            root->GetComponentsInChildren(orbs);
            all.insert(all.end(), orbs.begin(), orbs.end());
        }
        return all;
    }
    static int Orbs() { return static_cast<int>(LiveOrbs().size()); }
    static Engine::RigidBody* Body(const WildWeaveSpectralOrbDamage* flying) {
        return flying->sceneObject().GetComponent<Engine::RigidBody>();
    }
    void PlaceEnemy(Vector3 position) {
        enemyObject->transform().SetPosition(position);
        Engine::Physics::SyncTransforms();
    }
    // A still box without an entity.
    static SceneObject* Wall(Vector3 position, Vector3 size) {
        SceneObject* wall = SceneObject::Create("Wall");
        wall->transform().SetPosition(position);
        wall->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return wall;
    }

    // Editor content: a 10 cm ball without gravity or friction that keeps its speed at each bounce, and
    // its slash effect.
    Engine::ObjectTemplate* MakeOrb() {
        orbTemplate = Engine::ObjectTemplate::Create("Spectral Orb");
        SceneObject& root = orbTemplate->root();
        root.AddComponent<Verrin::Entities::EntityBehavior>();
        bouncy = Engine::PhysicMaterial::Create("Bouncy");
        bouncy->SetBounciness(1.0f);
        bouncy->SetBounceCombine(Engine::PhysicMaterialCombine::Maximum);
        bouncy->SetDynamicFriction(0.0f);
        bouncy->SetStaticFriction(0.0f);
        bouncy->SetFrictionCombine(Engine::PhysicMaterialCombine::Minimum);
        auto* sphere = root.AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(OrbRadius);
        sphere->SetSharedMaterial(bouncy);
        auto* body = root.AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        damage = root.AddComponent<WildWeaveSpectralOrbDamage>();
        damage->SetVelocityRange({MinSlashSpeed, MaxSlashSpeed});
        damage->SetDamageRange(Verrin::Common::CurvedRange(4.0f, 20.0f));
        damage->SetForceMultiplier(Verrin::Common::CurvedRange(10.0f, 50.0f));
        slashEffect = Engine::ObjectTemplate::Create("Slash");
        slashEffect->root().AddComponent<Verrin::Entities::EntityBehavior>();
        damage->SetSlashEffect(Verrin::Common::Prefab(slashEffect));
        return orbTemplate;
    }

    // Set before Start to change the orb's throw order.
    int32_t throwOrder = WildWeave::MagicThrowListenerOrder::SpectralOrbDefault;
    std::vector<Engine::Object*> loadedAssets;
    Verrin::Gestures::BehaviorGraph* gesture = nullptr;
    WildWeaveSpectralOrb* orb = nullptr;
    WildWeave::WildWeaveLightning* lightning = nullptr;
    WildWeave::WildWeaveThrow* thrower = nullptr;
    Engine::ObjectTemplate* orbTemplate = nullptr;
    Engine::ObjectTemplate* slashEffect = nullptr;
    Engine::PhysicMaterial* bouncy = nullptr;
    WildWeaveSpectralOrbDamage* damage = nullptr;
    SceneObject* enemyObject = nullptr;
    Entity enemy;
    int laterThrows = 0;
    std::vector<WildWeave::InflictedDamage> damages;
    std::vector<Entity> damageSources;
    std::vector<WildWeave::EntityPushedEvent> pushes;
};

} // namespace SpectralOrbTest
