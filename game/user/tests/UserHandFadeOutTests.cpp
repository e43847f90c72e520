// A hidden hand fades out, stops colliding, and comes back.
#include <gtest/gtest.h>

#include <memory>

#include "engine/di/ProjectContext.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/user/UserHandFadeOut.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/scene/platforms/IPlatformProvider.h"

using Verrin::Entities::Entity;
using Verrin::WildWeave::User::UserHandFadeOut;
using ::WildWeave::IsHiddenComponent;

namespace {

// Checks how a hand fades out, loses its colliders and returns as a hidden marker is requested and
// withdrawn on its entity. The colliders go off at once, the alpha then moves a step per frame,
// and the colliders return only after a delay that starts when the hand is shown. SetUp installs a
// manual clock and the coroutine starter first, then wires the hand while inactive and activates
// it. The last test builds its own hand, for a platform on which it stays transparent.
class HandFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        Verrin::Common::CoroutineStarter::Initialize();
        hand = Entity::CreateEmpty();
        Engine::SceneObject* object = Engine::SceneObject::Create("Hand");
        object->SetActive(false);
        material = new Engine::Material();
        material->SetColor("_Color", Engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
        // ExpectOpaque looks for this same queue, so the fade has to put back the material's own
        // value and not a fixed default.
        material->SetRenderQueue(2450);
        renderer = object->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        colliders = object->AddComponent<Verrin::Interaction::Hand::HandColliders>();
        fade = object->AddComponent<UserHandFadeOut>();
        fade->SetReferences(colliders, renderer, hand);
        object->SetActive(true);
        // Fetched from the renderer after activation; the colour and render state checks read this
        // material and not the shared one assigned above.
        instance = renderer->material();
    }
    void TearDown() override {
        // The pause is static state, so a test that paused must not leave it on for the next one.
        Verrin::Common::VerrinTime::SetPause(false);
        Engine::Application::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(0.05f);
    }
    float Alpha() const { return instance->GetColor("_Color").a; }
    void ExpectOpaque() const {
        EXPECT_FALSE(fade->IsTransparent());
        EXPECT_EQ(instance->renderQueue(), 2450);
        EXPECT_FALSE(instance->GetShaderPassEnabled("DepthOnly"));
        EXPECT_EQ(instance->GetInt("__zw"), 1);
        EXPECT_EQ(instance->GetInt("__src"), 1);
        EXPECT_EQ(instance->GetInt("__dst"), 0);
    }
    void ExpectTransparent() const {
        EXPECT_TRUE(fade->IsTransparent());
        EXPECT_EQ(instance->renderQueue(), 3000);
        EXPECT_TRUE(instance->GetShaderPassEnabled("DepthOnly"));
        EXPECT_EQ(instance->GetInt("__zw"), 0);
        EXPECT_EQ(instance->GetInt("__src"), 5);
        EXPECT_EQ(instance->GetInt("__dst"), 10);
    }

    std::shared_ptr<Engine::ManualClock> clock;
    Entity hand;
    Engine::Material* material = nullptr;
    Engine::Material* instance = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    Verrin::Interaction::Hand::HandColliders* colliders = nullptr;
    UserHandFadeOut* fade = nullptr;
    // Only its address is used: it identifies who asked for the hidden marker, so the removal has
    // to pass the same address as the request.
    int otherRequester = 0;
};

