#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/VisualElementScheduler.h"
#include "engine/uitk/tests/UitkTestSupport.h"

namespace DocumentTests {

using namespace Engine::UIElements;
using Engine::SceneObject;

class DocumentTest : public EngineTesting::EngineFixture {};

TEST_F(DocumentTest, ADocumentBuildsItsTemplateWhileEnabledAndRunsItsSchedulersFromTheFrameLoop) {
    UITemplates::Register(std::make_shared<VisualTreeAsset>(
        "Menu", std::vector<TemplateNode>{TemplateNode{"Button", "Version", {}, {{"text", "Version 1"}}, {}, {}}}));
    SceneObject* object = SceneObject::Create("Menu");
    auto* document = object->AddComponent<UIDocument>();
    document->SetEnabled(false);
    document->SetVisualTreeAsset(UITemplates::Find("Menu"));
    EXPECT_EQ(document->rootVisualElement(), nullptr);
    document->SetEnabled(true);
    ASSERT_NE(document->rootVisualElement(), nullptr);
    auto* version = document->rootVisualElement()->Q<Button>("Version");
    ASSERT_NE(version, nullptr);
    int ticks = 0;
    version->schedule().Execute(Engine::Action::FromLambda(this, [&] { ++ticks; }))->Every(0);
    Frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(version->worldBound(), Engine::Rect(0, 0, 1920, 24)); // laid out by the frame loop

    // World-space settings with a replaced mapping.
    auto world = std::make_shared<PanelSettings>();
    world->SetRenderMode(PanelRenderMode::WorldSpace);
    EXPECT_FALSE(std::isfinite(world->ScreenToPanelPosition({10, 10}).x));
    world->SetScreenToPanelSpace(PanelSettings::ScreenToPanel::FromLambda(this, [](Engine::Vector2) { return Engine::Vector2(5, 5); }));
    document->SetPanelSettings(world);
    document->panel()->PointerDown({1000, 1000});
    document->panel()->PointerUp({1000, 1000});
    EXPECT_EQ(version->clickCount(), 1u);

    document->SetEnabled(false);
    EXPECT_EQ(document->rootVisualElement(), nullptr);
    Frames(2);
    EXPECT_EQ(ticks, 3);
}

[[noreturn]] void ShowAndExit() {
    Engine::Log::SetEchoToStderr(false);
    SceneObject* object = SceneObject::Create("Menu");
    auto* document = object->AddComponent<UIDocument>();
    auto button = std::make_shared<Button>("Play");
    document->rootVisualElement()->Add(button);
    static std::shared_ptr<Button> kept = button; // outlives the panel
    button->schedule().Execute(Engine::Action::From([] {}))->Every(0);
    for (int i = 0; i < 3; ++i) Engine::FrameLoop::Step(0.02f);
    std::exit(button->worldBound().width() > 0 ? 0 : 3);
}

TEST(UitkTeardownDeathTest, LeavingTheProgramWithADocumentShownExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ShowAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace DocumentTests
