#include "engine/uitk/UITemplateAsset.h"

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"

namespace Engine::UIElements {

void UITemplateAsset::SetVisualTreeAsset(std::shared_ptr<VisualTreeAsset> tree) {
    if (!tree) throw ArgumentNullException("tree");
    UITemplates::Register(tree);
    _tree = std::move(tree);
}

void from_json(const nlohmann::json& json, UITemplateAsset& asset) {
    // Parsed whole before anything is registered, so a refused file leaves the names as they were.
    asset.SetVisualTreeAsset(VisualTreeAsset::Parse(asset.name(), json));
}

} // namespace Engine::UIElements
