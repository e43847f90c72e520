/*
 * Builds the spells under test in code and gives tests ways to drive and observe them. SetUp loads
 * the gesture graphs, because AddToHand and BuildMagic hand them to the spells while the scene is
 * being made. BootSpells then boots, looks the finished components up and subscribes the probes.
 * From there a test either moves the controllers, which goes through detection, or raises the
 * events itself. Results collect in probes, casts and each Target.
 */
#pragma once
// The charged spells in the game's composition on the scripted headset (HeldMagicGame): the spells'
// gesture graphs loaded from assets/data/graphs, each hand's template carrying its tornado detection and
// hand tornado (the hand's container injects them), the right hand also the flat-screen detection;
// beside the held magic the per-hand particle counters the held magic reads, throw detection, the neutron
// orb with its ball, its counter and its templates, and optionally lightning; two probes on the user's
// entity where the spectral orb and the default cast hear throws. Spells the scene made are found
// after Boot.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/WildWeavePower.h"
#include "game/magic/held/testing/HeldMagicGame.h"
#include "game/magic/held/testing/HeldMagicScene.h"
#include "game/magic/held/testing/ShippedGraphs.h"
#include "game/magic/lightning/WildWeaveLightning.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrb.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrbEffect.h"
#include "game/magic/throw/WildWeaveThrow.h"
#include "game/magic/tornado/HandTornadoEffect.h"
#include "game/magic/tornado/WildWeaveHandTornadoBehavior.h"
#include "game/magic/tornado/WildWeaveTornado.h"
#include "game/magic/tornado/WildWeaveTornadoDetectionDesktop.h"
#include "game/magic/tornado/WildWeaveTornadoDetectionVR.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/GestureGraphTypes.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"

namespace SpellGameTest {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using HeldMagicTest::MakeSettings;
using Verrin::Common::RayData;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;
using WildWeave::WildWeavePower;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

// A test sets withLightning if it needs it, calls BootSpells, then adds targets and moves the
// hands. The spell pointers are null until BootSpells has run.
class SpellGame : public HeldMagicTest::HeldMagicGame {
protected:
    // The thrown orb's tuning in the test templates.
    static constexpr float OrbLifeTime = 1.0f;
    // The end force and radius are the last two values MakeThrownOrb gives to SetForces; the first
    // two are written there directly.
    static constexpr float OrbEndRadius = 2.0f;
    static constexpr float OrbEndForce = 10.0f;
    static constexpr float OrbEndDamage = 25.0f;
    // The burst differs from the thrown orb in both radius and damage, so a test can tell them
    // apart. A target 1.8 from the centre, for example, lies within the orb's 2.0 but outside the
    // burst's 1.5.
    static constexpr float BurstRadius = 1.5f;
    static constexpr float BurstDamage = 10.0f;

    void SetUp() override {
        HeldMagicGame::SetUp();
        // The registry is static, so entries could outlast the test that made them. It is emptied
        // before this test loads its own assets.
        Verrin::Common::AssetRegistry::Clear();
        _graphs.Load({"neutron-orb.json", "neutron-orb-explosion.json", "tornado.json"});
        formingGraph = HeldMagicTest::ShippedGraphs::Find("Neutron Orb");
        explosionGraph = HeldMagicTest::ShippedGraphs::Find("Neutron Orb Explosion");
        tornadoGraph = HeldMagicTest::ShippedGraphs::Find("Tornado");
        // A fatal failure in SetUp makes GoogleTest skip the test body and still run TearDown. A
        // graph that was not found therefore stops here, not later as a null handed to a spell.
        ASSERT_NE(formingGraph, nullptr);
        ASSERT_NE(explosionGraph, nullptr);
        ASSERT_NE(tornadoGraph, nullptr);
        RecordCasts();
    }
    void TearDown() override {
        // The probes are lambdas that capture this fixture. Their listeners go before the base
        // teardown, so a throw raised while the scene shuts down adds no probe.
        EntityEvents::ClearListeners<WildWeave::MagicThrownEvent>();
        EntityEvents::ClearListeners<WildWeave::DesktopMagicThrownEvent>();
        HeldMagicGame::TearDown();
        // The spells were handed raw pointers to these graphs, so the graphs are released only
        // after the base teardown.
        _graphs.Release();
    }

