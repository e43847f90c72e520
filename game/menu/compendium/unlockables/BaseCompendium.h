#pragma once
// A compendium tab that lists the unlockables of one resources folder in a fixed-height table: the
// entries that are active and meant for the current platform, in the order the resources list them,
// kept for the table's life. A subclass picks the folder, the header's texts, which of the four columns
// (unlock, icon, name, description) it shows and, where it wants, its own cells. Every cell of a row
// carries UnlockedClassName exactly while its entry is unlocked, read each time the row is bound; a
// locked entry shows its icon, name and description all the same (the style sheets tell them apart).
// Made as a shared object (the container's tabs are), so that the table's cell makers can reach it.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/uitk/CollectionView.h"
#include "engine/uitk/Column.h"
#include "engine/uitk/VisualElement.h"
#include "game/menu/compendium/ICompendium.h"
#include "packages/unlockables/Unlockable.h"

namespace Verrin::Menu::Compendium {

class BaseCompendium : public ICompendium, public std::enable_shared_from_this<BaseCompendium> {
public:
    static constexpr const char* UnlockedClassName = "unlockable-unlocked";
    static constexpr const char* HeaderClassName = "compendium-list-header";
    static constexpr const char* HeaderIconClassName = "compendium-list-header-icon";
    static constexpr const char* HeaderTitleClassName = "compendium-list-header-title";
    static constexpr const char* HeaderTextClassName = "compendium-list-header-text";

    // The table (a MultiColumnListView); the back button is not used.
    std::shared_ptr<Engine::UIElements::VisualElement> GenerateElement(
        const std::shared_ptr<Engine::UIElements::VisualElement>& backButton) override;

    virtual std::string UnlockablesPath() const = 0;
    virtual float RowHeight() const = 0;
    virtual std::string HeaderTitle() const = 0;
    // Rich text.
    virtual std::string HeaderDescription() const = 0;
    // Each column, or none to leave it out.
    virtual std::optional<Engine::UIElements::Column> GetUnlockColumn() const = 0;
    virtual std::optional<Engine::UIElements::Column> GetIconColumn() const = 0;
    virtual std::optional<Engine::UIElements::Column> GetNameColumn() const = 0;
    virtual std::optional<Engine::UIElements::Column> GetDescriptionColumn() const = 0;
    // One empty cell of each column. The binders fill the first Toggle, Image or Label of the cell
    // (the cell itself when it is one).
    virtual std::shared_ptr<Engine::UIElements::VisualElement> GetUnlockCellVisualElement() const;
    virtual std::shared_ptr<Engine::UIElements::VisualElement> GetIconCellVisualElement() const;
    virtual std::shared_ptr<Engine::UIElements::VisualElement> GetNameCellVisualElement() const;
    virtual std::shared_ptr<Engine::UIElements::VisualElement> GetDescriptionCellVisualElement() const;

    // The entries of the last table built.
    const std::vector<Engine::Handle<Unlockables::Unlockable>>& entries() const noexcept { return *_entries; }

protected:
    // A column with an empty title that is neither stretchable, optional, resizable nor sortable.
    static Engine::UIElements::Column FixedColumn(std::string name, float width, bool stretchable = false);

private:
    std::shared_ptr<std::vector<Engine::Handle<Unlockables::Unlockable>>> _entries =
        std::make_shared<std::vector<Engine::Handle<Unlockables::Unlockable>>>();
};

} // namespace Verrin::Menu::Compendium
