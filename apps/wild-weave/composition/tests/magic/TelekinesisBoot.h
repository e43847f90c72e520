#pragma once
// Telekinesis on the headset game as the runner composes it: the hands' telekinesis (the grab cone,
// the force applier with its hum, the force grab) as each controller hand's magic template made it,
// and the scene's marking, hover and charge as the held magic's template placed them. The tests move
// the tower's props (main.json) where they need them; a stand-in is made only for what the tower has
// no prop for (a body on the target or obstacle layer, an object without a body, a renderer or a
// grabbable). The shipped hands play no grab haptic and have no fling or hum clip, so the boot gives
// every hand a recording haptic and clips of its own, and counts the fling sounds spawned.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/MagicBoot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/entities/AudioClipComponents.h"
#include "game/magic/HandThrownByComponent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/WildWeavePower.h"
#include "game/magic/held/InstantiateWWPrefabsOnHands.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/telekinesis/TelekinesisForceApplier.h"
#include "game/magic/telekinesis/TelekinesisForceGrab.h"
#include "game/magic/telekinesis/TelekinesisGrabHandler.h"
#include "game/magic/telekinesis/TelekinesisHoverManager.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/input/haptics/testing/RecordingHapticAction.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/scene/user/UserInfo.h"

namespace TelekinesisTest {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;

// The layers a flung object steers by: toward targets, never through obstacles.
inline constexpr int TargetLayer = 17;
inline constexpr int ObstacleLayer = 18;

// A body in the booted scene: one of the tower's props, or a stand-in.
struct Body {
    SceneObject* Object = nullptr;
    Verrin::Entities::Entity Entity;

    Engine::RigidBody* RigidBody() const { return Object->GetComponent<Engine::RigidBody>(); }
    Vector3 Position() const { return Object->transform().position(); }
};

// A box of `size` metres on `layer`, with a body (gravity as given) and a mesh renderer unless left
// out, and its entity: what the tower has no prop for.
inline Body StandIn(const char* name, Vector3 position, int layer = 0, bool gravity = true, float size = 0.2f,
                    bool withBody = true, bool withRenderer = true) {
    SceneObject* box = SceneObject::Create(name);
    box->SetActive(false);
    box->SetLayer(layer);
    box->transform().SetPosition(position);
    box->AddComponent<Engine::BoxCollider>()->SetSize({size, size, size});
    if (withBody) box->AddComponent<Engine::RigidBody>()->SetUseGravity(gravity);
    if (withRenderer) box->AddComponent<Engine::MeshRenderer>();
    box->AddComponent<Verrin::Entities::EntityBehavior>();
    box->SetActive(true);
    Body made{box, {}};
    Verrin::Entities::TryGetEntity(*box, made.Entity);
    return made;
}

// A magic particle of a cluster the given hand threw (None: no hand) hits the entity, as the cast
// cluster's collision impact raises it.
inline void Hit(Entity target, InputSource thrownBy = InputSource::None) {
    const Entity cluster = Entity::CreateEmpty();
    if (thrownBy != InputSource::None) cluster.Add(WildWeave::HandThrownByComponent{thrownBy});
    target.Event(WildWeave::MagicParticleHitEntityEvent{}).From(cluster).Invoke();
    cluster.Destroy();
}

// One hand's telekinesis, as the hand's magic template made it.
struct TelekinesisHand {
    WildWeave::TelekinesisGrabHandler* grab = nullptr;
    WildWeave::TelekinesisForceApplier* applier = nullptr;
    WildWeave::TelekinesisForceGrab* forceGrab = nullptr;
    Engine::AudioSource* hum = nullptr;
    Verrin::Interaction::Handlers::UserGrabHandler* grabHandler = nullptr;
    Entity entity;
};

class TelekinesisBoot : public GameTest::MagicBoot {
public:
    static constexpr Vector3 LeftRest{-0.4f, 0.9f, 0.0f};
    static constexpr Vector3 RightRest{0.2f, 1.2f, 0.3f};
    // Straight ahead of the right hand, in its grab cone.
    static constexpr Vector3 Ahead{0.2f, 1.2f, 2.5f};

protected:
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<Verrin::Entities::Spawning::EntitySpawnedEvent>();
        MagicBoot::TearDown();
    }

