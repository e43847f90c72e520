/*
 * Resets the engine's global state, then wires hand, trigger, pull and behaviour together in the
 * constructor, so a test only has to add balls and drive the hand. The usual path is Ball,
 * PointAt, Step, Press, Step: the trigger selects during the physics step, the behaviour reacts to
 * the selection and the button, and the pull moves the ball. The two recorders stand in for
 * collision ignoring and haptics and keep what the pull asked of them. One scene at a time may
 * exist, because constructor and destructor both reset the shared engine state.
 */
#pragma once
// A reach-assist scene on the real physics: a floor, a loaded user (head 1.6 m up), one right hand
// 1.2 m up with a user grab handler and its palm trigger, the headset cone trigger on the hand's
// transform, the physics pull and the reach-assist behaviour. Objects are balls with a rigid body, a
// grabbable and an entity proxy. Used by the tests and the benchmark; free of the test framework.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/NonOwning.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/physics-state/ZeroGravityHandler.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/input/gaze/IGazeRayInput.h"
#include "packages/input/gaze/testing/ScriptedGaze.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/interaction/grabbing/BasicGrabTrigger.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/hand/IHandColliders.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/reach-assist/ReachAssistBehaviour.h"
#include "packages/reach-assist/ReachAssistOverlapConeTrigger.h"
#include "packages/reach-assist/ReachAssistPhysicsGrabHandler.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserInfoInstaller.h"

namespace Verrin::ReachAssist::Tests {

// Where a ball lies on the floor, 3 m ahead of the user.
inline constexpr Engine::Vector3 Ahead{0, 0.1f, 3};

// Keeps the last ignore flag given for each collider. Reading through ignored[c] inserts false for
// a collider never seen, so false means either never ignored or given back.
class RecordingHandColliders final : public Interaction::Hand::IHandColliders {
public:
    bool IsEnabled() const override { return true; }
    void SetIsEnabled(bool) override {}
    void SetIgnoreCollisionWith(Engine::Collider* collider, bool ignore) override { ignored[collider] = ignore; }
    std::map<Engine::Collider*, bool> ignored;
};

// Keeps one state for all input sources, so it suits a scene with a single pulling hand. The
// longer Execute overloads drop their extra arguments and end in the one-argument form.
class RecordingHaptics final : public Input::IHapticAction {
public:
    void AddListenerOnFinish(const Input::HapticActionFinishedEventHandler&, Input::InputSource) override {}
    void RemoveListenerOnFinish(const Input::HapticActionFinishedEventHandler&, Input::InputSource) override {}
    float GetAmplitudeMultiplier(Input::InputSource) override { return amplitude; }
    void SetAmplitudeMultiplier(Input::InputSource, float value) override { amplitude = value; }
    float GetFrequencyMultiplier(Input::InputSource) override { return 1.0f; }
    void SetFrequencyMultiplier(Input::InputSource, float) override {}
    bool IsExecuting(Input::InputSource) override { return executing; }
    void Execute(Input::InputSource) override { executing = true; }
    void Execute(Input::InputSource s, float) override { Execute(s); }
    void Execute(Input::InputSource s, float, float) override { Execute(s); }
    void Stop(Input::InputSource) override {
        executing = false;
        // Counts calls, not transitions: a Stop while nothing is executing is counted too, which
        // lets a test detect a needless one.
        ++stops;
    }

    bool executing = false;
    int stops = 0;
    float amplitude = 1.0f;
};

class ReachAssistScene {
public:
    static constexpr Input::InputSource Source = Input::InputSource::RightHand;
    // Shared by Wall and the linecast mask in DefaultConeSettings; the two must agree or walls
    // stop blocking the selection.
    static constexpr int WallLayer = 9;

