/*
 * Drives a WildWeaveBehavior from scripted collaborators and records what it does. Tests write the
 * inputs into the shared history, grab action and grab handlers; Frame moves the history's time on
 * and steps the engine, so the behaviour meets them on its next update. Results come back as cast
 * events collected in casts and castTargets, and as particles in the held system. SetUp wires
 * everything while the magic's object is inactive, so a test can still change settings or counters
 * before Start wakes it. The settings maker, the particle system maker and the counter-only cast
 * stand outside the fixture, so other scenes can build with them too.
 */
#pragma once
// A loaded user with code-driven grab handlers on both hands, a scripted body history (one frame whose
// hands the test places; its time follows the frames stepped), a scripted grab input and the user's
// entities, and the held magic on its own object: a world-space particle system that only Emit fills,
// a booster trail, the two hand energy effects, a mouth counter, the default cast's counters and the
// gather graph "the hand is higher than 1.4 m".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/XRManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/held/HandEnergyCastingEffect.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/held/IWildWeaveEffectCast.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/interaction/artificial/ArtificialGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace HeldMagicTest {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Common::Hand;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using WildWeave::WildWeaveBehavior;
using WildWeave::WildWeavePower;
using WildWeave::WildWeaveSettings;

// The default cast as far as the held magic reads it: a counter per hand (none counts 0).
class CountersOnlyCast : public Engine::SceneComponent, public WildWeave::IWildWeaveEffectCast {
public:
    // Right comes before left, as in SetHandEnergies. Both parameters have the same type, so
    // swapped arguments would compile and silently exchange the hands' counts.
    void SetParticleCounters(Verrin::ParticleEffectors::ParticleCountWithinRadius* right,
                             Verrin::ParticleEffectors::ParticleCountWithinRadius* left) {
        _right = right;
        _left = left;
    }
    int32_t ParticleCountRight() const override { return _right ? _right->ParticleCount() : 0; }
    int32_t ParticleCountLeft() const override { return _left ? _left->ParticleCount() : 0; }

private:
    // Unset until SetParticleCounters is called. SetUp below adds the cast without calling it, so
    // both hands report 0 until a test supplies counters.
    Engine::Handle<Verrin::ParticleEffectors::ParticleCountWithinRadius> _right, _left;
};

// A settings asset read from the given fields (a JSON object).
inline WildWeaveSettings* MakeSettings(const std::string& name, const nlohmann::json& fields) {
    auto* settings = new WildWeaveSettings(name);
    // Found by argument-dependent lookup through the argument types, hence no namespace; it fills
    // the existing object in place.
    from_json(fields, *settings);
    return settings;
}

// A world-space system that makes particles only when told to, each standing still for 100 s.
inline Engine::ParticleSystem* HeldSystem(const char* name, SceneObject& parent) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    auto* system = o->AddComponent<Engine::ParticleSystem>();
    // World space keeps emitted particles where they are when the parent moves, and lets
    // ParticlesAt compare their positions directly with world points.
    system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    // At 0.02 s a frame this is 5000 frames, so particles do not die of age in a shorter test and
    // a falling count has another cause.
    system->main().startLifetime = 100.0f;
    system->main().startSpeed = 0.0f;
    system->main().gravityModifier = 0.0f;
    // Far above the 100 that the fixture puts in _simulatedParticlesMax, so the system's own cap
    // is not the limit reached first.
    system->main().maxParticles = 2000;
    system->emission().enabled = false;
    system->shape().enabled = false;
    return system;
}

class HeldMagicScene : public EngineTesting::EngineFixture {
protected:
    // Used both for the history's timestamps and for the engine step, which keeps the two clocks
    // moving at the same rate.
    static constexpr float Delta = 0.02f;
    // Low and High lie on either side of the gather graph's 1.4 m: 1.0 does not satisfy it, 1.5
    // does. A change to the graph's height has to stay between them.
    static constexpr float Low = 1.0f;
    static constexpr float High = 1.5f;

