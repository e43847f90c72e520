#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/MenuOpenComponent.h"
#include "game/menu/rig/AdjustMenuRigByUserHeight.h"
#include "game/menu/rig/DisableAudioListenerWhenMenuOpen.h"
#include "game/menu/rig/InitializeWorldSpaceUIIfVR.h"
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

} // namespace MenuRigTests