    explicit ReachAssistScene(ReachAssistOverlapConeTrigger::Settings coneSettings = DefaultConeSettings(),
                              ReachAssistPhysicsGrabHandler::Settings pullSettings = DefaultPullSettings()) {
        // Reset here as well as in the destructor, so objects left by a test that built no scene
        // cannot reach this one.
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Entities::Components::EntityDestroyComponentAdder::OnInitialize();
        Entities::Components::ParentEntityComponent::OnInitialize();
        Entities::Components::ZeroGravityHandler::OnInitialize();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Level");
        Common::CoroutineStarter::Initialize();

        Engine::SceneObject* floor = Engine::SceneObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        // The box is 1 m thick and centred at y = -0.5, so its top lies at y = 0 and a ball of
        // radius 0.1 placed at y = 0.1 just touches it.
        floor->AddComponent<Engine::BoxCollider>()->SetSize({20, 1, 20});

        container->Bind<Input::IGazeRayInput>().FromInstance(gaze);
        container->Install<Scene::User::UserInfoInstaller>();
        user = container->Resolve<Scene::User::UserInfo>();
        Engine::SceneObject* root = Engine::SceneObject::Create("User Root");
        Engine::SceneObject* head = Engine::SceneObject::Create("Head", &root->transform());
        head->transform().SetLocalPosition({0, 1.6f, 0});
        using UserInfo = Scene::User::UserInfo;
        user->SetRootTransform(&root->transform());
        Engine::Transform& h = head->transform();
        // Both user hands borrow the head's transform. The hand that points and grabs in the tests
        // is the separate object created below, so moving that one does not move these.
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *head, nullptr),
                            std::make_unique<UserInfo::UserHand>(*user, Input::InputSource::LeftHand, *head, h, h, h,
                                                                 h, nullptr),
                            std::make_unique<UserInfo::UserHand>(*user, Source, *head, h, h, h, h, nullptr));

        hand = Engine::SceneObject::Create("Right Hand");
        // Kept inactive while its components are added and given their references; the
        // SetActive(true) after the wiring switches them on with everything in place.
        hand->SetActive(false);
        hand->transform().SetPosition({0, 1.2f, 0});
        Engine::SceneObject* palm = Engine::SceneObject::Create("Palm", &hand->transform());
        auto* sphere = palm->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(0.1f);
        sphere->SetIsTrigger(true);
        auto* palmBody = palm->AddComponent<Engine::RigidBody>();
        // Kinematic and without gravity, so the palm stays with the hand instead of falling or
        // being pushed by the balls.
        palmBody->SetIsKinematic(true);
        palmBody->SetUseGravity(false);
        palmTrigger = palm->AddComponent<Interaction::Handlers::BasicGrabTrigger>();
        grabHandler = hand->AddComponent<Interaction::Handlers::UserGrabHandler>();
        grabHandler->SetInputSource(Source);
        grabHandler->SetGrabTriggers({palmTrigger});
        grabHandler->SetGrabAction(grab);
        grabHandler->SetHandColliders(handColliders);
        // Handler and palm trigger refer to each other, so this second link has to wait until both
        // components exist.
        palmTrigger->SetGrabHandler(grabHandler);

        handEntity = Entities::Entity::CreateEmpty();
        // The cone starts from the hand's own transform, which is why PointAt is enough to aim it.
        origin = std::make_shared<Common::TransformWrapper>(hand->transform());
        trigger = std::make_shared<ReachAssistOverlapConeTrigger>(origin, coneSettings, user);
        // The grab handler is a component that belongs to its scene object, so the shared pointer
        // made here must not delete it.
        pull = std::make_shared<ReachAssistPhysicsGrabHandler>(Engine::DI::NonOwning<Interaction::Handlers::IGrabHandler>(*grabHandler),
                                                               handColliders, pullSettings);
        pull->SetHandEntity(handEntity);
        pull->SetInputSource(Source);
        pull->SetHapticAction(haptics);

        behaviour = hand->AddComponent<ReachAssistBehaviour>();
        behaviour->SetDeselectBufferTimer(0.1f);
        behaviour->SetMaxScale(10.0f);
        behaviour->SetHandEntity(handEntity);
        behaviour->SetReachAssistTrigger(trigger);
        behaviour->SetReachAssistGrabHandler(pull);
        behaviour->SetGrabHandler(Engine::DI::NonOwning<Interaction::Handlers::IGrabHandler>(*grabHandler));
        behaviour->SetInputSource(Source);
        behaviour->SetGrabAction(grab);
        hand->SetActive(true);

