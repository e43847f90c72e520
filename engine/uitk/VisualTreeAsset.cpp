/*
 * Turns JSON descriptions into element trees in two stages. Parsing makes plain nodes and checks
 * only their shape, throwing on the first problem; building then looks up element types, templates
 * and converter groups by name and reports the first failure through an error string. Because
 * names are resolved at build time, a template may be parsed before the ones it refers to are
 * registered. All top-level elements are finished before the target receives the first, so a
 * refused template leaves the target as it was.
 */
#include "engine/uitk/VisualTreeAsset.h"

#include <charconv>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/uitk/BaseField.h"
#include "engine/uitk/ConverterGroups.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/DropdownField.h"
#include "engine/uitk/EnumField.h"
#include "engine/uitk/Image.h"
#include "engine/uitk/ScrollView.h"
#include "engine/uitk/Slider.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/TextField.h"
#include "engine/uitk/Toggle.h"

namespace Engine::UIElements {

namespace {

// One registered type: how to make a bare element, and the attributes this type declares for
// itself.
struct Factory {
    std::function<std::shared_ptr<VisualElement>()> make;
    std::vector<ElementFactories::Attribute> attributes;
};

// The whole string must be one number: "12px" stops at the p and is refused, as are "", "+3" and a
// value beyond 32 bits. `out` may be written even when this returns false, so callers must not use
// it then.
bool ParseInt(const std::string& s, int32_t& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}
bool ParseBool(const std::string& s, bool& out) {
    if (s == "true") out = true;
    else if (s == "false") out = false;
    else return false;
    return true;
}

// Attributes every element has.
bool ApplyCommon(VisualElement& e, const std::string& name, const std::string& value, bool& known) {
    // `known` and the result are separate answers: known false means the element has no such
    // attribute, known true with a false result means the value was refused. ApplyAttributes
    // chooses its error text by the difference.
    known = true;
    if (name == "focusable") {
        bool b = false;
        if (!ParseBool(value, b)) return false;
        e.SetFocusable(b);
        return true;
    }
    if (name == "tab-index") {
        int32_t i = 0;
        if (!ParseInt(value, i)) return false;
        e.SetTabIndex(i);
        return true;
    }
    if (name == "picking-mode") {
        if (value != "position" && value != "ignore") return false;
        e.SetPickingMode(value == "ignore" ? PickingMode::Ignore : PickingMode::Position);
        return true;
    }
    if (name == "display") {
        if (value != "flex" && value != "none") return false;
        e.SetDisplay(value == "none" ? DisplayStyle::None : DisplayStyle::Flex);
        return true;
    }
    if (name == "text") {
        auto* t = dynamic_cast<TextElement*>(&e);
        // Sets `known` and returns false in one step: an element that is not a TextElement lacks
        // the attribute rather than refusing the value.
        if (t == nullptr) return known = false;
        t->SetText(value);
        return true;
    }
    if (name == "label") {
        // Each BaseField instantiation is a class of its own, so each value type needs its own
        // cast. A field of another value type needs a branch here or a declared label attribute,
        // or its label is reported as undeclared.
        if (auto* f = dynamic_cast<BaseField<bool>*>(&e)) f->SetLabel(value);
        else if (auto* g = dynamic_cast<BaseField<float>*>(&e)) g->SetLabel(value);
        else if (auto* h = dynamic_cast<BaseField<std::string>*>(&e)) h->SetLabel(value);
        else if (auto* k = dynamic_cast<BaseField<int32_t>*>(&e)) k->SetLabel(value);
        else return known = false;
        return true;
    }
    known = false;
    return false;
}

// Both registries, by name. std::less<> allows a lookup by string_view without building a string.
struct Tables {
    std::map<std::string, Factory, std::less<>> factories;
    std::map<std::string, std::shared_ptr<VisualTreeAsset>, std::less<>> templates;
    Tables() {
        auto add = [this](const char* type, std::function<std::shared_ptr<VisualElement>()> make) {
            factories[type] = Factory{std::move(make), {}};
        };
        add("VisualElement", [] { return std::make_shared<VisualElement>(); });
        add("Label", [] { return std::make_shared<Label>(); });
        add("Button", [] { return std::make_shared<Button>(); });
        add("Toggle", [] { return std::make_shared<Toggle>(); });
        add("Slider", [] { return std::make_shared<Slider>(); });
        add("TextField", [] { return std::make_shared<TextField>(); });
        add("DropdownField", [] { return std::make_shared<DropdownField>(); });
        add("EnumField", [] { return std::make_shared<EnumField>(); });
        add("Image", [] { return std::make_shared<Image>(); });
        add("ScrollView", [] { return std::make_shared<ScrollView>(); });
        add("TabView", [] { return std::make_shared<TabView>(); });
        // Tab brings its own label, so the name never reaches the BaseField casts in ApplyCommon.
        // The static_cast holds because Create applies an entry's attributes only to an element
        // which that same entry made.
        factories["Tab"] = Factory{[] { return std::make_shared<Tab>(); },
                                   {{"label", [](VisualElement& e, const std::string& value) {
                                         static_cast<Tab&>(e).SetLabel(value);
                                         return true;
                                     }}}};
    }
};
Tables& Tbl() { return EngineState::Get<Tables>(TeardownRank::Services); }

// Applies attributes: the type's declared ones first, then the common ones.
bool ApplyAttributes(VisualElement& e, std::string_view type, const std::vector<ElementFactories::Attribute>& declared,
                     const std::vector<std::pair<std::string, std::string>>& attributes, std::string& error) {
    // Attributes are applied in the order given. A failure leaves the earlier ones set, which is
    // harmless because both callers then drop the element.
    for (const auto& [name, value] : attributes) {
        bool applied = false, known = false;
        for (const ElementFactories::Attribute& a : declared)
            if (a.name == name) {
                // A declared attribute hides a common one of the same name, even when it refuses
                // the value.
                known = true;
                applied = a.apply(e, value);
                break;
            }
        if (!known) applied = ApplyCommon(e, name, value, known);
        if (!known) {
            error = "a " + std::string(type) + " declares no attribute '" + name + "'";
            return false;
        }
        if (!applied) {
            error = "a " + std::string(type) + " refused '" + value + "' for its attribute '" + name + "'";
            return false;
        }
    }
    return true;
}

// `open` holds the templates being built, outermost first, so that one containing itself is refused
// before it recurses without end.
std::shared_ptr<VisualElement> Build(const TemplateNode& node, std::string& error, std::vector<std::string>& open);

// Appends to `built` in node order and stops at the first failure; the elements made by then go
// away with the caller's local vector.
bool BuildAll(const std::vector<TemplateNode>& nodes, std::vector<std::shared_ptr<VisualElement>>& built,
              std::string& error, std::vector<std::string>& open) {
    for (const TemplateNode& node : nodes) {
        auto e = Build(node, error, open);
        if (!e) return false;
        built.push_back(std::move(e));
    }
    return true;
}

std::shared_ptr<VisualElement> BuildInstance(const TemplateNode& node, std::string& error, std::vector<std::string>& open) {
    // Holding the shared_ptr keeps the asset's nodes alive while BuildAll walks them, even if a
    // factory replaces the registration meanwhile.
    const std::shared_ptr<VisualTreeAsset> asset = UITemplates::Find(node.templateName);
    if (!asset) {
        error = "no UI template named '" + node.templateName + "' is registered";
        return nullptr;
    }
    // If A holds B and B holds A, building A starts with {A}, entering B makes it {A, B}, and the
    // inner A is then found and refused.
    for (const std::string& name : open)
        if (name == node.templateName) {
            error = "the template '" + node.templateName + "' contains itself";
            return nullptr;
        }
    auto container = std::make_shared<TemplateContainer>(node.templateName);
    if (!ApplyAttributes(*container, "TemplateContainer", {}, node.attributes, error)) return nullptr;
    container->SetName(node.name);
    for (const std::string& c : node.classes) container->AddToClassList(c);
    // On the stack only while its contents are built, and popped before the result is looked at.
    // The stack thus stays balanced on failure, and the same template may be used twice side by
    // side.
    open.push_back(node.templateName);
    std::vector<std::shared_ptr<VisualElement>> built;
    const bool ok = BuildAll(asset->elements(), built, error, open);
    open.pop_back();
    if (!ok) return nullptr;
    for (auto& e : built) container->Add(std::move(e));
    return container;
}

// A template name sends the node to BuildInstance; otherwise the element is set up in the order
// attributes, name, classes, bindings, children. A null result comes with `error` filled in.
std::shared_ptr<VisualElement> Build(const TemplateNode& node, std::string& error, std::vector<std::string>& open) {
    if (!node.templateName.empty()) return BuildInstance(node, error, open);
    auto e = ElementFactories::Create(node.type, node.attributes, error);
    if (!e) return nullptr;
    e->SetName(node.name);
    for (const std::string& c : node.classes) e->AddToClassList(c);
    for (const TemplateBinding& b : node.bindings) {
        // TryGetProperty only tests that the property exists; the value read is dropped.
        // SetBinding answers an unknown property with an exception, whereas a build reports
        // through `error`.
        UIValue probe;
        if (!e->TryGetProperty(b.property, probe)) {
            error = "a " + node.type + " has no bindable property '" + b.property + "'";
            return nullptr;
        }
        if (!b.converterGroup.empty() && !ConverterGroups::TryGetConverterGroup(b.converterGroup)) {
            error = "no converter group named '" + b.converterGroup + "' is registered";
            return nullptr;
        }
        auto binding = std::make_shared<DataBinding>(b.path, b.mode);
        if (!b.converterGroup.empty()) binding->ApplyConverterGroup(b.converterGroup);
        binding->SetUpdateTrigger(b.trigger);
        e->SetBinding(b.property, binding);
    }
    std::vector<std::shared_ptr<VisualElement>> children;
    if (!BuildAll(node.children, children, error, open)) return nullptr;
    // Null for other element types. A Tab under some other element, and a child of a tab view that
    // is not a Tab, both take the plain Add.
    auto* tabView = dynamic_cast<TabView*>(e.get());
    for (auto& c : children) {
        // A tab view's tabs join it with their headers.
        if (auto tab = std::dynamic_pointer_cast<Tab>(c); tab != nullptr && tabView != nullptr)
            tabView->AddTab(std::move(tab));
        else
            e->Add(std::move(c));
    }
    return e;
}

// A missing mode arrives as an empty string and means TwoWay. The TwoWay returned with `ok` false
// is only a filler, since NodeFrom throws in that case.
BindingMode ModeFrom(const std::string& s, bool& ok) {
    ok = true;
    if (s.empty() || s == "TwoWay") return BindingMode::TwoWay;
    if (s == "ToSource") return BindingMode::ToSource;
    if (s == "ToTarget") return BindingMode::ToTarget;
    if (s == "ToTargetOnce") return BindingMode::ToTargetOnce;
    ok = false;
    return BindingMode::TwoWay;
}

// `path` names the element in errors: names where given, else positions ("Main-Menu/#2").
TemplateNode NodeFrom(const nlohmann::json& j, const std::string& path) {
    // Builds the exception and leaves the throw to the caller. It is no nlohmann exception, so one
    // thrown inside the try passes the catch below without being wrapped a second time.
    auto fail = [&](const std::string& what) { return std::invalid_argument("element '" + path + "': " + what); };
    if (!j.is_object()) throw fail("an element must be an object");
    TemplateNode n;
    // Remembers that the key was present, whatever its text, for the template check after the
    // loop.
    bool typed = false;
    try {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") {
                n.type = it->get<std::string>();
                typed = true;
            } else if (key == "name") n.name = it->get<std::string>();
            else if (key == "template") {
                n.templateName = it->get<std::string>();
                // Build reads an empty template name as "not an instance", so letting one through
                // would quietly make a plain element.
                if (n.templateName.empty()) throw fail("an empty template name");
            } else if (key == "classes") n.classes = it->get<std::vector<std::string>>();
            else if (key == "attributes") {
                if (!it->is_object()) throw fail("attributes must be an object");
                // Values must be JSON strings, numbers and booleans included: "true" is taken, a
                // bare true makes get throw.
                for (auto a = it->begin(); a != it->end(); ++a) n.attributes.emplace_back(a.key(), a->get<std::string>());
            } else if (key == "bindings") {
                if (!it->is_array()) throw fail("bindings must be an array");
                for (const auto& b : *it) {
                    TemplateBinding tb;
                    // at() throws on a missing key, which makes property and path required.
                    // value() falls back to its default only when the key is missing; a value of
                    // the wrong type still throws.
                    tb.property = b.at("property").get<std::string>();
                    tb.path = b.at("path").get<std::string>();
                    bool ok = true;
                    tb.mode = ModeFrom(b.value("mode", std::string()), ok);
                    if (!ok) throw fail("unknown binding mode");
                    const std::string trigger = b.value("updateTrigger", std::string());
                    // A missing trigger and "WhenDirty" both leave the default of TemplateBinding
                    // in place.
                    if (trigger == "EveryUpdate") tb.trigger = BindingUpdateTrigger::EveryUpdate;
                    else if (!trigger.empty() && trigger != "WhenDirty") throw fail("unknown binding update trigger");
                    tb.converterGroup = b.value("converterGroup", std::string());
                    n.bindings.push_back(std::move(tb));
                }
            } else if (key != "children") {
                // A misspelt key is an error instead of being lost; "children" is let through here
                // and read after the loop.
                throw fail("unknown key '" + key + "'");
            }
        }
    } catch (const nlohmann::json::exception& e) {
        // Puts the element's path in front of the library's message about a wrong type or a
        // missing key.
        throw fail(e.what());
    }
    // Checked once all keys have been read, so their order does not matter. Name, classes and
    // attributes stay allowed, and BuildInstance gives them to the container.
    if (!n.templateName.empty() && (typed || j.contains("bindings") || j.contains("children")))
        throw fail("an instance of a template has no type, bindings or children of its own");
    if (const auto c = j.find("children"); c != j.end()) {
        if (!c->is_array()) throw fail("children must be an array");
        for (std::size_t i = 0; i < c->size(); ++i) {
            const nlohmann::json& child = (*c)[i];
            // Only a non-empty string counts as a name; otherwise the position from zero is used,
            // so the second child of Main-Menu, unnamed, becomes "Main-Menu/#1". A name of the
            // wrong type is refused by the nested NodeFrom, under that position.
            const auto name = child.is_object() ? child.find("name") : child.end();
            const bool named = child.is_object() && name != child.end() && name->is_string() && !name->get<std::string>().empty();
            n.children.push_back(NodeFrom(child, path + "/" + (named ? name->get<std::string>() : "#" + std::to_string(i))));
        }
    }
    return n;
}

} // namespace

