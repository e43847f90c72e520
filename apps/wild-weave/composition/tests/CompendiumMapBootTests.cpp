// The compendium's map as a player with a pad meets it: opened from the landing, it lists the areas
// the scene-progression record has opened, and a row chosen on the pad carries the player there.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "MenuPadBoot.h"
#include "apps/wild-weave/composition/TerminalMenu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/MultiColumnTreeView.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/UIDocument.h"
#include "game/flow/events/ISceneEvent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/menu/compendium/AreaCompendium.h"
#include "game/save/SceneProgressionSaveData.h"

namespace CompendiumMapBootTests {

using namespace GameTest;
namespace UI = Engine::UIElements;
using Verrin::Menu::Compendium::AreaCompendium;
using Verrin::WildWeave::Save::SceneProgression;
using Verrin::WildWeave::Save::SceneProgressionSaveData;

namespace {

// Drives the menu by pad and reads the map back through its list view. The helpers look the list
// up again on each call and work by row index, some reading the data behind a row and others what
// the row displays. The one test opens the map, walks the selection to a closed area and back to
// an open one, and then follows the travel into the next scene.
class CompendiumMapBootTest : public MenuPadBoot {
protected:
    // Gives null only when the list or its tree view is missing; the "Compendium" element itself
    // must exist. The other helpers use the result unchecked, so the test asserts it before
    // calling them.
    UI::MultiColumnTreeView* Map() const {
        UI::VisualElement* list = document->rootVisualElement()->Q("Compendium")->Q(AreaCompendium::ListName);
        return list == nullptr ? nullptr : list->Q<UI::MultiColumnTreeView>();
    }
    // The cast needs exactly this shared pointer type; any other item type throws
    // std::bad_any_cast.
    std::string AreaName(int index) const {
        return std::any_cast<std::shared_ptr<AreaCompendium::Area>>(Map()->GetItemDataForIndex(index))->Name;
    }
    // The first row with the name wins, and -1 means there is none.
    int RowOf(const std::string& name) const {
        for (int i = 0; i < Map()->itemCount(); ++i)
            if (AreaName(i) == name) return i;
        return -1;
    }
    std::string ShownName(int index) const {
        UI::VisualElement* row = Map()->GetRootElementForIndex(index);
        return row == nullptr ? "(not shown)" : row->Q<UI::Label>()->text();
    }
    // True needs a row element, a travel button in it, and that button both displayed and enabled.
    // False can therefore also mean that the row has no element at present.
    bool TravelEnabled(int index) const {
        UI::VisualElement* row = Map()->GetRootElementForIndex(index);
        auto* go = row == nullptr ? nullptr : row->Q<UI::Button>({}, "compendium-list-area-travelbutton");
        return go != nullptr && go->IsDisplayedInHierarchy() && go->enabledInHierarchy();
    }
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }
};

} // namespace

TEST_F(CompendiumMapBootTest, APlayerOpensTheMapFromThePadAndTravelsToTheCourtyardOnceItsStopIsOpen) {
    BootWithPad();
    Say("submit");
    ASSERT_EQ(Shown(), "Landing");
    // The train stop opens as the game opens it: in the scene-progression record.
    Scene().Resolve<SceneProgressionSaveData>()->Unlock(SceneProgression::TrainStop);

    Say("down");
    Say("down");
    ASSERT_EQ(Focused(), "codex-landing-button");
    Say("submit");
    ASSERT_EQ(Shown(), "Compendium-Menu");
    auto* tabs = document->rootVisualElement()->Q("Compendium")->Q<UI::TabView>("Tab-View");
    ASSERT_NE(tabs->activeTab(), nullptr);
    EXPECT_EQ(tabs->activeTab()->label(), "Map");
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(Map()->IsDisplayedInHierarchy());
    EXPECT_EQ(Map()->selectionType(), UI::SelectionType::Single) << "the pad selects rows";

    // The pad walks down the rows; each comes into view as it is selected (the list scrolls).
    const int centre = RowOf("Courtyard Center");
    // Stops on -1, so the walk below heads for a real row.
    ASSERT_GE(centre, 0);
    std::vector<std::string> seen;
    // Ten steps bound the walk if the row is never reached; the expected walk records five names.
    for (int step = 0; step < 10 && Map()->selectedIndex() != centre; ++step) {
        Say("down");
        // Read right after each step, while the selected row is in view, since later scrolling may
        // take it out.
        if (Map()->selectedIndex() >= 0) seen.push_back(ShownName(Map()->selectedIndex()));
    }
    ASSERT_EQ(Map()->selectedIndex(), centre);
    EXPECT_EQ(seen, (std::vector<std::string>{"Tower", "Tower Desk", "Courtyard", "Train stop", "???"}));
    EXPECT_FALSE(TravelEnabled(centre)) << "the courtyard's centre is not open yet";
    Say("up");
    Say("up");
    const int courtyard = RowOf("Courtyard");
    ASSERT_EQ(Map()->selectedIndex(), courtyard);
    EXPECT_TRUE(TravelEnabled(courtyard));

    // The wait below runs only while "Main" is active, so this shows that the travel had not
    // already happened before the press.
    ASSERT_EQ(ActiveScene(), "Main");
    ASSERT_EQ(menu.Press("submit"), "");
    // Leaves as soon as the active scene changes, or after 1200 frames; the assertion after the
    // loop tells the two apart.
    for (int frame = 0; frame < 1200 && ActiveScene() == "Main"; ++frame) {
        Frame();
        menu.BeforeFrame();
    }
    ASSERT_EQ(ActiveScene(), "Courtyard");
    Frame();
    // Resolved only after the change of scene, so it describes the arrival: its type names the
    // destination and its effect how the player appears.
    const auto sceneEvent = Scene().Resolve<Verrin::WildWeave::ISceneEvent>();
    ASSERT_NE(sceneEvent, nullptr);
    EXPECT_TRUE(sceneEvent->EventType() == Engine::TypeId::Of<Verrin::WildWeave::LoadCourtyardSceneEvent>());
    EXPECT_EQ(sceneEvent->TeleportEffect(), Verrin::WildWeave::TeleportEffectType::In) << "the map's travel arrives with the teleport-in effect";
}

} // namespace CompendiumMapBootTests
