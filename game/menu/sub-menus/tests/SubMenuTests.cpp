#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/EngineFixture.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/TextElement.h"
#include "game/analytics/AnalyticsSaveData.h"
#include "game/menu/MenuEvents.h"
#include "game/menu/QuitGameEvent.h"
#include "game/menu/sub-menus/EulaMenu.h"
#include "game/menu/sub-menus/LandingMenu.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace SubMenuTests {

using Engine::UIElements::Button;
using Engine::UIElements::VisualElement;
using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::Menu;
using namespace Verrin::Menu::SubMenus;

namespace {

struct Heard {
    int landing = 0;
    int returns = 0;
    int quits = 0;
    void OnLanding(OpenLandingMenuEvent&) { ++landing; }
    void OnReturn(ReturnMenuEvent&) { ++returns; }
    void OnQuit(QuitGameEvent&) { ++quits; }
};

class SubMenuTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EntityEvents::SubscribeTo<&Heard::OnLanding>(&heard);
        EntityEvents::SubscribeTo<&Heard::OnReturn>(&heard);
        EntityEvents::SubscribeTo<&Heard::OnQuit>(&heard);
    }
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<&Heard::OnLanding>(&heard);
        EntityEvents::UnsubscribeFrom<&Heard::OnReturn>(&heard);
        EntityEvents::UnsubscribeFrom<&Heard::OnQuit>(&heard);
        EngineFixture::TearDown();
    }
    static std::shared_ptr<Button> AddButton(VisualElement& root, const char* name) {
        auto button = std::make_shared<Button>();
        button->SetName(name);
        root.Add(button);
        return button;
    }

    Heard heard;
};

} // namespace

// The terms hold the menu open exactly while they are shown, from any source of a close request.
TEST_F(SubMenuTest, TheTermsTakeCloseRequestsOnlyWhileShown) {
    auto root = std::make_shared<VisualElement>("Eula");
    AddButton(*root, "accept-button");
    auto eula = std::make_shared<EulaMenu>(root);
    eula->Init();
    eula->Enable();
    struct Step {
        void (*act)(EulaMenu&);
        bool consumed;
    };
    const Step steps[] = {
        {[](EulaMenu&) {}, false},
        {[](EulaMenu& e) { e.Show(); }, true},
        {[](EulaMenu& e) { e.Show(); }, true},
        {[](EulaMenu& e) { e.Hide(); }, false},
        {[](EulaMenu& e) { e.Show(); }, true},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act(*eula);
        EXPECT_EQ(EntityEvents::Invoke(CloseMenuEvent{}), steps[i].consumed) << "step " << i;
    }
    // Destroyed while shown: its handler goes with it.
    eula.reset();
    EXPECT_FALSE(EntityEvents::Invoke(CloseMenuEvent{}));
}

TEST_F(SubMenuTest, AcceptingStoresTheAnswerAndGoesToTheLanding) {
    auto root = std::make_shared<VisualElement>("Eula");
    const auto accept = AddButton(*root, "accept-button");
    auto record = std::make_shared<Verrin::Analytics::Core::AnalyticsSaveData>();
    int changes = 0;
    record->HasAcceptedEulaChangedEvent.Add(Engine::Delegate<void()>::FromLambda(&changes, [&changes] { ++changes; }));
    EulaMenu eula(root);
    eula.SetAnalyticsSaveData(record);
    eula.Enable();
    accept->clicked.Invoke();
    EXPECT_FALSE(record->HasAcceptedEula()) << "a hidden page's button does nothing";
    eula.Show();
    accept->clicked.Invoke();
    EXPECT_TRUE(record->HasAcceptedEula());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(heard.landing, 1);
    eula.Hide();
}

TEST_F(SubMenuTest, LandingButtonsRaiseTheirEventsOnlyWhileEnabled) {
    auto root = std::make_shared<VisualElement>("Landing");
    const auto back = AddButton(*root, "back-landing-button");
    auto label = std::make_shared<Engine::UIElements::Label>();
    back->Add(label);
    const auto quit = AddButton(*root, "quit-landing-button");
    LandingMenu landing(root);
    back->clicked.Invoke();
    quit->clicked.Invoke();
    EXPECT_EQ(heard.returns + heard.quits, 0);
    landing.Enable();
    landing.Show();
    back->clicked.Invoke();
    quit->clicked.Invoke();
    EXPECT_EQ(heard.returns, 1);
    EXPECT_EQ(heard.quits, 1);
    // No menu started this process in its first scene: the page offers to continue.
    EXPECT_EQ(label->text(), LandingMenu::ContinueText);
    EXPECT_TRUE(back->ClassListContains(LandingMenu::ContinueClass));
    landing.Disable();
    back->clicked.Invoke();
    EXPECT_EQ(heard.returns, 1);
}

} // namespace SubMenuTests
