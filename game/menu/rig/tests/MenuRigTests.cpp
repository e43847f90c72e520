#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/XRManager.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/MenuOpenComponent.h"
#include "game/menu/rig/AdjustMenuRigByUserHeight.h"
#include "game/menu/rig/DisableAudioListenerWhenMenuOpen.h"
#include "game/menu/rig/InitializeWorldSpaceUIIfVR.h"
#include "game/menu/rig/RecenterMenuVRRig.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/locomotion/DefaultFloorAdjustment.h"
#include "packages/scene/user/UserInfo.h"

namespace MenuRigTests {

using namespace Verrin::Menu;
using Verrin::Entities::Entity;

namespace {

class PlayedUser final : public Verrin::Scene::User::UserInfo {
public:
    explicit PlayedUser(bool vr) : _vr(vr) {}
    bool IsVR() const override { return _vr; }

private:
    bool _vr;
};

class MenuRigTest : public EngineTesting::EngineFixture {};

} // namespace

TEST_F(MenuRigTest, TheHeightPivotFollowsTheFloorAdjustmentWhileEnabled) {
    auto floor = std::make_shared<Verrin::Locomotion::DefaultFloorAdjustment>();
    floor->SetHeight(0.2f);
    Engine::SceneObject* pivot = Engine::SceneObject::Create("Pivot");
    pivot->SetActive(false);
    pivot->transform().SetLocalPosition({1.0f, 1.0f, 1.0f});
    auto* adjust = pivot->AddComponent<AdjustMenuRigByUserHeight>();
    adjust->SetFloorAdjustment(floor);
    pivot->SetActive(true);
    EXPECT_EQ(pivot->transform().localPosition(), Engine::Vector3(0.0f, 0.2f, 0.0f)) << "at once on enabling";
    floor->SetHeight(-0.3f);
    EXPECT_EQ(pivot->transform().localPosition(), Engine::Vector3(0.0f, -0.3f, 0.0f)) << "at once on a change";
    adjust->SetEnabled(false);
    floor->SetHeight(0.1f);
    EXPECT_EQ(pivot->transform().localPosition(), Engine::Vector3(0.0f, -0.3f, 0.0f)) << "not while disabled";
}

TEST_F(MenuRigTest, TheGameplayListenerIsSilentExactlyWhileTheMenuIsOpen) {
    const Entity menu = Entity::CreateEmpty();
    Engine::SceneObject* head = Engine::SceneObject::Create("Head");
    head->SetActive(false);
    auto* listener = head->AddComponent<Engine::AudioListener>();
    head->AddComponent<DisableAudioListenerWhenMenuOpen>()->SetEntity(menu);
    head->SetActive(true);
    menu.Add<MenuOpenComponent>();
    EXPECT_FALSE(listener->enabled());
    menu.Remove<MenuOpenComponent>();
    EXPECT_TRUE(listener->enabled());
    const Entity other = Entity::CreateEmpty();
    other.Add<MenuOpenComponent>();
    EXPECT_TRUE(listener->enabled()) << "only the menu's own context entity counts";
}

struct PanelCase {
    const char* name;
    bool vr;
    bool worldSpace;
};

class PanelTest : public MenuRigTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTest, OnlyHeadsetPlayMovesTheDocumentIntoTheWorld) {
    const PanelCase& c = GetParam();
    auto world = std::make_shared<Engine::UIElements::PanelSettings>();
    Engine::SceneObject* menu = Engine::SceneObject::Create("Menu");
    menu->SetActive(false);
    auto* document = menu->AddComponent<Engine::UIElements::UIDocument>();
    const auto screen = document->panelSettings();
    auto* init = menu->AddComponent<InitializeWorldSpaceUIIfVR>();
    init->SetUserInfo(std::make_shared<PlayedUser>(c.vr));
    init->SetVrPanelSettings(world);
    menu->SetActive(true);
    EXPECT_EQ(document->panelSettings(), c.worldSpace ? world : screen);
}