    // Boots the headset game with the hands at rest before the chest and finds each hand's telekinesis.
    void BootHeadset() {
        Boot(true);
        // The gaze (which the grab cone leans toward) is the head's pose: straight ahead.
        TrackNode(Engine::HeadsetNode::Head, Runtime({0.0f, 1.6f, 0.0f}));
        PlaceController(InputSource::LeftHand, LeftRest);
        PlaceController(InputSource::RightHand, RightRest);
        Frames(3);
        FindPlayerAndMagic();
        ASSERT_TRUE(user->IsLoaded());
        flingClip = Engine::AudioClip::Create("Fling", 4410, 1, 44100);
        fling = Verrin::Audio::AudioClipAsset::CreateInstance(flingClip);
        humClip = Engine::AudioClip::Create("Hum", 44100, 1, 44100);
        left = HandOf(*user->LeftHand(), entities->LeftHand);
        right = HandOf(*user->RightHand(), entities->RightHand);
        for (TelekinesisHand* hand : {&left, &right}) {
            ASSERT_NE(hand->grab, nullptr);
            ASSERT_NE(hand->applier, nullptr);
            ASSERT_NE(hand->forceGrab, nullptr);
            ASSERT_NE(hand->hum, nullptr);
            hand->grab->SetOnGrabHaptic(Engine::Ref<Verrin::Input::IHapticAction>(haptic));
            hand->applier->SetAudioAssetFling(fling);
            hand->hum->SetClip(humClip);
        }
        hover = Engine::SceneManager::FindObjectOfType<WildWeave::TelekinesisHoverManager>();
        ASSERT_NE(hover, nullptr);
        using Verrin::Entities::Events::EntityEvents;
        EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(
            Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity)>::FromLambda(
                this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity spawned) {
                    WildWeave::AudioClipComponent clip;
                    if (spawned.TryGet(clip, true) && clip.AudioClip.Get() == flingClip) ++flings;
                }));
        Frames(2);
    }

    // The tower's prop of that name (main.json), moved to `position` and at rest.
    static Body Prop(const char* name, Vector3 position) {
        SceneObject* object = SceneObject::Find(name);
        EXPECT_NE(object, nullptr) << name << " is not in the tower";
        if (object == nullptr) return {};
        object->transform().SetPosition(position);
        object->transform().SetRotation(Quaternion::identity());
        if (auto* body = object->GetComponent<Engine::RigidBody>()) {
            body->SetVelocity(Vector3::zero());
            body->SetAngularVelocity(Vector3::zero());
        }
        Engine::Physics::SyncTransforms();
        Body made{object, {}};
        EXPECT_TRUE(Verrin::Entities::TryGetEntity(*object, made.Entity)) << name;
        return made;
    }

    static Engine::HeadsetNodeState& Node(InputSource hand) {
        return Feed().node(hand == InputSource::LeftHand ? Engine::HeadsetNode::HandLeft : Engine::HeadsetNode::HandRight);
    }
    // The controller's reported motion (engine space), where it is.
    static void Swing(InputSource hand, Vector3 velocity, Vector3 angularVelocity = Vector3::zero()) {
        Node(hand).velocity = Runtime(velocity);
        Node(hand).angularVelocity = Runtime(angularVelocity);
    }
    static void Turn(InputSource hand, Quaternion rotation) {
        Engine::HeadsetNodeState& node = Node(hand);
        node.pose = Engine::Pose(node.pose.position, Runtime(rotation));
    }

    // The body hovers, marked by a particle of a two-hand throw while the right hand is closed and
    // empty (so no hand takes it at once: the hand's grab came before the mark); the hand opens again.
    // The left hand closes on the ring of voice it wears, so it is never the empty fist marking needs.
    Body Hover(Body body) {
        Close(InputSource::RightHand, true);
        Frames(2);
        Hit(body.Entity);
        Close(InputSource::RightHand, false);
        Frames(2);
        return body;
    }

    WildWeave::TelekinesisHoverManager* hover = nullptr;
    TelekinesisHand left;
    TelekinesisHand right;
    // The grab haptic each hand plays.
    std::shared_ptr<Verrin::Input::Tests::RecordingHapticAction> haptic =
        std::make_shared<Verrin::Input::Tests::RecordingHapticAction>();
    Engine::AudioClip* flingClip = nullptr;
    Engine::AudioClip* humClip = nullptr;
    Verrin::Audio::AudioClipAsset* fling = nullptr;
    // Fling sounds started.
    int flings = 0;

private:
    // The hand's template makes the hand's magic as it starts; its telekinesis is in that copy.
    static TelekinesisHand HandOf(Verrin::Scene::User::IUserHand& hand, Entity entity) {
        TelekinesisHand made;
        made.entity = entity;
        made.grabHandler = dynamic_cast<Verrin::Interaction::Handlers::UserGrabHandler*>(hand.GrabHandler());
        if (made.grabHandler == nullptr) return made;
        const auto* magic = made.grabHandler->sceneObject().GetComponent<WildWeave::InstantiateWWPrefabsOnHands>();
        if (magic == nullptr || magic->Instance() == nullptr) return made;
        made.grab = magic->Instance()->GetComponentInChildren<WildWeave::TelekinesisGrabHandler>();
        if (made.grab == nullptr) return made;
        SceneObject& object = made.grab->sceneObject();
        made.applier = object.GetComponent<WildWeave::TelekinesisForceApplier>();
        made.forceGrab = object.GetComponent<WildWeave::TelekinesisForceGrab>();
        made.hum = object.GetComponent<Engine::AudioSource>();
        return made;
    }
};

} // namespace TelekinesisTest
