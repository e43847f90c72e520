#include "packages/highlighting/HighlightManager.h"

#include <algorithm>

#include "engine/core/MainThread.h"

namespace Verrin::Highlighting {

void HighlightManager::DropGone() {
    std::erase_if(_records, [](const Record& r) { return r.Shown.Target.Get() == nullptr; });
}

Highlight HighlightManager::StartHighlight(Engine::SceneObject& target, Engine::Color color, int32_t visionMask) {
    WW_ASSERT_MAIN_THREAD("HighlightManager::StartHighlight");
    DropGone();
    std::erase_if(_records, [&](const Record& r) { return r.Shown.Target.Get() == &target; });
    const Highlight highlight{++_lastId};
    _records.push_back(Record{highlight, Outline{Engine::Handle<Engine::SceneObject>(&target), color, visionMask}});
    return highlight;
}

void HighlightManager::StopHighlight(Highlight highlight) {
    WW_ASSERT_MAIN_THREAD("HighlightManager::StopHighlight");
    if (highlight.IsNull()) return;
    std::erase_if(_records, [&](const Record& r) { return r.Name == highlight; });
    DropGone();
}

bool HighlightManager::IsActive(Highlight highlight) {
    if (highlight.IsNull()) return false;
    return std::any_of(_records.begin(), _records.end(), [&](const Record& r) {
        return r.Name == highlight && r.Shown.Target.Get() != nullptr;
    });
}

bool HighlightManager::TryGetOutline(const Engine::SceneObject& target, Outline& outline) {
    for (const Record& r : _records)
        if (r.Shown.Target.Get() == &target) {
            outline = r.Shown;
            return true;
        }
    return false;
}

int32_t HighlightManager::ActiveCount() {
    DropGone();
    return static_cast<int32_t>(_records.size());
}

} // namespace Verrin::Highlighting