    void SetUp() override {
        EngineFixture::SetUp();
        // Physics and the headset manager hold static state, so both are cleared before the rig is
        // built on them.
        Engine::Physics::Reset();
        Engine::XRManager::Reset();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.left->transform().SetLocalPosition({-0.2f, Low, 0.3f});
        rig.right->transform().SetLocalPosition({0.2f, Low, 0.3f});
        // Index 0 is the left hand and 1 the right, here and in Hold. Both handlers must exist
        // before LoadUser, which passes them into the user's hands; called earlier it would pass
        // null.
        grabHandlers[0] = rig.left->AddComponent<Verrin::Interaction::Handlers::ArtificialGrabHandler>();
        grabHandlers[1] = rig.right->AddComponent<Verrin::Interaction::Handlers::ArtificialGrabHandler>();
        LoadUser();
        // Same positions as the rig's hands at the start. Gesture later changes only the history,
        // so the rig's hands stay at Low while the history's hand is raised.
        history->frame.LocalHead.Position = {0.0f, 1.6f, 0.0f};
        history->frame.LocalLeft.Position = {-0.2f, Low, 0.3f};
        history->frame.LocalRight.Position = {0.2f, Low, 0.3f};

        entities->User = Entity::CreateEmpty();
        entities->LeftHand = Entity::CreateEmpty();
        entities->RightHand = Entity::CreateEmpty();
        defaults = MakeSettings("Default", {{"_simulatedParticlesMax", 100},
                                            {"_castParticlesAmountOnSingleThrow", 20},
                                            {"_particleDefaultColor", {{"r", 0.0f}, {"g", 0.0f}, {"b", 1.0f}, {"a", 1.0f}}}});
        graph = GestureTest::HandAboveGraph(1.4f);

        // Subscribed before the behaviour exists, so its first cast is recorded too. Each event
        // adds one entry to both lists, so casts[i] and castTargets[i] describe the same cast.
        Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::WildWeaveCastEvent>(
            Engine::Delegate<void(WildWeave::WildWeaveCastEvent&, Entity)>::FromLambda(
                this, [this](WildWeave::WildWeaveCastEvent& e, Entity target) {
                    casts.push_back(e.WildWeavePower);
                    castTargets.push_back(target);
                }));

        magic = SceneObject::Create("Magic");
        // Kept inactive while components are added and the setters below run, so the behaviour
        // wakes with its collaborators already in place.
        magic->SetActive(false);
        magic->AddComponent<Verrin::Entities::EntityBehavior>();
        held = HeldSystem("Held Particles", *magic);
        booster = HeldSystem("Booster Trail", *magic);
        // Switched off on its own object, so activating the magic in Start does not switch the
        // trail on.
        booster->sceneObject().SetActive(false);
        energyL = SceneObject::Create("Energy L")->AddComponent<WildWeave::HandEnergyCastingEffect>();
        energyR = SceneObject::Create("Energy R")->AddComponent<WildWeave::HandEnergyCastingEffect>();
        // The effects have no parent, so these are world positions, 10 cm ahead of the hands (z
        // 0.4 against 0.3), and they do not follow the hands.
        energyL->transform().SetPosition({-0.2f, Low, 0.4f});
        energyR->transform().SetPosition({0.2f, Low, 0.4f});
        mouthCenter = SceneObject::Create("Mouth");
        // Sits on the held particles' object because those are the particles it counts;
        // mouthCenter only supplies the centre, which a test can move.
        mouth = held->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleCountWithinRadius>();
        mouth->SetCenterOfRadius(&mouthCenter->transform());
        cast = magic->AddComponent<CountersOnlyCast>();

        behavior = magic->AddComponent<WildWeaveBehavior>();
        behavior->SetUserHistory(history);
        behavior->SetUserInfo(user);
        behavior->SetUserEntities(entities);
        behavior->SetGrabAction(grab);
        behavior->SetParticleSystems(held, booster);
        behavior->SetSettings(defaults);
        // Right first, then left.
        behavior->SetHandEnergies(energyR, energyL);
        behavior->SetGatherMagicBehaviorGraph(graph);
        behavior->SetMouthParticleCounter(mouth);
        behavior->SetEffectCast(cast);
    }

    void TearDown() override {
        // The pause is static; a test that ends paused would otherwise leave the next one paused.
        Verrin::Common::VerrinTime::SetPause(false);
        // The listener captures this fixture, and the dispatcher outlives it; left subscribed, a
        // cast in a later test would call into a destroyed object.
        Verrin::Entities::Events::EntityEvents::ClearListeners<WildWeave::WildWeaveCastEvent>();
        EngineFixture::TearDown();
        Engine::XRManager::Reset();
    }

    // Wakes the held magic.
    void Start() {
        magic->SetActive(true);
        Frame();
    }

