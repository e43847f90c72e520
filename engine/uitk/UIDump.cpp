#include "engine/uitk/UIDump.h"

#include <cmath>

#include "engine/uitk/Panel.h"
#include "engine/uitk/VisualElement.h"

namespace Engine::UIElements {

namespace {
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::lround(v))); }

void DumpInto(const VisualElement& e, int depth, std::string& out) {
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

} // namespace Engine::UIElements
