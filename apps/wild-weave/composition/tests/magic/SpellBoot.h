#pragma once
// The spells as the scene files place them, on the booted game (GameBoot), with the scripted
// controllers making each spell's shipped gesture: the poses and motions its graph in
// assets/data/graphs judges. The fixture finds the held magic, the user and its entities, records the
// cast events in order (`casts`), and what reached entities (damage, pushes, spawned templates and the
// sounds they carry). Poses are in the rig's space (the rig at the origin, the head at 1.6 m); at rest
// the left hand hangs at the side (with both hands before the chest, 40 cm apart, lightning would
// charge and take a throw) and the right is before the chest.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/MagicBoot.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AudioClipComponents.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/WildWeavePower.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/lightning/WildWeaveLightning.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrb.h"
#include "game/magic/tornado/WildWeaveHandTornadoBehavior.h"
#include "game/magic/tornado/WildWeaveTornadoDetectionDesktop.h"
#include "game/magic/tornado/WildWeaveTornadoDetectionVR.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/input/actions/InputSource.h"
#include "packages/scene/user/UserInfo.h"

namespace SpellTest {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using WildWeave::WildWeavePower;

inline constexpr Vector3 LeftRest{-0.4f, 0.9f, 0.0f};
inline constexpr Vector3 RightRest{0.2f, 1.2f, 0.3f};
// The shield gesture: both hands together before the chest.
inline constexpr Vector3 LeftShield{-0.08f, 1.3f, 0.35f};
inline constexpr Vector3 RightShield{0.08f, 1.3f, 0.35f};
// The sword gesture: the hand raised ahead at shoulder height.
inline constexpr Vector3 RightSword{0.25f, 1.4f, 0.55f};
inline constexpr Vector3 LeftSword{-0.25f, 1.4f, 0.55f};

struct Damage {
    Entity target;
    Entity source;
    float amount = 0.0f;
};
struct Push {
    Entity target;
    Entity source;
    Vector3 force;
    Engine::ForceMode mode = Engine::ForceMode::Force;
    std::optional<Vector3> sourcePosition;
};

// Sounds by clip name, spawned templates by name, damage and pushes, in the order they were raised.
class Recorder {
public:
    Recorder() {
        using Verrin::Entities::Events::EntityEvents;
        EntityEvents::SubscribeTo<&Recorder::OnSpawned>(this, 100);
        EntityEvents::SubscribeTo<&Recorder::OnDamaged>(this, 100);
        EntityEvents::SubscribeTo<&Recorder::OnPushed>(this, 100);
    }
    ~Recorder() {
        using Verrin::Entities::Events::EntityEvents;
        EntityEvents::UnsubscribeFrom<&Recorder::OnSpawned>(this);
        EntityEvents::UnsubscribeFrom<&Recorder::OnDamaged>(this);
        EntityEvents::UnsubscribeFrom<&Recorder::OnPushed>(this);
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    int Sounds(const std::string& clip) const { return Occurrences(sounds, clip); }
    int Spawned(const std::string& name) const { return Occurrences(spawned, name); }

    std::vector<std::string> sounds;
    std::vector<std::string> spawned;
    std::vector<Damage> damage;
    std::vector<Push> pushes;

private:
    static int Occurrences(const std::vector<std::string>& names, const std::string& name) {
        int count = 0;
        for (const std::string& n : names) count += n == name ? 1 : 0;
        return count;
    }
    void OnSpawned(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity entity, Entity) {
        WildWeave::AudioClipComponent clip;
        if (entity.TryGet(clip) && clip.AudioClip.Get() != nullptr) sounds.push_back(clip.AudioClip->name());
        Verrin::Entities::Spawning::PrefabComponent prefab;
        if (entity.TryGet(prefab) && prefab.Prefab.GameObject() != nullptr) spawned.push_back(prefab.Prefab.GameObject()->name());
    }
    void OnDamaged(WildWeave::EntityDamagedEvent& damaged, Entity target, Entity source) {
        damage.push_back({target, source, damaged.InflictedDamage.Amount()});
    }
    void OnPushed(WildWeave::EntityPushedEvent& pushed, Entity target, Entity source) {
        pushes.push_back({target, source, pushed.Force, pushed.ForceMode, pushed.SourcePosition});
    }
};

class SpellBoot : public GameTest::MagicBoot {
protected:
    void TearDown() override {
        recorder.reset();
        MagicBoot::TearDown();
    }

    // The game on the headset, the hands at rest, the spells' holders found and the casts recorded.
    void BootHeadset() {
        Boot(true);
        Rest();
        Listen();
        Frames(5);
    }
    // The game on the flat screen, the casts recorded.
    void BootFlatScreen() {
        Boot(false);
        Listen();
        Frames(2);
    }
    void Listen() {
        FindPlayerAndMagic();
        ASSERT_NE(entities, nullptr);
        recorder = std::make_unique<Recorder>();
    }

