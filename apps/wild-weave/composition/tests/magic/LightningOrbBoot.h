#pragma once
// The game booted on the scripted headset (GameBoot) with what the lightning and spectral-orb cases
// watch: the user, its entities, the held magic and the two spells the held magic's template places,
// every cast's power in order, a listener at the default cast's order on the user's entity (it hears
// the throws no spell took), and an enemy stand-in on the enemy layer whose damage, pushes and magic
// hits are recorded. The spells' settings the cases read come from the loaded templates.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/MagicBoot.h"
#include "apps/wild-weave/composition/tests/magic/LightningOrbGestures.h"
#include "apps/wild-weave/composition/tests/magic/StoredField.h"
#include "engine/base/Delegate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/WildWeavePower.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/lightning/WildWeaveLightning.h"
#include "game/magic/spectral-orb/WildWeaveSpectralOrb.h"
#include "game/voice/GatherMagicVoiceEvent.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/input/actions/InputSource.h"
#include "packages/scene/user/UserInfo.h"

namespace LightningOrbTest {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using WildWeave::MagicThrownEvent;
using WildWeave::MagicThrowType;
using WildWeave::WildWeavePower;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

using GameTest::StoredField;

class LightningOrbBoot : public GameTest::MagicBoot {
protected:
    // The runtime's headset type of a Quest 2.
    static constexpr int32_t Quest2HeadsetType = 9;

    void TearDown() override {
        MagicBoot::TearDown();
        using Verrin::Entities::Events::EntityEvents;
        EntityEvents::ClearListeners<MagicThrownEvent>();
        EntityEvents::ClearListeners<WildWeave::EntityDamagedEvent>();
        EntityEvents::ClearListeners<WildWeave::EntityPushedEvent>();
        EntityEvents::ClearListeners<WildWeave::MagicParticleHitEntityEvent>();
    }

    // Boots the game on the headset, the right hand at `right`, the left at `left`, with an enemy
    // stand-in at `enemyAt` and the listeners in place.
    void Start(Vector3 left, Vector3 right, Vector3 enemyAt, Vector3 enemySize) {
        Feed().headsetType = Quest2HeadsetType;
        Boot(true);
        Move(InputSource::LeftHand, left);
        Move(InputSource::RightHand, right);
        Frames(3);
        FindPlayerAndMagic();
        ASSERT_TRUE(user->IsLoaded());
        lightning = TheOne<WildWeave::WildWeaveLightning>();
        ASSERT_NE(lightning, nullptr);
        orb = TheOne<WildWeave::WildWeaveSpectralOrb>();
        ASSERT_NE(orb, nullptr);

        Ext::SubscribeTo<MagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(MagicThrownEvent&)>::FromLambda(&laterThrows, [this](MagicThrownEvent&) { ++laterThrows; }),
            WildWeave::MagicThrowListenerOrder::DefaultCast);
        PlaceNewEnemy(enemyAt, enemySize);
        Frames(2);
    }

    // A new enemy stand-in (a still box with an entity and health, on the enemy layer) whose damage,
    // pushes and magic hits are recorded from now on. The held magic's particle effects may put a struck
    // enemy away (its butterflies): a case that strikes again places a new one.
    void PlaceNewEnemy(Vector3 position, Vector3 size) {
        enemyObject = StillBox("Enemy Stand-in", position, size, WildWeave::WildWeaveLightning::EnemyLayer);
        ASSERT_TRUE(Verrin::Entities::TryGetEntity(*enemyObject, enemy));
        enemy.Set(WildWeave::HealthComponent{1.0f});
        Ext::SubscribeTo<WildWeave::EntityDamagedEvent>(
            enemy, Engine::Delegate<void(WildWeave::EntityDamagedEvent&, Entity, Entity)>::FromLambda(
                       &damages, [this](WildWeave::EntityDamagedEvent& e, Entity, Entity source) {
                           damages.push_back(e.InflictedDamage);
                           damageSources.push_back(source);
                       }));
        Ext::SubscribeTo<WildWeave::EntityPushedEvent>(
            enemy, Engine::Delegate<void(WildWeave::EntityPushedEvent&)>::FromLambda(
                       &pushes, [this](WildWeave::EntityPushedEvent& e) { pushes.push_back(e); }));
        Ext::SubscribeTo<WildWeave::MagicParticleHitEntityEvent>(
            enemy, Engine::Delegate<void(WildWeave::MagicParticleHitEntityEvent&, Entity, Entity)>::FromLambda(
                       &hitSources, [this](WildWeave::MagicParticleHitEntityEvent&, Entity, Entity source) {
                           hitSources.push_back(source);
                       }));
        Engine::Physics::SyncTransforms();
    }