// Replaces an earlier type of the same name, built-in ones included. An empty `make` is refused
// here because calling it in Create would throw.
void ElementFactories::Register(std::string type, std::function<std::shared_ptr<VisualElement>()> make,
                                std::vector<Attribute> attributes) {
    if (!make) throw ArgumentNullException("make");
    Tbl().factories[std::move(type)] = Factory{std::move(make), std::move(attributes)};
}

bool ElementFactories::IsRegistered(std::string_view type) { return Tbl().factories.find(type) != Tbl().factories.end(); }

// Null, with `error` set, for an unregistered type, a factory that returned null or an attribute
// that failed; `error` is left alone on success.
std::shared_ptr<VisualElement> ElementFactories::Create(std::string_view type,
                                                        const std::vector<std::pair<std::string, std::string>>& attributes,
                                                        std::string& error) {
    const auto it = Tbl().factories.find(type);
    if (it == Tbl().factories.end()) {
        error = "no element type named '" + std::string(type) + "' is registered";
        return nullptr;
    }
    std::shared_ptr<VisualElement> e = it->second.make();
    if (!e) {
        error = "the factory of '" + std::string(type) + "' made nothing";
        return nullptr;
    }
    if (!ApplyAttributes(*e, type, it->second.attributes, attributes, error)) return nullptr;
    return e;
}