    // Boots the scene and finds the spells, then places the probes behind them.
    void BootSpells() {
        // The scene has to exist before the searches below, and the user's entity before the
        // subscriptions.
        Boot();
        orb = Find<WildWeave::WildWeaveNeutronOrb>();
        lightning = Find<WildWeave::WildWeaveLightning>();
        // Each detection reports its own hand; one that does not say Left is stored as the right.
        for (auto* detection : FindAll<WildWeave::WildWeaveTornadoDetectionVR>())
            (detection->Hand() == Verrin::Common::Hand::Left ? tornadoL : tornadoR) = detection;
        // The hand tornado is matched through the detection on the same object, where AddToHand
        // puts both. This needs tornadoL from the loop above: were it still null, both behaviors
        // would land in handR and the check on handL would fail.
        for (auto* hand : FindAll<WildWeave::WildWeaveHandTornadoBehavior>())
            (hand->sceneObject().GetComponent<WildWeave::WildWeaveTornadoDetectionVR>() == tornadoL ? handL : handR) = hand;
        desktopTornado = Find<WildWeave::WildWeaveTornadoDetectionDesktop>();
        // lightning and desktopTornado are not checked. Lightning is made only on request, so null
        // is a normal value for it.
        ASSERT_NE(orb, nullptr);
        ASSERT_NE(tornadoL, nullptr);
        ASSERT_NE(tornadoR, nullptr);
        ASSERT_NE(handL, nullptr);
        ASSERT_NE(handR, nullptr);
        // Both probes for this event append to the same vector, so the sequence of entries shows
        // who heard the throw first, and a missing "default cast" shows that it did not get that
        // far.
        Ext::SubscribeTo<WildWeave::MagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(WildWeave::MagicThrownEvent&)>::FromLambda(
                &probes, [this](WildWeave::MagicThrownEvent&) { probes.push_back("spectral orb"); }),
            WildWeave::MagicThrowListenerOrder::SpectralOrbDefault);
        // The lambda writes to probes, not to casts. &casts only serves as FromLambda's first
        // argument, which differs from the &probes used for the same event and entity above.
        Ext::SubscribeTo<WildWeave::MagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(WildWeave::MagicThrownEvent&)>::FromLambda(
                &casts, [this](WildWeave::MagicThrownEvent&) { probes.push_back("default cast"); }),
            WildWeave::MagicThrowListenerOrder::DefaultCast);
        // A text of its own lets a test see which of the two throw events arrived.
        Ext::SubscribeTo<WildWeave::DesktopMagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(WildWeave::DesktopMagicThrownEvent&)>::FromLambda(
                &probes, [this](WildWeave::DesktopMagicThrownEvent&) { probes.push_back("desktop default cast"); }),
            WildWeave::MagicThrowListenerOrder::DefaultCast);
        Frames(2);
    }

    // Gives the first match, or null when there is none. For components that sit on both hands the
    // first could be either hand's, which is why BootSpells goes through FindAll for those.
    template <class T>
    static T* Find() {
        auto all = FindAll<T>();
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    static std::vector<T*> FindAll() {
        // Each root is searched into a fresh vector and appended, so the result does not depend on
        // whether the search clears the vector it is given. Without an active scene there are no
        // roots and the result is empty.
        std::vector<T*> found;
        std::vector<SceneObject*> roots;
        if (const Engine::Scene* scene = Engine::SceneManager::GetActiveScene()) scene->GetRootSceneObjects(roots);
        for (SceneObject* root : roots) {
            std::vector<T*> inRoot;
            root->GetComponentsInChildren(inRoot, true);
            found.insert(found.end(), inRoot.begin(), inRoot.end());
        }
        return found;
    }

    // A throw as throw detection raises it.
    void RaiseThrow(WildWeave::MagicThrowType type, Vector3 origin, Vector3 velocity) {
        // The controllers play no part here: the event goes straight to the user's entity, where
        // the probes listen, and the minimum speed set on throw detection is not consulted. The
        // source entity follows from the throw type.
        entities->User.Event(WildWeave::MagicThrownEvent{type, RayData(origin, velocity)})
            .From(WildWeave::MagicThrownEvent::ThrowSource(type, *entities))
            .Invoke();
    }
    // Raised on the null entity, so the command belongs to neither hand nor to the user.
    void Say(WildWeavePower power) { Entity::Null.Event(WildWeave::WWPowerVoiceEvent(power)).Invoke(); }

    // That controller swings at that velocity and its hand opens: a throw; it rests two frames later.
    static void SwingAndRelease(InputSource hand, Vector3 velocity) { HeldMagicGame::SwingAndRelease(hand, velocity, 2); }
    // The controller draws a horizontal circle of that radius around centre, turns per second, for a time.
    void Circle(InputSource hand, Vector3 centre, float radius, float turnsPerSecond, float seconds) {
        // Radians per second. One turn per second gives about 6.28, and at radius 0.2 the hand
        // then moves at about 1.26. A negative rate circles the other way.
        const float omega = 2.0f * 3.14159265f * turnsPerSecond;
        // Adding a half rounds to the nearest frame: a quotient of 71.9996 gives 72 frames, where
        // truncation alone would give 71.
        const int frames = static_cast<int>(seconds / FrameDelta + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The angle is kept between calls, so a second Circle goes on from where the first
            // stopped instead of jumping back to the start. It advances before the hand is placed,
            // so the first frame is already one step along.
            _circleAngle += omega * FrameDelta;
            const Vector3 offset{std::cos(_circleAngle) * radius, 0.0f, std::sin(_circleAngle) * radius};
            PlaceController(hand, centre + offset);
            // The derivative of the offset: at angle 0 the hand is at +x and moves toward +z for a
            // positive rate. Position and velocity have to agree, since they are fed to the
            // headset separately.
            const Vector3 velocity{-std::sin(_circleAngle) * radius * omega, 0.0f, std::cos(_circleAngle) * radius * omega};
            // The velocity is converted to the runtime's space first. Circle does not reset it at
            // the end, so a test that needs a resting hand has to say so itself.
            Feed().node(hand == InputSource::LeftHand ? Engine::HeadsetNode::HandLeft : Engine::HeadsetNode::HandRight).velocity =
                Runtime(velocity);
            Frame();
        }
    }
    // Particles standing at a point (the held magic's own regeneration).
    void HoldParticlesAt(Vector3 point, int count) { behavior->RegenerateParticles(point, count); }

    // An entity with a body and a box on the enemies' layer (one the entity queries look at), where
    // pushes and damage can reach it; what reached it is kept.
    static constexpr int EnemyLayer = 17;
    // pushes and pushSources grow together, so the same index gives a push and the entity it came
    // from. Damage is kept as amounts only, without a source.
    struct Target {
        Entity entity;
        std::vector<WildWeave::EntityPushedEvent> pushes;
        std::vector<float> damage;
        std::vector<Entity> pushSources;
    };
    Target& AddTarget(Vector3 position) {
        SceneObject* object = HeldMagicTest::StillBox("Target", position, {0.3f, 0.3f, 0.3f}, EnemyLayer);
        Target& target = targets.emplace_back();
        Verrin::Entities::TryGetEntity(*object, target.entity);
        // The handlers capture the index rather than the local reference and look the target up at
        // each event. The entry was just added, so the first target gets index 0.
        const std::size_t index = targets.size() - 1;
        Ext::SubscribeTo<WildWeave::EntityPushedEvent>(
            target.entity,
            Engine::Delegate<void(WildWeave::EntityPushedEvent&, Entity, Entity)>::FromLambda(
                &targets, [this, index](WildWeave::EntityPushedEvent& e, Entity, Entity source) {
                    targets[index].pushes.push_back(e);
                    targets[index].pushSources.push_back(source);
                }));
        Ext::SubscribeTo<WildWeave::EntityDamagedEvent>(
            target.entity, Engine::Delegate<void(WildWeave::EntityDamagedEvent&)>::FromLambda(
                               &targets, [this, index](WildWeave::EntityDamagedEvent& e) {
                                   targets[index].damage.push_back(e.InflictedDamage.Amount());
                               }));
        return target;
    }

    // What the scene makes ------------------------------------------------------------------------
    void AddToHand(SceneObject& handRoot, InputSource source) override {
        // The first hand to arrive builds the templates and the other one reuses them, so both
        // hands spawn from the same pair.
        if (tornadoTemplate == nullptr) BuildTornadoTemplates();
        auto* detection = handRoot.AddComponent<WildWeave::WildWeaveTornadoDetectionVR>();
        detection->SetBehaviorGraph(tornadoGraph);
        auto* hand = handRoot.AddComponent<WildWeave::WildWeaveHandTornadoBehavior>();
        hand->SetPrefabs(Verrin::Common::Prefab(tornadoTemplate), Verrin::Common::Prefab(whirlTemplate));
        if (source == InputSource::RightHand) {
            auto* desktop = handRoot.AddComponent<WildWeave::WildWeaveTornadoDetectionDesktop>();
            desktop->SetChargeUpDuration(1.0f);
            desktop->SetMinCharge(0.5f);
        }
    }

    void BuildMagic(Engine::Scene&, SceneObject& game, SceneObject& heldMagic) override {
        AddCountersOnlyCast(heldMagic, 0.3f);

        SceneObject* orbObject = SceneObject::Create("Neutron Orb", &game.transform());
        SceneObject* ball = SceneObject::Create("Ball", &orbObject->transform());
        auto* ballCollider = ball->AddComponent<Engine::SphereCollider>();
        // The ball starts as an inactive trigger with no radius. A ball that is later visible or
        // has a size got that from the spell, not from this setup.
        ballCollider->SetIsTrigger(true);
        ballCollider->SetRadius(0.0f);
        SceneObject::Create("Light", &ball->transform())->AddComponent<Engine::Light>();
        ball->SetActive(false);
        Engine::ParticleSystem* held = heldMagic.GetComponent<WildWeave::WildWeaveBehavior>()->MainParticleSystem();
        // The counter sits on the object of the held magic's particle system but measures around
        // the ball. That ties the two spells together: held particles within 0.08 of the ball
        // count for the orb, and HoldParticlesAt can put them there.
        auto* orbCounter = held->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleCountWithinRadius>();
        orbCounter->SetCenterOfRadius(&ball->transform());
        orbCounter->SetRadius(0.08f);
        orbObject->AddComponent<Verrin::Entities::EntityBehavior>();
        auto* orbSpell = orbObject->AddComponent<WildWeave::WildWeaveNeutronOrb>();
        // Made from an empty JSON object, so no look value is set here. The pointer is kept so
        // that a test can reach the settings the spell uses.
        orbLook = MakeSettings("Neutron Orb Look", nlohmann::json::object());
        orbSpell->SetSettings(orbLook);
        orbSpell->SetFormationBall(ball, ballCollider);
        orbSpell->SetParticleCounter(orbCounter);
        orbSpell->SetBehaviors(formingGraph, explosionGraph);
        // The second range encloses the first at both ends. A hand distance of 0.3 lies in both,
        // 0.6 only in the second, and 0.9 in neither.
        orbSpell->SetHandDistanceRanges({0.1f, 0.45f}, {0.05f, 0.8f});
        orbSpell->SetPrefabs(Verrin::Common::Prefab(MakeThrownOrb()), Verrin::Common::Prefab(MakeBurst()));

        SceneObject* throwObject = SceneObject::Create("Throw", &game.transform());
        // SwingAndRelease is judged against this speed, so a swing meant as a throw has to be
        // faster than 2.
        throwObject->AddComponent<WildWeave::WildWeaveThrow>()->SetMinimumSpeed(2.0f);
        // Read while the scene is being made; changing withLightning after the boot has no effect.
        if (withLightning) SceneObject::Create("Lightning", &game.transform())->AddComponent<WildWeave::WildWeaveLightning>();
    }

    void BuildTornadoTemplates() {
        whirlTemplate = Engine::ObjectTemplate::Create("Whirl");
        whirlTemplate->root().AddComponent<Verrin::Entities::EntityBehavior>();
        whirlTemplate->root().AddComponent<WildWeave::HandTornadoEffect>();
        auto* particles = SceneObject::Create("Whirl Particles", &whirlTemplate->root().transform())->AddComponent<Engine::ParticleSystem>();
        // The emitter is a child of the whirl, not its root, so code that wants these particles
        // has to search below the root.
        particles->emission().rateOverTime = 30.0f;
        tornadoTemplate = Engine::ObjectTemplate::Create("Tornado");
        SceneObject& root = tornadoTemplate->root();
        root.AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
        auto* body = root.AddComponent<Engine::RigidBody>();
        // Without gravity a thrown tornado does not sink, so its path follows from its velocity
        // and not from how long it has flown.
        body->SetUseGravity(false);
        root.AddComponent<Verrin::Entities::EntityBehavior>();
        auto* tornado = root.AddComponent<WildWeave::WildWeaveTornado>();
        // A factor of one leaves the spawn velocity unscaled, so a test can use the throw's own
        // numbers.
        tornado->SetSpawnVelocityMultiplier(1.0f);
        tornado->SetBody(body);
    }

    Engine::ObjectTemplate* MakeThrownOrb() {
        Engine::ObjectTemplate* orbTemplate = Engine::ObjectTemplate::Create("Thrown Orb");
        SceneObject& root = orbTemplate->root();
        root.AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        auto* body = root.AddComponent<Engine::RigidBody>();
        // Gravity is off here for the same reason as on the tornado.
        body->SetUseGravity(false);
        root.AddComponent<Verrin::Entities::EntityBehavior>();
        SceneObject* finalEffect = SceneObject::Create("Final Effect", &root.transform());
        auto* effect = root.AddComponent<WildWeave::WildWeaveNeutronOrbEffect>();
        effect->SetBody(body);
        effect->SetForces({-5.0f, 1.0f, OrbEndForce, OrbEndRadius});
        effect->SetExplosionEndDamage(OrbEndDamage);
        // The life time comes from the shared constant, so tests can wait for the orb's end by
        // OrbLifeTime rather than by a number of their own.
        effect->SetTimes(OrbLifeTime, 0.2f);
        effect->SetFinalEffect(finalEffect);
        return orbTemplate;
    }
    // Unlike the thrown orb, the burst has no collider, body or final effect: it stays where it is
    // spawned. Both its times are zero.
    Engine::ObjectTemplate* MakeBurst() {
        Engine::ObjectTemplate* burst = Engine::ObjectTemplate::Create("Orb Burst");
        burst->root().AddComponent<Verrin::Entities::EntityBehavior>();
        auto* effect = burst->root().AddComponent<WildWeave::WildWeaveNeutronOrbEffect>();
        effect->SetForces({0.0f, 0.0f, 8.0f, BurstRadius});
        effect->SetExplosionEndDamage(BurstDamage);
        effect->SetTimes(0.0f, 0.0f);
        return burst;
    }

    bool withLightning = false;
    Verrin::Gestures::BehaviorGraph* formingGraph = nullptr;
    Verrin::Gestures::BehaviorGraph* explosionGraph = nullptr;
    Verrin::Gestures::BehaviorGraph* tornadoGraph = nullptr;
    Engine::ObjectTemplate* whirlTemplate = nullptr;
    Engine::ObjectTemplate* tornadoTemplate = nullptr;
    WildWeave::WildWeaveSettings* orbLook = nullptr;

    // Borrowed from the scene and usable only while it is loaded; the fixture deletes none of
    // these.
    WildWeave::WildWeaveNeutronOrb* orb = nullptr;
    WildWeave::WildWeaveLightning* lightning = nullptr;
    WildWeave::WildWeaveTornadoDetectionVR* tornadoL = nullptr;
    WildWeave::WildWeaveTornadoDetectionVR* tornadoR = nullptr;
    WildWeave::WildWeaveHandTornadoBehavior* handL = nullptr;
    WildWeave::WildWeaveHandTornadoBehavior* handR = nullptr;
    WildWeave::WildWeaveTornadoDetectionDesktop* desktopTornado = nullptr;

    // Entries pile up over the whole test. A test with several throws has to clear the vector or
    // compare the full sequence.
    std::vector<std::string> probes;
    // A deque: a target's reference stays while more are added.
    std::deque<Target> targets;

private:
    HeldMagicTest::ShippedGraphs _graphs;
    // In radians. GoogleTest makes a new fixture for each test, so every test starts its circles
    // at 0.
    float _circleAngle = 0.0f;
};

} // namespace SpellGameTest
