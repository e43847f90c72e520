/*
 * Walks a tree of elements depth first and writes a line for each, built from its type, name,
 * classes, own description, state and rounded rectangle. Dumping a single root only reads the
 * tree, so its rectangles are whatever the last layout left; dumping the live panels lays out each
 * one just before walking it.
 */
#include "engine/uitk/UIDump.h"

#include <cmath>

#include "engine/uitk/Panel.h"
#include "engine/uitk/VisualElement.h"

namespace Engine::UIElements {

namespace {
// lround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::lround(v))); }

void DumpInto(const VisualElement& e, int depth, std::string& out) {
    // Returning before the children are visited drops the whole sub-tree, so a displayed child of
    // a hidden parent is not listed either.
    if (e.display() == DisplayStyle::None) return;
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += UIDump::Line(e);
    out += '\n';
    for (const auto& child : e.Children()) DumpInto(*child, depth + 1, out);
}
} // namespace

std::string UIDump::Line(const VisualElement& e) {
    std::string line = e.typeName();
    if (!e.name().empty()) line += " #" + e.name();
    for (const std::string& c : e.GetClasses()) line += " ." + c;
    e.DescribeForDump(line);
    if (!e.enabledSelf()) line += " [disabled]";
    if (e.HasFocus()) line += " [focused]";
    const Rect r = e.worldBound();
    line += " @(" + Whole(r.x()) + "," + Whole(r.y()) + " " + Whole(r.width()) + "x" + Whole(r.height()) + ")";
    return line;
}

std::string UIDump::Dump(const VisualElement& root) {
    std::string out;
    DumpInto(root, 0, out);
    return out;
}

std::string UIDump::DumpAllPanels() {
    const auto panels = Panel::LivePanels();
    if (panels.empty()) return "no UI panels\n";
    std::string out;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const PanelSettings& s = *panels[i]->panelSettings();
        out += "panel " + std::to_string(i) + " (" +
               (s.renderMode() == PanelRenderMode::WorldSpace ? "world space" : "screen space") + ", " +
               Whole(s.referenceResolution().x) + "x" + Whole(s.referenceResolution().y) + ")\n";
        panels[i]->Layout();
        out += Dump(panels[i]->visualTree());
    }
    return out;
}

} // namespace Engine::UIElements
