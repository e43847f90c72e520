/*
 * Before each test, builds the services first, then the player's rig, then the templates; the
 * tests add rewards with Reward and stickers with MakeSticker, aim with Place, and advance the
 * frame loop with Frames or For. The unlock record is held apart from the project context that
 * binds it, so StartRun can replace the context and reset the manager while the progress stays.
 * Much of the state touched here sits behind static calls (manager, registry, resources, random
 * numbers), which is why SetUp and TearDown both reset parts of it.
 */
#pragma once
// A board scene for the sticker tests: the player's head with a scripted gaze and a camera, the
// unlockables' record bound in a project context as the game's start-up binds it, the spawner that turns
// template entities into objects, and templates of a sticker's label and effects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "game/courtyard/sticker-board/Sticker.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/input/gaze/testing/ScriptedGaze.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/unlockables/UnlockableSaveData.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace StickerBoardTesting {

// Gives platform masks a fixed answer, Quest2, so a test can decide whether a reward is offered by
// its mask alone.
struct FixedPlatform final : Verrin::Scene::IPlatformProvider {
    Verrin::WildWeave::Platform CurrentPlatform() const override { return Verrin::WildWeave::Platform::Quest2; }
    bool IsSteamDeck() const override { return false; }
};

class StickerBoardFixture : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // The registry is reached through static calls, so it is emptied before this test's scene
        // context goes in, and again in TearDown.
        Verrin::Scene::SceneContextRegistry::Clear();
        Verrin::Entities::Spawning::EntityPrefabSpawner::OnInitialize();
        sceneContext = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), sceneContext);
        // The label's and the effects' timers.
        Verrin::Common::CoroutineStarter::Initialize();
        Verrin::Unlockables::UnlockablesManager::ResetState();
        // A fixed seed keeps draws from the engine's Random the same from run to run. Tests that
        // compare two layouts seed again themselves.
        Engine::Random::InitState(7);
        // Must exist before StartRun, which binds this very instance in the new project context.
        record = std::make_shared<Verrin::Unlockables::UnlockableSaveData>();
        StartRun();

        Engine::SceneObject* rig = Node("Rig");
        head = Node("Head", Engine::Vector3::zero(), rig);
        camera = head->AddComponent<Engine::Camera>();
        gaze = std::make_shared<Verrin::Input::Tests::ScriptedGaze>();
        gaze->available = true;
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        // This container serves only to hand the scripted gaze to UserInfo, so the binding has to
        // come before Inject.
        auto container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Input::IGazeRayInput>().FromInstance(gaze);
        container->Inject(*user);
        user->SetRootTransform(&rig->transform());
        user->SetReferences(std::make_unique<Verrin::Scene::User::UserInfo::UserHead>(*user, *head, camera), nullptr, nullptr);

        templates = Node("Templates");
        // The parent is switched off rather than each template: the children keep their own active
        // flag but are not active in the scene.
        templates->SetActive(false);
        label = Node("Label", Engine::Vector3::zero(), templates);
        label->AddComponent<Engine::RichText>();
        label->AddComponent<Engine::TextAnimation>();
        label->AddComponent<Verrin::Entities::EntityBehavior>();
        queuedEffect = Node("Queued Effect", Engine::Vector3::zero(), templates);
        queuedEffect->AddComponent<Engine::ParticleSystem>();
        queuedEffect->AddComponent<Verrin::Entities::EntityBehavior>();
        unlockEffect = Node("Unlock Effect", Engine::Vector3::zero(), templates);
        unlockEffect->AddComponent<Engine::ParticleSystem>();
        unlockEffect->AddComponent<Verrin::Entities::EntityBehavior>();
    }
    void TearDown() override {
        // Undoes SetUp from the tests' side inward: the manager's state, the resources and the
        // project context go first, and the base fixture, which was set up first, is torn down
        // last.
        Verrin::Unlockables::UnlockablesManager::ResetState();
        Engine::Resources::Reset();
        project.reset();
        Verrin::Scene::SceneContextRegistry::Clear();
        SceneEntityFixture::TearDown();
    }

    // A run of the game over the same record: the manager forgets what it knew and reads it again.
    void StartRun() {
        // The old context is destroyed before the next is built. Assigning make_unique's result
        // directly would construct the new one while the old still existed.
        Verrin::Unlockables::UnlockablesManager::ResetState();
        project.reset();
        project = std::make_unique<Engine::DI::ProjectContext>();
        project->Container().Bind<Verrin::Unlockables::UnlockableSaveData>().FromInstance(record);
        project->Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(std::make_shared<FixedPlatform>());
    }

    // Registers the reward under `folder`, which is where the placer looks for it, and leaves it
    // locked: unlocking is a separate step through the record or the manager. The name is derived
    // from the id, so "ring" gives the label text "Name of ring".
    Verrin::Unlockables::Unlockable* Reward(const std::string& id, const std::string& folder = "Unlockables/Stickers") {
        auto* asset = new Verrin::Unlockables::Unlockable(id);
        asset->_id = id;
        asset->_name = "Name of " + id;
        Engine::Resources::Add(folder, asset);
        return asset;
    }

    // A sticker of the reward at a local position under `parent`, made switched off (wake it with
    // SetActive(true)).
    WildWeave::Sticker* MakeSticker(Verrin::Unlockables::Unlockable* reward, Engine::Vector3 local = Engine::Vector3::zero(),
                                    Engine::SceneObject* parent = nullptr) {
        // A null reward is allowed and gives an object named "Sticker none"; the placer tests use
        // one as their template.
        Engine::SceneObject* object = Node("Sticker " + (reward != nullptr ? reward->ID() : std::string("none")), local, parent);
        // Switched off before the sticker component is added, so that its sprite, templates and
        // reward, and any field the test sets afterwards, are in place when it wakes.
        object->SetActive(false);
        // Makes the position relative to `parent`, whichever frame Node takes its own position in.
        object->transform().SetLocalPosition(local);
        EntityOf(object);
        auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSize({0.1f, 0.1f});
        auto* sticker = object->AddComponent<WildWeave::Sticker>();
        sticker->_sprite = sprite;
        sticker->_stickerText = label;
        sticker->_queuedUnlockEffect = queuedEffect;
        sticker->_unlockEffect = unlockEffect;
        sticker->SetUnlockable(reward);
        return sticker;
    }

    // The head at `at`, gazing toward `toward`.
    void Place(Engine::Vector3 at, Engine::Vector3 toward) {
        // The rig stands at the origin, so the head's local position is also its world position.
        // Head and gaze get the same direction, and `toward` must differ from `at` or there is no
        // direction to normalise. The gaze's availability is left alone, so a test that switched
        // it off can still move the head.
        head->transform().SetLocalPosition(at);
        head->transform().SetRotation(Engine::Quaternion::LookRotation((toward - at).normalized()));
        gaze->ray = Verrin::Common::RayData(at, (toward - at).normalized());
    }

    static void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(FrameDelta);
    }
    // Adding 0.5 rounds to the nearest frame, where a plain cast could lose one to float error:
    // 0.3 s is 15 frames of 0.02 s, even if the division gives slightly less than 15.
    static void For(float seconds) { Frames(static_cast<int>(seconds / FrameDelta + 0.5f)); }
    static constexpr float FrameDelta = 0.02f;

    std::unique_ptr<Engine::DI::ProjectContext> project;
    std::shared_ptr<Engine::DI::SceneContext> sceneContext;
    std::shared_ptr<Verrin::Unlockables::UnlockableSaveData> record;
    std::shared_ptr<Verrin::Input::Tests::ScriptedGaze> gaze;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Engine::SceneObject* head = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* templates = nullptr;
    Engine::SceneObject* label = nullptr;
    Engine::SceneObject* queuedEffect = nullptr;
    Engine::SceneObject* unlockEffect = nullptr;
};

} // namespace StickerBoardTesting
