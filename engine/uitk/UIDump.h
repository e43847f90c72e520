#pragma once
// The text dump of a document's visible tree, one element per line, indented two spaces per level:
//   Type #name .class1 .class2 <what the element describes: text, value, state> [focused] @(x,y wxh)
// The rectangle is in panel coordinates, rounded to whole pixels. Elements with display none (and
// their sub-trees) are left out. Call it after a layout pass for meaningful rectangles.
#include <string>

namespace Engine::UIElements {

class VisualElement;

class UIDump {
public:
    static std::string Dump(const VisualElement& root);
    // Every live panel's dump, each after a line "panel <n> (<render mode>, <width>x<height>)";
    // "no UI panels" when there are none.
    static std::string DumpAllPanels();
    // One element's line, without indentation or line feed.
    static std::string Line(const VisualElement& element);
};

} // namespace Engine::UIElements
