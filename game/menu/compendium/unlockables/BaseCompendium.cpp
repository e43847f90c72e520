/*
 * Turns the unlockables of one folder into a multi-column table. GenerateElement filters the
 * loaded entries into a shared array, then adds a column for each part the subclass supplies,
 * pairing a virtual cell maker with a plain binder function. The view calls both later, when it
 * needs rows, so the delegates carry what they use: the binders share the array, the makers hold
 * the tab weakly. The binders go through MarkCell, which asks UnlockablesManager for the current
 * state, so a newly unlocked entry shows at the next binding.
 */
#include "game/menu/compendium/unlockables/BaseCompendium.h"

#include "engine/base/Delegate.h"
#include "engine/core/Resources.h"
#include "engine/uitk/Image.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/Toggle.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace Verrin::Menu::Compendium {

namespace UI = Engine::UIElements;
using Unlockables::Unlockable;
using Unlockables::UnlockablesManager;

namespace {

using Entries = std::vector<Engine::Handle<Unlockable>>;

// A display only: neither the pointer nor the focus nor the tab key reaches it.
void MakeInert(UI::VisualElement& element) {
    element.SetPickingMode(UI::PickingMode::Ignore);
    element.SetFocusable(false);
    element.SetTabIndex(-1);
}

std::shared_ptr<UI::Label> TextCell() {
    auto label = std::make_shared<UI::Label>();
    // Keeps the line breaks in an entry's text and still wraps long lines at the column's width.
    label->style().whiteSpace = UI::WhiteSpace::PreWrap;
    return label;
}

// Marks every cell of the row; the state is read at each binding, never kept.
bool MarkCell(UI::VisualElement& cell, const Entries& entries, int index, const Engine::Handle<Unlockable>*& entry) {
    // at() throws on an index outside the array instead of reading past it. The pointer handed
    // back stays good because a built array is not changed afterwards; a new table gets a new one.
    entry = &entries.at(static_cast<std::size_t>(index));
    const bool unlocked = UnlockablesManager::IsUnlocked(*entry);
    // Sets or removes the class, so a cell reused for a locked entry loses the mark of the row it
    // showed before.
    cell.EnableInClassList(BaseCompendium::UnlockedClassName, unlocked);
    return unlocked;
}

using Binder = void (*)(UI::VisualElement&, const Entries&, int);

void BindUnlock(UI::VisualElement& cell, const Entries& entries, int index) {
    const Engine::Handle<Unlockable>* entry = nullptr;
    const bool unlocked = MarkCell(cell, entries, index, entry);
    // Written without a change event, so filling a row does not look like the player ticking the
    // box.
    if (auto* toggle = cell.Q<UI::Toggle>()) toggle->SetValueWithoutNotify(unlocked);
}

void BindIcon(UI::VisualElement& cell, const Entries& entries, int index) {
    const Engine::Handle<Unlockable>* entry = nullptr;
    MarkCell(cell, entries, index, entry);
    const Unlockable* asset = entry->Get();
    // Both the entry and its icon may resolve to null. The sprite is then set to an empty name, so
    // that a reused cell does not keep the picture of its former row.
    const Engine::Object* icon = asset == nullptr ? nullptr : asset->Icon().Get();
    if (auto* image = cell.Q<UI::Image>()) image->SetSprite(icon == nullptr ? std::string() : icon->name());
}

void BindName(UI::VisualElement& cell, const Entries& entries, int index) {
    const Engine::Handle<Unlockable>* entry = nullptr;
    MarkCell(cell, entries, index, entry);
    // The handle is resolved at each binding; when it gives null the text is blanked rather than
    // left from another row.
    if (auto* label = cell.Q<UI::Label>()) label->SetText(entry->Get() == nullptr ? std::string() : entry->Get()->Name());
}

void BindDescription(UI::VisualElement& cell, const Entries& entries, int index) {
    const Engine::Handle<Unlockable>* entry = nullptr;
    MarkCell(cell, entries, index, entry);
    if (auto* label = cell.Q<UI::Label>())
        label->SetText(entry->Get() == nullptr ? std::string() : entry->Get()->Description());
}

} // namespace

// Sets the flags outright instead of leaving them to Column's defaults. A column built without
// this helper, such as the tasks' unlock column, keeps the defaults for whatever it does not set.
UI::Column BaseCompendium::FixedColumn(std::string name, float width, bool stretchable) {
    UI::Column column;
    column.name = std::move(name);
    column.width = width;
    column.stretchable = stretchable;
    column.optional = false;
    column.resizable = false;
    column.sortable = false;
    return column;
}

// Picking and focus are set element by element, so the toggle, its first child and that child's
// first child are each made inert; otherwise a click on an inner part could still tick the box.
// The child counts are checked first, as ElementAt needs an existing child.
std::shared_ptr<UI::VisualElement> BaseCompendium::GetUnlockCellVisualElement() const {
    auto toggle = std::make_shared<UI::Toggle>();
    MakeInert(*toggle);
    if (toggle->childCount() > 0) {
        UI::VisualElement* first = toggle->ElementAt(0);
        MakeInert(*first);
        if (first->childCount() > 0) MakeInert(*first->ElementAt(0));
    }
    return toggle;
}

std::shared_ptr<UI::VisualElement> BaseCompendium::GetIconCellVisualElement() const {
    auto image = std::make_shared<UI::Image>();
    image->SetScaleMode(UI::ScaleMode::ScaleToFit);
    // A square as tall as the row, 40 by 40 for a RowHeight of 40; ScaleToFit keeps the picture's
    // proportions inside it.
    image->style().width = RowHeight();
    image->style().height = RowHeight();
    return image;
}

