#pragma once
// One part of the menu's visual tree, shown while the menu's flow is on it. Made once by the injection
// container with its root element as the extra argument; the flow calls Init once, Enable and Disable
// per opening and closing, Show and Hide as it moves between sub-menus, Update every frame while shown.
// The root is kept weakly: the document owns its tree. Main thread only.
#include <memory>

#include "engine/uitk/VisualElement.h"

namespace Verrin::Menu {

class SubMenu {
public:
    explicit SubMenu(std::shared_ptr<Engine::UIElements::VisualElement> rootElement) : RootElement(std::move(rootElement)) {}
    virtual ~SubMenu() = default;
    SubMenu(const SubMenu&) = delete;
    SubMenu& operator=(const SubMenu&) = delete;

    void Init() { OnInit(); }
    void Enable() { OnEnable(); }
    void Disable() { OnDisable(); }
    // Display flex, then OnShow.
    void Show();
    // Display none, then OnHide.
    void Hide();
    void Update() { OnUpdate(); }

    std::weak_ptr<Engine::UIElements::VisualElement> RootElement;

protected:
    virtual void OnInit() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnUpdate() {}
};

} // namespace Verrin::Menu
