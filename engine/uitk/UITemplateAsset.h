#pragma once
// A template or document as a data asset, so that documents are authored as files under assets/:
//
//   {"type": "UITemplate", "name": "Main Menu", "elements": [
//       {"type": "VisualElement", "name": "Main-Menu", "classes": ["menu"], "children": [
//           {"template": "Back Button", "name": "Back-Button"}]}]}
//
// with the elements as VisualTreeAsset::FromJson reads them. Reading it (from_json, what a data-asset
// loader calls) registers the tree with UITemplates under the asset's name, so documents and other
// templates find it by name; the name keeps the tree after the asset is destroyed, until another
// registration replaces it or the engine's state is released. A description whose shape is wrong is
// refused whole: from_json throws std::invalid_argument naming the element, and nothing is registered
// or changed. Element types, attributes, bindings and template names are checked when the tree is
// built (custom element types may be registered after the files are read). Main thread only.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/uitk/VisualTreeAsset.h"

namespace Engine::UIElements {

class UITemplateAsset : public Object {
public:
    static constexpr const char* AssetTypeName = "UITemplate";

    explicit UITemplateAsset(std::string name = "UITemplate") : Object(std::move(name)) {}

    // Null until the asset is read.
    const std::shared_ptr<VisualTreeAsset>& visualTreeAsset() const noexcept { return _tree; }
    // Registers the tree under its own name; a null tree is refused (ArgumentNullException).
    void SetVisualTreeAsset(std::shared_ptr<VisualTreeAsset> tree);

private:
    std::shared_ptr<VisualTreeAsset> _tree;
};

void from_json(const nlohmann::json& json, UITemplateAsset& asset);

} // namespace Engine::UIElements
