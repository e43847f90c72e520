// The energy casting effect on a rig made in the test: the hand effects ease onto the rig's hands in
// the root's frame, and a rig without one hand still carries the other hand's effect.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/magic/held/EnergyCastingEffect.h"
#include "game/magic/held/EnergyCastingInstaller.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Input::InputSource;
using Verrin::Scene::User::UserInfo;
using WildWeave::EnergyCastingEffect;

namespace {

// Compares by distance with a tolerance of 0.0001, since positions that pass through a rotated
// parent pick up rounding errors.
bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; }

// Fixture with a rig, a user that does not know the rig yet, and an effect already injected with
// that user. Each test decides through Load() when, and with which hands, the rig becomes
// available.
class EnergyCastingEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        // With a manual clock, time advances by the steps the test takes and not by real time, so
        // the easing progress can be worked out exactly.
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        user = std::make_shared<UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        // The play space is moved and turned, so a hand's local and world coordinates differ. An
        // effect that mixed up the two frames would miss its hand in the world position checks.
        rig.playSpace->transform().SetPosition({3.0f, 0.0f, -2.0f});
        rig.playSpace->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        rig.left->transform().SetLocalPosition({-0.2f, 1.1f, 0.3f});
        // The roll gives the left effect a rotation to reach; without it the angle check would
        // have less to prove.
        rig.left->transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
        rig.right->transform().SetLocalPosition({0.25f, 1.0f, 0.4f});
        container = Engine::DI::DiContainer::Create();
        // Bound under the interface, so the shared pointer is cast to that type first. The
        // container and the fixture then share one user, and a later Load() reaches the effect.
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(
            std::static_pointer_cast<Verrin::Scene::User::IUserInfo>(user));
        SceneObject* object = SceneObject::Create("Energy Casting");
        // Both effects are children of the effect's object and begin at its origin, so a local
        // position of zero means that an effect has not moved.
        left = SceneObject::Create("Left Effect", &object->transform());
        right = SceneObject::Create("Right Effect", &object->transform());
        effect = object->AddComponent<EnergyCastingEffect>();
        effect->SetHandEffects(left, right);
        container->Inject(*effect);
    }
    void TearDown() override { Engine::Application::Reset(); }

    // With one hand missing from the rig when `withRight` is false.
    void Load(bool withRight) {
        // One transform per hand serves for all four transform arguments, so the expected target
        // is the hand itself whichever of them the effect reads.
        Engine::Transform& l = rig.left->transform();
        Engine::Transform& r = rig.right->transform();
        // The user takes ownership of the head and hands made here. A null right hand is how a rig
        // without that hand is described.
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *rig.head, nullptr),
                            std::make_unique<UserInfo::UserHand>(*user, InputSource::LeftHand, *rig.left, l, l, l, l, nullptr),
                            withRight ? std::make_unique<UserInfo::UserHand>(*user, InputSource::RightHand, *rig.right, r, r,
                                                                             r, r, nullptr)
                                      : nullptr);
    }

    std::shared_ptr<UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<Engine::DI::DiContainer> container;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    EnergyCastingEffect* effect = nullptr;
};

TEST_F(EnergyCastingEffectTest, TheEffectsEaseOntoTheHandsInTheRootsFrame) {
    Engine::FrameLoop::Step(0.02f);
    EXPECT_TRUE(Near(left->transform().localPosition(), Vector3::zero())) << "nothing moves before the rig loads";
    Load(true);
    Engine::FrameLoop::Step(0.02f);
    // Unscaled time 0.04 s at speed 5: a fifth of the way.
    EXPECT_TRUE(Near(effect->transform().position(), rig.root->transform().position()));
    // The left hand is about 1.16 from its parent's origin, so a fifth of the way is about 0.23.
    // The two bounds only require that the effect has moved and is still short of half the
    // distance.
    const Vector3 early = left->transform().localPosition();
    EXPECT_GT(early.magnitude(), 0.0f);
    EXPECT_LT(early.magnitude(), rig.left->transform().localPosition().magnitude() * 0.5f);
    // Ten more steps bring the time to 0.24 s, and 0.24 times 5 is 1.2, past the end of the
    // easing, so the effects must now sit on their hands.
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(0.02f);
    EXPECT_TRUE(Near(left->transform().position(), rig.left->transform().position()));
    EXPECT_LT(Quaternion::Angle(left->transform().rotation(), rig.left->transform().rotation()), 0.01f);
    EXPECT_TRUE(Near(right->transform().position(), rig.right->transform().position()));

    // The hand jumps after the easing is over. A single step has to be enough, which would fail if
    // the effect eased towards each new position.
    rig.right->transform().SetLocalPosition({0.4f, 1.3f, 0.2f});
    Engine::FrameLoop::Step(0.02f);
    EXPECT_TRUE(Near(right->transform().localPosition(), {0.4f, 1.3f, 0.2f})) << "once there, exactly on the hand";
}

TEST_F(EnergyCastingEffectTest, WithoutTheRightHandTheLeftEffectStillFollowsItsHand) {
    Load(false);
    // Twelve steps are again 0.24 s, enough for a complete easing, so the right effect's zero
    // position is a lasting result and not an early reading.
    for (int i = 0; i < 12; ++i) Engine::FrameLoop::Step(0.02f);
    EXPECT_TRUE(Near(left->transform().position(), rig.left->transform().position()));
    EXPECT_TRUE(Near(right->transform().localPosition(), Vector3::zero())) << "the missing hand's effect stays";
}

TEST_F(EnergyCastingEffectTest, TheInstallerBindsTheEffectAndRefusesToBindNone) {
    auto* installer = SceneObject::Create("Installer")->AddComponent<WildWeave::EnergyCastingInstaller>();
    auto& asInstaller = static_cast<Engine::DI::Installer&>(*installer);
    // The installer has no effect yet and must refuse. The same installer is then given one and
    // installed into a new container, so nothing from the refused attempt can affect the second
    // result.
    EXPECT_THROW(Engine::DI::DiContainer::Create()->Install(asInstaller), Engine::NullReferenceException);
    installer->SetEnergyCastingEffect(effect);
    auto bound = Engine::DI::DiContainer::Create();
    bound->Install(asInstaller);
    EXPECT_EQ(bound->Resolve<EnergyCastingEffect>().get(), effect);
    // Resolving after the destruction must give null, so the binding may not keep handing out a
    // pointer to the destroyed component.
    Engine::Object::DestroyImmediate(effect);
    EXPECT_EQ(bound->Resolve<EnergyCastingEffect>(), nullptr) << "null once the effect is gone";
}

} // namespace