    int Count(WildWeavePower power) const {
        int n = 0;
        for (WildWeavePower p : casts) n += p == power ? 1 : 0;
        return n;
    }
    template <typename T>
    static std::vector<T*> All(bool includeInactive = false) {
        return Engine::SceneManager::FindObjectsOfType<T>(includeInactive);
    }
    Entity HandEntity(InputSource hand) const { return hand == InputSource::LeftHand ? entities->LeftHand : entities->RightHand; }
    // The hand a component of a hand's magic serves (the hand's magic is a child of the hand); None
    // for one of no hand.
    InputSource HandOf(const Engine::Component& component) const {
        Entity entity;
        Verrin::Entities::TryGetEntity(component, entity);
        if (entity.IsNull()) return InputSource::None;
        return entity == entities->LeftHand ? InputSource::LeftHand
                                            : (entity == entities->RightHand ? InputSource::RightHand : InputSource::None);
    }
    static void Say(WildWeavePower power) { Verrin::Entities::Events::EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{power}); }
    // A clip asset by that name, for a spell whose shipped content plays none, so that its plays can be counted.
    static Verrin::Audio::AudioAsset* Sound(const char* clipName) {
        return Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(clipName, 4410, 1, 44100));
    }

    // A box placed in the booted scene with an entity of its own (its proxy's): a body without gravity
    // unless isStatic.
    static Engine::SceneObject* Box(const char* name, Vector3 position, Vector3 size, bool isStatic = false, int layer = 0) {
        Engine::SceneObject* box = Engine::SceneObject::Create(name);
        box->SetActive(false);
        box->SetLayer(layer);
        box->transform().SetPosition(position);
        box->AddComponent<Engine::BoxCollider>()->SetSize(size);
        if (!isStatic) box->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        box->AddComponent<Verrin::Entities::EntityBehavior>();
        box->SetActive(true);
        return box;
    }
    static Entity EntityOf(const Engine::SceneObject& object) {
        Entity entity;
        Verrin::Entities::TryGetEntity(object, entity);
        return entity;
    }

    // The gestures ---------------------------------------------------------------------------------
    static void Rest() {
        Move(InputSource::LeftHand, LeftRest);
        Move(InputSource::RightHand, RightRest);
    }
    // The shield's: both hands together before the chest; the left a little further out with leftAhead.
    static void ShieldPose(bool leftAhead = false) {
        Move(InputSource::LeftHand, leftAhead ? Vector3{-0.08f, 1.3f, 0.42f} : LeftShield);
        Move(InputSource::RightHand, RightShield);
    }
    // The sword's: that hand raised ahead, the other at rest.
    static void SwordPose(InputSource hand) {
        Rest();
        Move(hand, hand == InputSource::LeftHand ? LeftSword : RightSword);
    }
    // The neutron orb's: the hands before the chest, `halfDistance` either side of the middle.
    static void OrbPose(float halfDistance, float height = 1.2f) {
        Move(InputSource::LeftHand, {-halfDistance, height, 0.3f});
        Move(InputSource::RightHand, {halfDistance, height, 0.3f});
    }
    // The tornado's: the hand draws a horizontal circle of that radius around centre, turns per
    // second, for a time (carrying on from where the last circle ended).
    void Circle(InputSource hand, Vector3 centre, float radius, float turnsPerSecond, float seconds) {
        const float omega = 2.0f * 3.14159265f * turnsPerSecond;
        const int frames = static_cast<int>(seconds / FrameDelta + 0.5f);
        for (int i = 0; i < frames; ++i) {
            _circleAngle += omega * FrameDelta;
            const Vector3 offset{std::cos(_circleAngle) * radius, 0.0f, std::sin(_circleAngle) * radius};
            Move(hand, centre + offset, {-std::sin(_circleAngle) * radius * omega, 0.0f, std::cos(_circleAngle) * radius * omega});
            Frame();
        }
    }
    // A throw: the closed hand swings from `at` at a velocity for three frames and opens; it rests
    // there two frames later.
    static void SwingAndRelease(InputSource hand, Vector3 at, Vector3 velocity) {
        Close(hand, true);
        Frames(3);
        for (int i = 0; i < 3; ++i) {
            at += velocity * FrameDelta;
            Move(hand, at, velocity);
            Frame();
        }
        Close(hand, false);
        Frames(2);
        Move(hand, at);
    }

    std::unique_ptr<Recorder> recorder;

private:
    float _circleAngle = 0.0f;
};

