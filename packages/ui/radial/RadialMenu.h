#pragma once
// What a caller asks of the radial menu (a flat-screen selection wheel drawn elsewhere): a named list
// of items with one selected at the start, and the menu's answer while it is shown.
#include <span>
#include <string>

namespace Verrin::UI::Radial {

struct RadialMenuItem {
    std::string Name;
    // The icon's sprite name; empty for none.
    std::string Icon;
};

// Lives on the stack only: Items views the caller's array without copying it, so the array must outlive
// the Show call that takes the config.
struct RadialMenuConfig {
    std::string Name;
    std::span<const RadialMenuItem> Items;
    // Selected when the menu opens.
    int SelectedItem = 0;
};

class IRadialMenuInstance {
public:
    virtual ~IRadialMenuInstance() = default;
    virtual int HoveredItemIndex() const = 0;
    virtual int SelectedItemIndex() const = 0;
    virtual void SetSelectedItemIndex(int index) = 0;
    virtual bool IsActive() const = 0;
    virtual void Hide() = 0;

protected:
    IRadialMenuInstance() = default;
    IRadialMenuInstance(const IRadialMenuInstance&) = default;
    IRadialMenuInstance& operator=(const IRadialMenuInstance&) = default;
};

class IRadialMenu {
public:
    virtual ~IRadialMenu() = default;
    // The shown menu; it stays owned by the radial menu.
    virtual IRadialMenuInstance& Show(const RadialMenuConfig& config) = 0;

protected:
    IRadialMenu() = default;
    IRadialMenu(const IRadialMenu&) = default;
    IRadialMenu& operator=(const IRadialMenu&) = default;
};

} // namespace Verrin::UI::Radial