    void LoadUser() {
        using Verrin::Scene::User::UserInfo;
        Engine::Transform& l = rig.left->transform();
        Engine::Transform& r = rig.right->transform();
        // Each hand's own transform fills all four transform arguments, so the hand's reference
        // points coincide and moving the rig's hand moves them together.
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *rig.head, nullptr),
                            std::make_unique<UserInfo::UserHand>(*user, InputSource::LeftHand, *rig.left, l, l, l, l,
                                                                 grabHandlers[0]),
                            std::make_unique<UserInfo::UserHand>(*user, InputSource::RightHand, *rig.right, r, r, r, r,
                                                                 grabHandlers[1]));
    }

    // One frame each: the history's newest frame moves on by the same time first.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Before the step, so code running within it sees the new time; the other way round it
            // would read the previous frame's timestamp.
            history->frame.Timestamp += Delta;
            Engine::FrameLoop::Step(Delta);
        }
    }
    // As many frames as take `seconds`.
    void For(float seconds) { Frame(static_cast<int>(seconds / Delta + 0.5f)); }

    // The gather gesture (the hand above 1.4 m in the history), or not.
    void Gesture(Hand hand, bool on) {
        (hand == Hand::Left ? history->frame.LocalLeft : history->frame.LocalRight).Position.y = on ? High : Low;
    }
    // Sets only the grab input and takes hold of nothing. Hold does the reverse: it works the grab
    // handler and leaves this input as it was.
    void Close(Hand hand, bool closed) { grab->Set(hand == Hand::Left ? InputSource::LeftHand : InputSource::RightHand, closed); }
    // The hand takes hold of a ball (or lets go of it).
    void Hold(Hand hand, bool holding) {
        auto* handler = grabHandlers[hand == Hand::Left ? 0 : 1];
        if (!holding) {
            // Only ends the grab; the ball stays in the scene, and the next hold makes a new one.
            handler->ForceStopGrab();
            return;
        }
        SceneObject* ball = SceneObject::Create("Ball");
        ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.04f);
        // Without gravity a released ball does not start to fall.
        ball->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        handler->ForceStartGrab(*ball->AddComponent<Verrin::Interaction::Interactables::Grabbable>());
    }
    int Gathers() const {
        int n = 0;
        // Counts from the start of the test, since casts is not cleared here: Gather, another
        // power, Gather gives 2. To check one step, compare the count before and after it.
        for (WildWeavePower power : casts) n += power == WildWeavePower::Gather ? 1 : 0;
        return n;
    }
    // Held particles within 1 cm of a point.
    int ParticlesAt(Vector3 point) const {
        // Sized first because GetParticles fills the vector given to it; with no particles it is
        // empty and the result is 0.
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(held->particleCount()));
        held->GetParticles(particles);
        int n = 0;
        // The bound is exclusive: a particle 9 mm away counts, one 11 mm away does not.
        for (const Engine::Particle& p : particles) n += Vector3::Distance(p.position, point) < 0.01f ? 1 : 0;
        return n;
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    Verrin::Interaction::Handlers::ArtificialGrabHandler* grabHandlers[2] = {};
    // The behaviour receives this same object, so a change to its frame needs no further call to
    // reach it.
    std::shared_ptr<GestureTest::ScriptedUserHistory> history = std::make_shared<GestureTest::ScriptedUserHistory>();
    std::shared_ptr<InputTest::TestBoolean> grab = std::make_shared<InputTest::TestBoolean>();
    std::shared_ptr<Verrin::Entities::UserEntities> entities = std::make_shared<Verrin::Entities::UserEntities>();
    WildWeaveSettings* defaults = nullptr;
    Verrin::Gestures::BehaviorGraph* graph = nullptr;
    SceneObject* magic = nullptr;
    Engine::ParticleSystem* held = nullptr;
    Engine::ParticleSystem* booster = nullptr;
    WildWeave::HandEnergyCastingEffect* energyL = nullptr;
    WildWeave::HandEnergyCastingEffect* energyR = nullptr;
    SceneObject* mouthCenter = nullptr;
    Verrin::ParticleEffectors::ParticleCountWithinRadius* mouth = nullptr;
    CountersOnlyCast* cast = nullptr;
    WildWeaveBehavior* behavior = nullptr;
    std::vector<WildWeavePower> casts;
    std::vector<Entity> castTargets;
};

} // namespace HeldMagicTest