        // The container would tick the services every physics step (while they are bound).
        Engine::FrameLoop::physicsStepBegin().Add(Engine::Action::FromLambda(this, [this] {
            // Trigger before pull, so a step updates the selection first and moves the pulled
            // object second. The null checks let a test drop either service in the middle of a
            // run.
            if (trigger != nullptr) trigger->FixedTick();
            if (pull != nullptr) pull->FixedTick();
        }));
    }

    // This body runs before the members are destroyed, so the trigger, the pull and the user
    // information still exist while the engine objects that refer to them are torn down.
    ~ReachAssistScene() {
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }
    // The step callback captures this; a copy would share the same hand and services while the
    // callback still went through the first scene.
    ReachAssistScene(const ReachAssistScene&) = delete;
    ReachAssistScene& operator=(const ReachAssistScene&) = delete;

    static ReachAssistOverlapConeTrigger::Settings DefaultConeSettings() {
        ReachAssistOverlapConeTrigger::Settings s;
        // A ball at Ahead is sqrt(1.1^2 + 3^2), about 3.2 m, from the hand at height 1.2 m, well
        // inside this range.
        s._distanceRange = {0.5f, 6.0f};
        s._maxPlanarDistance = 5.0f;
        // A bit mask, not a layer index: layer 9 becomes 1 << 9 = 512. Balls keep their default
        // layer and so are not in it.
        s._layersToIncludeForLinecast = 1 << WallLayer;
        return s;
    }
    static ReachAssistPhysicsGrabHandler::Settings DefaultPullSettings() {
        ReachAssistPhysicsGrabHandler::Settings s;
        s._forceStrength = 20.0f;
        return s;
    }

    // A 0.1 m ball with a grabbable and an entity, lying where it is put.
    static Interaction::Interactables::Grabbable* Ball(const std::string& name, Engine::Vector3 position,
                                                       float mass = 1.0f) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->transform().SetPosition(position);
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        o->AddComponent<Engine::RigidBody>()->SetMass(mass);
        auto* grabbable = o->AddComponent<Interaction::Interactables::Grabbable>();
        o->AddComponent<Entities::EntityBehavior>();
        // The scene object owns the grabbable; the returned pointer dangles once either is
        // destroyed.
        return grabbable;
    }
    // Goes through the live object, so take the entity before destroying the ball if it is needed
    // afterwards.
    static Entities::Entity EntityOf(Interaction::Interactables::Grabbable* grabbable) {
        return grabbable->sceneObject().GetComponent<Entities::EntityBehavior>()->Entity();
    }
    static Engine::SceneObject* Wall(Engine::Vector3 centre, Engine::Vector3 size) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Wall");
        o->transform().SetPosition(centre);
        o->AddComponent<Engine::BoxCollider>()->SetSize(size);
        o->SetLayer(WallLayer);
        return o;
    }

    // Turns the hand to point at a world point.
    void PointAt(Engine::Vector3 point) {
        const Engine::Vector3 from = hand->transform().position();
        // The direction is the point minus the hand's position, for Ahead (0, -1.1, 3). It must
        // not be zero, so the point cannot be the hand's own position.
        hand->transform().SetRotation(Engine::Quaternion::LookRotation(point - from, Engine::Vector3::up()));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // A frame lasts exactly one fixed step, so a frame count is also a physics step count:
            // 50 frames are 1 s at 0.02 s each.
            Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
            // Without this a single Press would look newly pressed in each later frame as well.
            grab->ClearEdges();
        }
    }
    // Changes only the button's state; nothing reacts until the next Step, which also clears the
    // press edge.
    void Press() { grab->Set(Source, true); }
    void Release() { grab->Set(Source, false); }

    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    std::shared_ptr<Input::Tests::ScriptedGaze> gaze = std::make_shared<Input::Tests::ScriptedGaze>();
    std::shared_ptr<Scene::User::UserInfo> user;
    std::shared_ptr<InputTest::TestBoolean> grab = std::make_shared<InputTest::TestBoolean>(); // edges last one frame
    std::shared_ptr<RecordingHandColliders> handColliders = std::make_shared<RecordingHandColliders>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    // Raw pointers to engine objects, here and below: the engine owns them, and a test that
    // destroys one must not use its pointer again.
    Engine::SceneObject* hand = nullptr;
    Interaction::Handlers::BasicGrabTrigger* palmTrigger = nullptr;
    Interaction::Handlers::UserGrabHandler* grabHandler = nullptr;
    Entities::Entity handEntity;
    std::shared_ptr<Common::TransformWrapper> origin;
    std::shared_ptr<ReachAssistOverlapConeTrigger> trigger;
    // The behaviour is handed the same shared pointer, so resetting this member alone does not end
    // the pull's life; the behaviour's handler has to be cleared too.
    std::shared_ptr<ReachAssistPhysicsGrabHandler> pull;
    ReachAssistBehaviour* behaviour = nullptr;
};

} // namespace Verrin::ReachAssist::Tests
