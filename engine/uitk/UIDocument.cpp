/*
 * Builds a panel and clones the template into it on enable, and drops the panel on disable or
 * destroy; settings and template stay with the component.
 */
#include "engine/uitk/UIDocument.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine::UIElements {

UIDocument::UIDocument() : _settings(std::make_shared<PanelSettings>()) {
    // The static initializer registers the type once, at the first default construction.
    static const bool registered = (ComponentTypes::Register<UIDocument>(), true);
    (void)registered;
}

// Shares settings and template but not the panel; a copy builds its own when enabled.
UIDocument::UIDocument(const UIDocument& other) : Behaviour(other), _settings(other._settings), _asset(other._asset) {}

void UIDocument::SetPanelSettings(std::shared_ptr<PanelSettings> settings) {
    if (!settings) throw ArgumentNullException("settings");
    _settings = std::move(settings);
    if (_panel) _panel->SetPanelSettings(_settings);
}

void UIDocument::SetSourceAsset(Handle<UITemplateAsset> asset) {
    const UITemplateAsset* read = asset.Get();
    _asset = read != nullptr ? read->visualTreeAsset() : nullptr;
}

void UIDocument::OnComponentEnable() {
    _panel = Panel::Create(_settings);
    if (_asset) _asset->CloneTree(_panel->visualTree());
}

void UIDocument::OnComponentDisable() { _panel.reset(); }

void UIDocument::OnComponentDestroy() { _panel.reset(); }

} // namespace Engine::UIElements