    // A still box with a kinematic body and an entity, on a layer.
    static SceneObject* StillBox(const char* name, Vector3 position, Vector3 size, int layer = -1) {
        SceneObject* box = SceneObject::Create(name);
        box->SetActive(false);
        box->transform().SetPosition(position);
        if (layer >= 0) box->SetLayer(layer);
        box->AddComponent<Engine::BoxCollider>()->SetSize(size);
        auto* body = box->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        box->AddComponent<Verrin::Entities::EntityBehavior>();
        box->SetActive(true);
        return box;
    }
    // The enemy moves (its body with it).
    void PlaceEnemy(Vector3 position) {
        enemyObject->transform().SetPosition(position);
        Engine::Physics::SyncTransforms();
    }
    Vector3 EnemyCentre() const { return enemyObject->transform().position(); }

    // The spoken "gather": the shipped count of particles at each hand, counted from the step after next.
    static void GatherByVoice() {
        Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::Voice::GatherMagicVoiceEvent{});
        Frames(2);
    }
    // A throw raised on the user's entity as throw detection raises it.
    void RaiseThrow(MagicThrowType type, Vector3 origin, Vector3 velocity) {
        const MagicThrownEvent thrown{type, Verrin::Common::RayData(origin, velocity)};
        entities->User.Event(thrown).From(MagicThrownEvent::ThrowSource(type, *entities)).Invoke();
    }
    void RaiseThrow(MagicThrowType type, Vector3 velocity = {0.0f, 0.0f, 6.0f}) {
        const Verrin::Scene::User::IUserHand* hand = type == MagicThrowType::LeftHand ? user->LeftHand() : user->RightHand();
        RaiseThrow(type, hand->Palm().position(), velocity);
    }
    // A real throw for throw detection: the hand, turned as given, closes, swings ahead at `speed` for
    // three frames and opens.
    static void SwingAndRelease(InputSource hand, Vector3 at, float speed, Quaternion rotation = Quaternion::identity()) {
        Close(hand, true);
        Frames(3);
        const Vector3 velocity{0.0f, 0.0f, speed};
        for (int i = 0; i < 3; ++i) {
            at += velocity * FrameDelta;
            PlaceController(hand, at, rotation, velocity);
            Frame();
        }
        Close(hand, false);
        Frame();
        PlaceController(hand, at, rotation);
    }

    // Every live component of a kind in the active scene (spawned ones included).
    template <typename T>
    static std::vector<T*> Live() {
        std::vector<SceneObject*> roots;
        Engine::SceneManager::GetActiveScene()->GetRootSceneObjects(roots);
        std::vector<T*> all;
        for (SceneObject* root : roots) {
            std::vector<T*> found;
            root->GetComponentsInChildren(found);
            all.insert(all.end(), found.begin(), found.end());
        }
        return all;
    }

    WildWeave::WildWeaveLightning* lightning = nullptr;
    WildWeave::WildWeaveSpectralOrb* orb = nullptr;
    SceneObject* enemyObject = nullptr;
    Entity enemy;
    int laterThrows = 0;
    std::vector<WildWeave::InflictedDamage> damages;
    std::vector<Entity> damageSources;
    std::vector<WildWeave::EntityPushedEvent> pushes;
    std::vector<Entity> hitSources;
};

} // namespace LightningOrbTest