INSTANTIATE_TEST_SUITE_P(Menu, PanelTest,
                         ::testing::Values(PanelCase{"Headset", true, true}, PanelCase{"FlatScreen", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

class RecenterTest : public MenuRigTest {
protected:
    void SetUp() override {
        MenuRigTest::SetUp();
        Engine::XRManager::Reset();
        Engine::HeadsetRuntime::Reset();
    }
    void TearDown() override {
        Engine::HeadsetRuntime::Reset();
        Engine::XRManager::Reset();
        MenuRigTest::TearDown();
    }
    static void StartHeadset() {
        Engine::XRManager::AddLoader("Oculus Loader");
        ASSERT_TRUE(Engine::XRManager::InitializeLoader());
    }
    // The head in the engine's convention, fed in the runtime's.
    static void FeedHead(bool tracked, Engine::Vector3 position, Engine::Quaternion rotation) {
        Engine::HeadsetNodeState& head = Engine::HeadsetRuntime::Feed().node(Engine::HeadsetNode::EyeCenter);
        head.positionTracked = head.orientationTracked = tracked;
        head.pose = Engine::Pose({position.x, position.y, -position.z}, {-rotation.x, -rotation.y, rotation.z, rotation.w});
    }
    // A rig made at `at` facing `yaw`, its panel a child at (0, 1, 1), off until enabled.
    RecenterMenuVRRig* MakeRig(Engine::Vector3 at, float yaw) {
        rig = Engine::SceneObject::Create("VR Rig");
        rig->transform().SetPositionAndRotation(at, Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        panel = Engine::SceneObject::Create("Panel", &rig->transform());
        panel->transform().SetLocalPosition({0.0f, 1.0f, 1.0f});
        auto* recenter = rig->AddComponent<RecenterMenuVRRig>();
        recenter->SetMenuPanel(&panel->transform());
        recenter->SetPanelYOffset(-0.1f);
        rig->SetActive(false);
        return recenter;
    }

    Engine::SceneObject* rig = nullptr;
    Engine::SceneObject* panel = nullptr;
};

void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST_F(RecenterTest, TheHeadLandsWhereTheRigStoodFacingItsFirstFacingAndThePanelFollowsTheHeadsHeight) {
    StartHeadset();
    MakeRig({2.0f, 0.5f, 3.0f}, 90.0f);
    const Engine::Vector3 head(0.3f, 1.6f, -0.2f);
    const Engine::Quaternion look = Engine::Quaternion::Euler(10.0f, 30.0f, 0.0f);
    FeedHead(true, head, look);
    rig->SetActive(true);
    Frames(2);
    const Engine::Transform& t = rig->transform();
    const Engine::Vector3 headInWorld = t.position() + t.rotation() * head;
    EXPECT_NEAR(headInWorld.x, 2.0f, 1e-4f);
    EXPECT_NEAR(headInWorld.z, 3.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 0.5f, 1e-4f) << "the rig's height is its pivot's business";
    EXPECT_NEAR((t.rotation() * look).eulerAngles().y, 90.0f, 1e-2f) << "the head looks along the rig's first facing";
    EXPECT_NEAR(panel->transform().position().y, 1.6f + 0.5f - 0.1f, 1e-4f);
}

TEST_F(RecenterTest, AHeadThatIsMissingOrUntrackedIsTriedEveryFrameAndTheFirstTrackedFramePlacesTheRig) {
    MakeRig({0.0f, 0.0f, 0.0f}, 0.0f);
    FeedHead(false, {1.0f, 1.6f, 0.0f}, Engine::Quaternion::identity());
    rig->SetActive(true);
    Frames(3);
    ExpectNear(rig->transform().position(), Engine::Vector3::zero());
    StartHeadset();
    Frames(5);
    ExpectNear(rig->transform().position(), Engine::Vector3::zero());
    FeedHead(true, {1.0f, 1.6f, 0.0f}, Engine::Quaternion::identity());
    Frames(1);
    ExpectNear(rig->transform().position(), {-1.0f, 0.0f, 0.0f});
    FeedHead(true, {0.5f, 1.6f, 0.0f}, Engine::Quaternion::identity());
    Frames(3);
    SCOPED_TRACE("placed once per enabling");
    ExpectNear(rig->transform().position(), {-1.0f, 0.0f, 0.0f});
    rig->SetActive(false);
    rig->SetActive(true);
    Frames(2);
    SCOPED_TRACE("and again on the next opening");
    ExpectNear(rig->transform().position(), {-0.5f, 0.0f, 0.0f});
}

} // namespace MenuRigTests
