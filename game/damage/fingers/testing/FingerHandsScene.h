#pragma once
// A scene for the tests of the fingers and what heals them: the user's rig (not loaded) and entity with
// full health, two hand renderers sharing a mesh of 26 bones and the five finger blend shapes, a
// container that binds them as the rig does (the hands under Hand::Left and Hand::Right, the
// UserEntity, the IUserInfo), and the fingers' component on the user's object, inactive until Wake.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/damage/fingers/FingerHealthDismemberment.h"
#include "game/damage/types/HealthComponent.h"
#include "game/user/UserEntity.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace Verrin::WildWeave::Damage::Testing {

class FingerHandsScene : public WildWeave::Tests::UserScene {
protected:
    static constexpr int HandBones = 26;

    void SetUp() override {
        UserScene::SetUp();
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        mesh = new Engine::Mesh("Hand");
        mesh->SetBindposes(std::vector<Engine::Matrix4x4>(HandBones, Engine::Matrix4x4::identity()));
        for (const char* shape : {"Thumb", "Index", "Middle", "Ring", "Little"}) mesh->AddBlendShape(shape);
        left = Hand("Left Hand");
        right = Hand("Right Hand");

        userObject = EntityObject("User");
        userEntity = userObject->GetComponent<Verrin::Entities::EntityBehavior>()->Entity();
        userEntity.Set(::WildWeave::HealthComponent(1.0f));
        fingers = userObject->AddComponent<FingerHealthDismemberment>();

        container = Engine::DI::DiContainer::Create();
        container->Bind<WildWeave::Entities::UserEntity>().FromInstance(WildWeave::Entities::UserEntity(userEntity));
        container->Bind<Scene::User::IUserInfo>().FromInstance(std::static_pointer_cast<Scene::User::IUserInfo>(user));
    }
    void TearDown() override {
        UserScene::TearDown();
        if (Engine::Mesh* m = Engine::Handle<Engine::Mesh>(mesh).Get()) Engine::Object::DestroyImmediate(m);
    }

    // Binds the hands (each unless told not to), injects the fingers' component and wakes it.
    FingerHealthDismemberment& Wake(bool withLeft = true, bool withRight = true) {
        if (withLeft) container->Bind<Engine::SkinnedMeshRenderer>().WithId(Common::Hand::Left).FromInstance(left);
        if (withRight) container->Bind<Engine::SkinnedMeshRenderer>().WithId(Common::Hand::Right).FromInstance(right);
        container->Inject(*fingers);
        userObject->SetActive(true);
        return *fingers;
    }

    void SetHealth(float value) { ::WildWeave::HealthComponentExtensions::SetHealth(userEntity, value); }
    float Health() const { return userEntity.GetOrDefault(::WildWeave::HealthComponent{}).Current(); }
    static void Frames(int n, float delta = 0.05f) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Step(delta);
    }
    // The fingers shown on a hand, thumb first, as "01234" with '-' for a missing one (blend shapes).
    static std::string Shown(const Engine::SkinnedMeshRenderer& hand) {
        std::string shown;
        for (int i = 0; i < 5; ++i) {
            const float w = hand.GetBlendShapeWeight(i);
            shown += w <= 0.0f ? static_cast<char>('0' + i) : (w >= 100.0f ? '-' : '?');
        }
        return shown;
    }

    Engine::Mesh* mesh = nullptr;
    Engine::SkinnedMeshRenderer* left = nullptr;
    Engine::SkinnedMeshRenderer* right = nullptr;
    Engine::SceneObject* userObject = nullptr;
    Verrin::Entities::Entity userEntity;
    std::shared_ptr<Engine::DI::DiContainer> container;
    FingerHealthDismemberment* fingers = nullptr;

private:
    Engine::SkinnedMeshRenderer* Hand(const char* name) const {
        auto* renderer = Engine::SceneObject::Create(name)->AddComponent<Engine::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(mesh);
        return renderer;
    }
};

} // namespace Verrin::WildWeave::Damage::Testing
