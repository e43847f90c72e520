#pragma once
// Templates: a VisualTreeAsset describes a tree of elements (types by name, names, classes, texts,
// attributes, bindings, instances of other templates by name) that Instantiate builds afresh each time.
// An instance is a TemplateContainer holding the named template's elements; the name is looked up when
// the tree is built, so templates may refer to ones registered later. Element types are made through
// ElementFactories: the toolkit's own types are there from the start, a custom element registers its
// type with the attributes it declares; a "Tab" (attribute "label", its caption) written inside a
// "TabView" is added as one of its tabs. UITemplates keeps assets by name.
//
// Bad input builds nothing and changes nothing, with an error in the log: an unregistered element
// type or template name, a template that contains itself (directly or through others), an attribute the type does not declare, an attribute value the element
// refuses, a binding to a property the element does not have, a JSON description that does not fit.
#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/uitk/DataBinding.h"
#include "engine/uitk/VisualElement.h"

namespace Engine::UIElements {

struct TemplateBinding {
    std::string property;
    std::string path;
    BindingMode mode = BindingMode::TwoWay;
    BindingUpdateTrigger trigger = BindingUpdateTrigger::WhenDirty;
    std::string converterGroup;
};

struct TemplateNode {
    std::string type = "VisualElement";
    std::string name;
    std::vector<std::string> classes;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<TemplateBinding> bindings;
    std::vector<TemplateNode> children;
    // Set for an instance of a template by name: the node then stands for its container (name,
    // classes and common attributes apply to it) and has no type, bindings or children of its own.
    std::string templateName;
};

// The root of an instantiated template; its children are the template's top elements.
class TemplateContainer : public VisualElement {
public:
    explicit TemplateContainer(std::string templateId) : _templateId(std::move(templateId)) {}
    const char* typeName() const noexcept override { return "TemplateContainer"; }
    const std::string& templateId() const noexcept { return _templateId; }

private:
    std::string _templateId;
};

class VisualTreeAsset {
public:
    VisualTreeAsset(std::string name, std::vector<TemplateNode> elements);
    // Reads {"elements": [node...]} with nodes {"type", "name", "classes", "attributes": {..},
    // "bindings": [{"property", "path", "mode", "updateTrigger" ("WhenDirty" or "EveryUpdate"), "converterGroup"}], "children"} or, for an instance,
    // {"template": <name>, "name", "classes", "attributes"}; null (logged) when the text or its shape
    // is wrong.
    static std::shared_ptr<VisualTreeAsset> FromJson(std::string name, std::string_view json);
    // The same from parsed JSON; throws std::invalid_argument (or a JSON error) naming the element
    // path when the shape is wrong. Other keys beside "elements" are left to the caller.
    static std::shared_ptr<VisualTreeAsset> Parse(std::string name, const nlohmann::json& json);

    const std::string& name() const noexcept { return _name; }
    const std::vector<TemplateNode>& elements() const noexcept { return _elements; }
    // A new container holding a new copy of the tree; null (logged) when the description is refused.
    std::shared_ptr<TemplateContainer> Instantiate() const;
    // Builds the tree into `target` (appended to its children); false (logged, target untouched) when
    // refused.
    bool CloneTree(VisualElement& target) const;

private:
    std::string _name;
    std::vector<TemplateNode> _elements;
};

class ElementFactories {
public:
    // Applies one attribute's text; false refuses the value.
    using AttributeSetter = std::function<bool(VisualElement&, const std::string&)>;
    struct Attribute {
        std::string name;
        AttributeSetter apply;
    };
    // Registers (or replaces) an element type with the attributes it declares on top of the common
    // ones ("focusable", "tab-index", "picking-mode", "display", "text" for text elements, "label"
    // for fields).
    static void Register(std::string type, std::function<std::shared_ptr<VisualElement>()> make,
                         std::vector<Attribute> attributes = {});
    static bool IsRegistered(std::string_view type);
    // A new element of the type with the attributes applied; null with `error` set when refused.
    static std::shared_ptr<VisualElement> Create(std::string_view type,
                                                 const std::vector<std::pair<std::string, std::string>>& attributes,
                                                 std::string& error);
};

class UITemplates {
public:
    // Registers (or replaces) an asset under its name; a null asset is refused (ArgumentNullException).
    static void Register(std::shared_ptr<VisualTreeAsset> asset);
    static void Unregister(std::string_view name);
    // Null when no asset has that name.
    static std::shared_ptr<VisualTreeAsset> Find(std::string_view name);
    // A new copy of the named template; null with an error logged when the name is not registered.
    static std::shared_ptr<TemplateContainer> Instantiate(std::string_view name);
};

} // namespace Engine::UIElements
