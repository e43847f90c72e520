#pragma once
// The scene component that shows a document: while it is enabled it owns a panel with its panel
// settings, whose root holds a copy of its source template (when one is set). Disabling drops the
// panel and its tree; enabling builds them afresh. rootVisualElement() is null while disabled.
// Changing the panel settings while enabled moves the live panel to them (a world-space menu swaps
// its settings at start-up). Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/UITemplateAsset.h"
#include "engine/uitk/VisualTreeAsset.h"

namespace Engine::UIElements {

class UIDocument final : public Behaviour {
public:
    UIDocument();
    UIDocument(const UIDocument& other);

    const std::shared_ptr<PanelSettings>& panelSettings() const noexcept { return _settings; }
    // Null settings are refused (ArgumentNullException).
    void SetPanelSettings(std::shared_ptr<PanelSettings> settings);
    const std::shared_ptr<VisualTreeAsset>& visualTreeAsset() const noexcept { return _asset; }
    // Takes effect at the next enabling.
    void SetVisualTreeAsset(std::shared_ptr<VisualTreeAsset> asset) { _asset = std::move(asset); }
    // The tree of a loaded data asset, as SetVisualTreeAsset (editor data: scene files set it); a
    // null or unread asset clears the tree.
    void SetSourceAsset(Handle<UITemplateAsset> asset);

    VisualElement* rootVisualElement() const noexcept { return _panel ? &_panel->visualTree() : nullptr; }
    Panel* panel() const noexcept { return _panel.get(); }

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;

private:
    std::shared_ptr<PanelSettings> _settings;
    std::shared_ptr<VisualTreeAsset> _asset;
    std::shared_ptr<Panel> _panel;
};

} // namespace Engine::UIElements
