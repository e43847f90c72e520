/*
 * Holds the cells and the unlock column in which the three tabs depart from the base table, and
 * enters the tabs in the type registry. The menu, order and label travel as annotations on the
 * registered type, so a tab can be placed in a menu without being created first.
 */
#include "game/menu/compendium/unlockables/UnlockablesCompendiums.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/uitk/Image.h"
#include "engine/uitk/TextElement.h"
#include "game/menu/settings/SettingsAnnotations.h"

namespace Verrin::Menu::Compendium {

namespace UI = Engine::UIElements;

namespace {

// The size is the caller's and does not follow the row height, unlike the base class's icon.
std::shared_ptr<UI::VisualElement> TintedIcon(float size) {
    auto image = std::make_shared<UI::Image>();
    image->SetScaleMode(UI::ScaleMode::ScaleToFit);
    image->style().width = size;
    image->style().height = size;
    image->SetTintColor(CompendiumTextColor);
    return image;
}

template <class T>
void RegisterTab(const char* name, const char* menu, int32_t order, const char* label) {
    // A type already in the registry is left as it is, which makes repeated calls harmless.
    if (Engine::TypeRegistry::Get<T>() != nullptr) return;
    Engine::TypeBuilder<T>(std::string("Verrin.Menu.Compendium.") + name, "Menu")
        .template Implements<ICompendium>()
        .Factory()
        .Annotate(Settings::TabParentMenu{menu}, Settings::TabOrder{order}, Settings::TabLabel{label})
        .Register();
}

} // namespace

std::shared_ptr<UI::VisualElement> BonewickCompendium::GetIconCellVisualElement() const { return TintedIcon(6.0f); }

std::shared_ptr<UI::VisualElement> VoiceCompendium::GetIconCellVisualElement() const { return TintedIcon(40.0f); }

// Replaces the base cell altogether, so the PreWrap setting of that cell does not apply here.
std::shared_ptr<UI::VisualElement> VoiceCompendium::GetNameCellVisualElement() const {
    auto label = std::make_shared<UI::Label>();
    label->SetEnableRichText(true);
    label->SetParseEscapeSequences(true);
    label->style().color = CompendiumTextColor;
    label->style().fontStyle = UI::FontStyle::Bold;
    return label;
}

// Built without FixedColumn, so optional and resizable keep Column's defaults; only sortable is
// switched on here.
std::optional<UI::Column> StickersCompendium::GetUnlockColumn() const {
    UI::Column column;
    column.name = "IsUnlocked";
    column.width = 60.0f;
    column.sortable = true;
    return column;
}

void RegisterUnlockablesCompendiumTabs() {
    // Comes first because the tabs below are registered as implementing this interface.
    RegisterCompendiumInterface();
    RegisterTab<VoiceCompendium>("VoiceCompendium", "Compendium", 2, "Voice");
    RegisterTab<BonewickCompendium>("BonewickCompendium", "Compendium", 3, "Bonewick");
    RegisterTab<StickersCompendium>("StickersCompendium", "Tasks", 4, "Tasks");
}

} // namespace Verrin::Menu::Compendium