TEST_F(HandFadeTest, HiddenItFadesOutAndStopsCollidingShownItComesBack) {
    Frames(2);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(fade->IsTransparent());
    EXPECT_FALSE(instance->GetShaderPassEnabled("DepthOnly"));

    hand.WantToAdd<IsHiddenComponent>(&otherRequester);
    // No frame has run since the request, so adding the marker must switch the colliders off by
    // itself.
    EXPECT_FALSE(colliders->enabled());
    // 0.05 s frames against a 0.15 s fade: a third per frame.
    Frames(1);
    EXPECT_NEAR(Alpha(), 2.0f / 3.0f, 1e-4f);
    ExpectTransparent();
    EXPECT_TRUE(renderer->enabled());
    // Two more frames bring the alpha to zero; the third shows that it stops there instead of
    // going negative.
    Frames(3);
    EXPECT_EQ(fade->CurrentAlpha(), 0.0f);
    EXPECT_FALSE(renderer->enabled());
    // The colour keeps its red, green and blue.
    EXPECT_FLOAT_EQ(instance->GetColor("_Color").b, 0.6f);

    hand.WantToRemove<IsHiddenComponent>(&otherRequester);
    Frames(1);
    // The renderer was switched off at zero alpha, so it has to be on again for the first step
    // back to be seen.
    EXPECT_TRUE(renderer->enabled());
    EXPECT_NEAR(Alpha(), 1.0f / 3.0f, 1e-4f);
    EXPECT_FALSE(colliders->enabled());
    Frames(3);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-6f);
    ExpectOpaque();
    // 0.3 s of real time after it was shown (timers advance at most 1/30 s a frame).
    Frames(4);
    // Eight frames since the hand was shown make at most 8/30 s, about 0.267, which is short of
    // 0.3. Three more make 11/30 s, about 0.367, so both checks keep clear of the exact frame of
    // the return.
    EXPECT_FALSE(colliders->enabled());
    Frames(3);
    EXPECT_TRUE(colliders->enabled());
}

TEST_F(HandFadeTest, HidingAgainBeforeTheCollidersReturnCancelsTheReturn) {
    hand.WantToAdd<IsHiddenComponent>(&otherRequester);
    Frames(1);
    hand.WantToRemove<IsHiddenComponent>(&otherRequester);
    // Three frames are at most 0.1 s on the timer, so the return is still pending when the hand is
    // hidden again.
    Frames(3);
    hand.WantToAdd<IsHiddenComponent>(&otherRequester);
    // With the three frames before, this makes 13, or about 0.43 s, which is past the moment the
    // cancelled return was due.
    Frames(10);
    EXPECT_FALSE(colliders->enabled());
    EXPECT_EQ(fade->TargetAlpha(), 0.0f);
}

TEST_F(HandFadeTest, TheCollidersReturnThroughAPause) {
    hand.WantToAdd<IsHiddenComponent>(&otherRequester);
    Frames(1);
    // Paused before the hand is shown, so the whole wait falls within the pause. The 12 frames
    // give 0.4 s, more than the 0.3 s needed.
    Verrin::Common::VerrinTime::SetPause(true);
    hand.WantToRemove<IsHiddenComponent>(&otherRequester);
    Frames(12);
    EXPECT_TRUE(colliders->enabled());
}

class PhoneProvider final : public Verrin::Scene::IPlatformProvider {
public:
    // The mask in the test below names MobileScreenMode, which has to cover this platform for the
    // test to hold.
    Verrin::WildWeave::Platform CurrentPlatform() const override { return Verrin::WildWeave::Platform::iOSScreenMode; }
    bool IsSteamDeck() const override { return false; }
};

TEST(HandFadeAlwaysTransparent, OnItsTransparencyPlatformsTheHandIsNeverOpaque) {
    Engine::Application::Reset();
    Engine::Log::SetEchoToStderr(false);
    Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
    Engine::SceneObject* object = Engine::SceneObject::Create("Hand");
    object->SetActive(false);
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(new Engine::Material());
    auto* fade = object->AddComponent<UserHandFadeOut>();
    // The provider is bound and the mask set before activation, because the hand must already be
    // transparent right after it, before a frame has run.
    Engine::DI::ProjectContext project;
    project.Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(std::make_shared<PhoneProvider>());
    fade->_transparencyPlatforms = Verrin::WildWeave::PlatformMask{Verrin::WildWeave::PlatformMask::IncludeExclude::Include,
                                                                   Verrin::WildWeave::Platform::MobileScreenMode};
    // No colliders are passed, so activation and a frame must work without them. The entity has no
    // hidden marker either, so the transparency comes from the platform and not from a fade.
    fade->SetReferences(nullptr, renderer, Entity::CreateEmpty());
    object->SetActive(true);
    EXPECT_TRUE(fade->IsTransparent());
    Engine::FrameLoop::Step(0.05f);
    EXPECT_TRUE(fade->IsTransparent());
    EXPECT_EQ(renderer->material()->renderQueue(), 3000);
    Engine::Application::Reset();
}

} // namespace
