/*
 * Describes each tab through overrides that return constants: a folder, a row height, the header's
 * texts and the columns. BaseCompendium::GenerateElement reads them and does the building, so
 * changing a value here changes the next table built, not one already shown. A column given as
 * nullopt is left out together with its cells.
 */
#pragma once
// The three unlockables' tabs: the skull's phrases and the voice magic in the compendium, the tasks
// in the tasks menu (whose unlock column shows a check that only the binding changes).
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "game/menu/compendium/unlockables/BaseCompendium.h"

namespace Verrin::Menu::Compendium {

// The light green of the compendium's own cells.
inline constexpr Engine::Color CompendiumTextColor{0.914f, 0.953f, 0.741f, 1.0f};

// Two cells to a row, icon and name. The name cell comes from the base class; only the icon cell
// is its own.
class BonewickCompendium : public BaseCompendium {
public:
    std::string UnlockablesPath() const override { return "Unlockables/Bonewick"; }
    float RowHeight() const override { return 40.0f; }
    std::string HeaderTitle() const override { return "Bonewick Phrases"; }
    std::string HeaderDescription() const override { return "Examples of some of the things you can say to Bonewick."; }
    std::optional<Engine::UIElements::Column> GetUnlockColumn() const override { return std::nullopt; }
    // The column is 60 wide although the tab's icon is only 6, so most of it is empty space around
    // a small mark.
    std::optional<Engine::UIElements::Column> GetIconColumn() const override { return FixedColumn("Icon", 60.0f); }
    std::optional<Engine::UIElements::Column> GetNameColumn() const override { return FixedColumn("Name", 320.0f, true); }
    std::optional<Engine::UIElements::Column> GetDescriptionColumn() const override { return std::nullopt; }
    std::shared_ptr<Engine::UIElements::VisualElement> GetIconCellVisualElement() const override;
};

// Three cells to a row, with the icon and the name drawn in CompendiumTextColor and the
// description left to the base cell.
class VoiceCompendium : public BaseCompendium {
public:
    std::string UnlockablesPath() const override { return "Unlockables/Voice"; }
    float RowHeight() const override { return 40.0f; }
    std::string HeaderTitle() const override { return "Voice Magic"; }
    // The \n here are real line breaks in the string, and the <i> tags take effect because the
    // header label has rich text switched on.
    std::string HeaderDescription() const override {
        return "Examples of voice magic commands that can change\nanything in the world.\n\n"
               "<i>(Requires the Reality Ring ring hidden in the Courtyard)</i>";
    }
    std::optional<Engine::UIElements::Column> GetUnlockColumn() const override { return std::nullopt; }
    std::optional<Engine::UIElements::Column> GetIconColumn() const override { return FixedColumn("Icon", 60.0f); }
    // Fixed at 106, so that spare width goes to the examples, the one stretchable column.
    std::optional<Engine::UIElements::Column> GetNameColumn() const override { return FixedColumn("Name", 106.0f); }
    // Shows the entry's Description; "Examples" is only the column's name.
    std::optional<Engine::UIElements::Column> GetDescriptionColumn() const override {
        return FixedColumn("Examples", 320.0f, true);
    }
    std::shared_ptr<Engine::UIElements::VisualElement> GetIconCellVisualElement() const override;
    std::shared_ptr<Engine::UIElements::VisualElement> GetNameCellVisualElement() const override;
};

// Overrides no cell maker, so its icon is the base one: untinted and 40 by 40, the row height.
class StickersCompendium : public BaseCompendium {
public:
    std::string UnlockablesPath() const override { return "Unlockables/Stickers"; }
    float RowHeight() const override { return 40.0f; }
    std::string HeaderTitle() const override { return "Tasks"; }
    std::string HeaderDescription() const override { return "Complete the tasks!"; }
    // The only unlock column among the three tabs. It makes GenerateElement add the inert toggle
    // that BindUnlock sets.
    std::optional<Engine::UIElements::Column> GetUnlockColumn() const override;
    std::optional<Engine::UIElements::Column> GetIconColumn() const override { return FixedColumn("Icon", 60.0f); }
    // The entry's name is therefore shown nowhere in this tab.
    std::optional<Engine::UIElements::Column> GetNameColumn() const override { return std::nullopt; }
    // The wide column is named "Name" but shows the entry's description.
    std::optional<Engine::UIElements::Column> GetDescriptionColumn() const override { return FixedColumn("Name", 320.0f, true); }
};

// Enters the three tabs in the type registry as compendium tabs (once).
void RegisterUnlockablesCompendiumTabs();

} // namespace Verrin::Menu::Compendium