// The charged spells (lightning, the neutron orb, the hands' tornadoes) as the booted headset game has
// them, and two probes on the user's entity behind the real listeners at the spectral orb's and the
// default cast's places, which record a throw that no charged spell took.
class ChargedSpellBoot : public SpellBoot {
protected:
    using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<WildWeave::MagicThrownEvent>();
        Verrin::Entities::Events::EntityEvents::ClearListeners<WildWeave::DesktopMagicThrownEvent>();
        SpellBoot::TearDown();
    }

    // The game on the headset (or the flat screen) with the spells found and the probes placed.
    void BootSpells(bool headset = true) {
        if (headset)
            BootHeadset();
        else
            BootFlatScreen();
        orb = Find<WildWeave::WildWeaveNeutronOrb>();
        lightning = Find<WildWeave::WildWeaveLightning>();
        desktopTornado = Find<WildWeave::WildWeaveTornadoDetectionDesktop>();
        for (auto* detection : All<WildWeave::WildWeaveTornadoDetectionVR>())
            (detection->Hand() == Verrin::Common::Hand::Left ? tornadoL : tornadoR) = detection;
        for (auto* hand : All<WildWeave::WildWeaveHandTornadoBehavior>())
            (HandOf(*hand) == InputSource::LeftHand ? handL : handR) = hand;
        ASSERT_NE(orb, nullptr);
        ASSERT_NE(lightning, nullptr);
        if (headset) {
            ASSERT_NE(tornadoL, nullptr);
            ASSERT_NE(tornadoR, nullptr);
            ASSERT_NE(handL, nullptr);
            ASSERT_NE(handR, nullptr);
        }
        Ext::SubscribeTo<WildWeave::MagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(WildWeave::MagicThrownEvent&)>::FromLambda(
                &probes, [this](WildWeave::MagicThrownEvent&) { probes.push_back("spectral orb"); }),
            WildWeave::MagicThrowListenerOrder::SpectralOrbDefault);
        Ext::SubscribeTo<WildWeave::MagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(WildWeave::MagicThrownEvent&)>::FromLambda(
                &casts, [this](WildWeave::MagicThrownEvent&) { probes.push_back("default cast"); }),
            WildWeave::MagicThrowListenerOrder::DefaultCast);
        Ext::SubscribeTo<WildWeave::DesktopMagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(WildWeave::DesktopMagicThrownEvent&)>::FromLambda(
                &probes, [this](WildWeave::DesktopMagicThrownEvent&) { probes.push_back("desktop default cast"); }),
            WildWeave::MagicThrowListenerOrder::DefaultCast);
        Frames(2);
    }

    template <class T>
    static T* Find() {
        const auto all = All<T>(true);
        return all.empty() ? nullptr : all.front();
    }

    // A throw as throw detection raises it.
    void RaiseThrow(WildWeave::MagicThrowType type, Vector3 origin, Vector3 velocity) {
        entities->User.Event(WildWeave::MagicThrownEvent{type, Verrin::Common::RayData(origin, velocity)})
            .From(WildWeave::MagicThrownEvent::ThrowSource(type, *entities))
            .Invoke();
    }
    // Particles standing at a point (the held magic's own regeneration).
    void HoldParticlesAt(Vector3 point, int count) { behavior->RegenerateParticles(point, count); }
    void Pause(bool paused) {
        const auto pause = Scene().Resolve<Verrin::WildWeave::PauseManager>();
        if (paused)
            ASSERT_TRUE(pause->WantToPause(Verrin::Entities::ObjectKey(&_pauseKey)));
        else
            ASSERT_TRUE(pause->WantToResume(Verrin::Entities::ObjectKey(&_pauseKey)));
    }

    // A still box placed in the booted scene, where pushes and damage can reach its entity; what reached
    // it is kept.
    // One of the game's entity layers, which the entity queries look at.
    static constexpr int EnemyLayer = 17;
    struct Target {
        Entity entity;
        std::vector<WildWeave::EntityPushedEvent> pushes;
        std::vector<float> damage;
    };
    Target& AddTarget(Vector3 position) {
        Engine::SceneObject* object = Box("Target", position, {0.3f, 0.3f, 0.3f}, false, EnemyLayer);
        object->GetComponent<Engine::RigidBody>()->SetIsKinematic(true);
        Target& target = targets.emplace_back();
        target.entity = EntityOf(*object);
        const std::size_t index = targets.size() - 1;
        Ext::SubscribeTo<WildWeave::EntityPushedEvent>(
            target.entity, Engine::Delegate<void(WildWeave::EntityPushedEvent&)>::FromLambda(
                               &targets, [this, index](WildWeave::EntityPushedEvent& e) { targets[index].pushes.push_back(e); }));
        Ext::SubscribeTo<WildWeave::EntityDamagedEvent>(
            target.entity, Engine::Delegate<void(WildWeave::EntityDamagedEvent&)>::FromLambda(
                               &targets, [this, index](WildWeave::EntityDamagedEvent& e) {
                                   targets[index].damage.push_back(e.InflictedDamage.Amount());
                               }));
        return target;
    }

    WildWeave::WildWeaveNeutronOrb* orb = nullptr;
    WildWeave::WildWeaveLightning* lightning = nullptr;
    WildWeave::WildWeaveTornadoDetectionVR* tornadoL = nullptr;
    WildWeave::WildWeaveTornadoDetectionVR* tornadoR = nullptr;
    WildWeave::WildWeaveHandTornadoBehavior* handL = nullptr;
    WildWeave::WildWeaveHandTornadoBehavior* handR = nullptr;
    WildWeave::WildWeaveTornadoDetectionDesktop* desktopTornado = nullptr;
    std::vector<std::string> probes;
    // A deque: a target's reference stays while more are added.
    std::deque<Target> targets;

private:
    int _pauseKey = 0;
};

} // namespace SpellTest