std::shared_ptr<UI::VisualElement> BaseCompendium::GetNameCellVisualElement() const { return TextCell(); }

std::shared_ptr<UI::VisualElement> BaseCompendium::GetDescriptionCellVisualElement() const { return TextCell(); }

// The tab has to be owned by a shared_ptr when this is called. Otherwise weak_from_this gives an
// empty link and the cell makers return only plain elements.
std::shared_ptr<UI::VisualElement> BaseCompendium::GenerateElement(const std::shared_ptr<UI::VisualElement>&) {
    // A fresh array for each table, so a table built earlier keeps its own.
    auto entries = std::make_shared<Entries>();
    const WildWeave::Platform platform = WildWeave::PlatformSpecificObject::CurrentPlatform();
    // Filtered once, here, and not sorted, so a row's index is its index in this array: if the
    // second of three entries is inactive, the third becomes row 1. Locked entries are kept.
    for (const Engine::Handle<Unlockable>& unlockable : Engine::Resources::LoadAll<Unlockable>(UnlockablesPath()))
        if (const Unlockable* asset = unlockable.Get(); asset->IsActive() && asset->Platform().Includes(platform))
            entries->push_back(unlockable);
    // From here on entries() reports this table's array and no longer that of an earlier one.
    _entries = entries;

    auto view = std::make_shared<UI::MultiColumnListView>();
    view->SetShowAlternatingRowBackgrounds(UI::AlternatingRowBackground::ContentOnly);
    view->SetSelectionType(UI::SelectionType::None);
    view->SetFixedItemHeight(RowHeight());
    // Read now and captured as copies, so the header can still be made after the tab is gone.
    const std::string title = HeaderTitle();
    const std::string description = HeaderDescription();
    view->makeHeader = Engine::Delegate<std::shared_ptr<UI::VisualElement>()>::FromLambda(entries.get(), [title, description] {
        auto header = std::make_shared<UI::VisualElement>();
        header->AddToClassList(HeaderClassName);
        auto icon = std::make_shared<UI::Image>();
        icon->AddToClassList(HeaderIconClassName);
        header->Add(icon);
        auto titleLabel = std::make_shared<UI::Label>(title);
        titleLabel->AddToClassList(HeaderTitleClassName);
        header->Add(titleLabel);
        auto text = std::make_shared<UI::Label>(description);
        text->AddToClassList(HeaderTextClassName);
        // Lets a subclass use tags such as <i> in its description; the next call also turns a
        // written-out backslash sequence into the character it stands for.
        text->SetEnableRichText(true);
        text->SetParseEscapeSequences(true);
        header->Add(text);
        return std::shared_ptr<UI::VisualElement>(header);
    });

    // One possible column. The maker is a pointer to a virtual member, so a subclass's override is
    // called through it; the binder is a plain function, so a subclass can change the look of a
    // cell but not what is filled into it.
    struct Part {
        std::optional<UI::Column> column;
        std::shared_ptr<UI::VisualElement> (BaseCompendium::*make)() const;
        Binder bind;
    };
    // The order here is the order of the columns in the table. A part without a column is skipped
    // and leaves no gap: the voice tab shows icon, name and examples as columns 0, 1 and 2.
    const Part parts[] = {{GetUnlockColumn(), &BaseCompendium::GetUnlockCellVisualElement, &BindUnlock},
                          {GetIconColumn(), &BaseCompendium::GetIconCellVisualElement, &BindIcon},
                          {GetNameColumn(), &BaseCompendium::GetNameCellVisualElement, &BindName},
                          {GetDescriptionColumn(), &BaseCompendium::GetDescriptionCellVisualElement, &BindDescription}};
    // The cells are made by this tab's overrides, reached through a weak link: once the tab is gone a
    // row still made gets a plain element.
    const std::weak_ptr<const BaseCompendium> tab = weak_from_this();
    for (const Part& part : parts) {
        if (!part.column) continue;
        UI::Column column = *part.column;
        // Copied out of the array because the lambda outlives it: parts is gone once this method
        // returns, while cells are made later. The binder below is copied for the same reason.
        const auto make = part.make;
        column.makeCell = Engine::Delegate<std::shared_ptr<UI::VisualElement>()>::FromLambda(
            entries.get(), [tab, make] {
                const std::shared_ptr<const BaseCompendium> owner = tab.lock();
                // The locked pointer keeps the tab alive for the length of the call.
                return owner ? ((*owner).*make)() : std::make_shared<UI::VisualElement>();
            });
        const Binder bind = part.bind;
        // Capturing the shared pointer keeps the array alive as long as the column, even when the
        // tab has been destroyed or has built another table.
        column.bindCell = Engine::Delegate<void(UI::VisualElement&, int)>::FromLambda(
            entries.get(), [entries, bind](UI::VisualElement& cell, int index) { bind(cell, *entries, index); });
        view->columns().Add(std::move(column));
    }
    // Set for the collection as a whole; the columns keep their own flags, so the tasks' unlock
    // column still has resizable set.
    view->columns().reorderable = false;
    view->columns().resizable = false;
    // The view learns only the number of rows; the entries themselves are reached by index in
    // bindCell. It comes after the columns, so the rows are built from the full set.
    view->SetItemsSource(static_cast<int>(entries->size()));
    return view;
}

} // namespace Verrin::Menu::Compendium