VisualTreeAsset::VisualTreeAsset(std::string name, std::vector<TemplateNode> elements)
    : _name(std::move(name)), _elements(std::move(elements)) {}

// Throws std::invalid_argument when the content is refused. Keys beside "elements" at the top
// level are ignored, unlike unknown keys inside an element.
std::shared_ptr<VisualTreeAsset> VisualTreeAsset::Parse(std::string name, const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("elements") || !json.at("elements").is_array())
        throw std::invalid_argument("the template needs an array \"elements\"");
    std::vector<TemplateNode> elements;
    const nlohmann::json& list = json.at("elements");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& e = list[i];
        const auto n = e.is_object() ? e.find("name") : e.end();
        const bool named = e.is_object() && n != e.end() && n->is_string() && !n->get<std::string>().empty();
        elements.push_back(NodeFrom(e, named ? n->get<std::string>() : "#" + std::to_string(i)));
    }
    return std::make_shared<VisualTreeAsset>(std::move(name), std::move(elements));
}

std::shared_ptr<VisualTreeAsset> VisualTreeAsset::FromJson(std::string name, std::string_view json) {
    try {
        // `name` is copied, not moved, because the catch block still needs it for the message.
        return Parse(name, nlohmann::json::parse(json));
    } catch (const std::exception& e) {
        Log::Error("UI template '" + name + "' is refused: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<TemplateContainer> VisualTreeAsset::Instantiate() const {
    auto container = std::make_shared<TemplateContainer>(_name);
    // CloneTree has already logged the reason when it fails, so the container is just dropped.
    if (!CloneTree(*container)) return nullptr;
    return container;
}

bool VisualTreeAsset::CloneTree(VisualElement& target) const {
    std::vector<std::shared_ptr<VisualElement>> built;
    std::string error;
    // The template itself opens the stack, so an instance of its own name is refused at any depth,
    // directly or through other templates.
    std::vector<std::string> open{_name};
    if (!BuildAll(_elements, built, error, open)) {
        Log::Error("UI template '" + _name + "' is refused: " + error + ".");
        return false;
    }
    for (auto& e : built) target.Add(std::move(e));
    return true;
}

void UITemplates::Register(std::shared_ptr<VisualTreeAsset> asset) {
    if (!asset) throw ArgumentNullException("asset");
    // std::move is only a cast here; the pointer moves in the assignment, after name() has been
    // read for the key. A template of the same name is replaced.
    Tbl().templates[asset->name()] = std::move(asset);
}

// An unknown name is ignored. Only the registry's reference goes, so code holding the asset can
// still build from it.
void UITemplates::Unregister(std::string_view name) {
    const auto it = Tbl().templates.find(name);
    if (it != Tbl().templates.end()) Tbl().templates.erase(it);
}

std::shared_ptr<VisualTreeAsset> UITemplates::Find(std::string_view name) {
    const auto it = Tbl().templates.find(name);
    return it == Tbl().templates.end() ? nullptr : it->second;
}

std::shared_ptr<TemplateContainer> UITemplates::Instantiate(std::string_view name) {
    auto asset = Find(name);
    if (!asset) {
        Log::Error("No UI template named '" + std::string(name) + "' is registered.");
        return nullptr;
    }
    return asset->Instantiate();
}

} // namespace Engine::UIElements
