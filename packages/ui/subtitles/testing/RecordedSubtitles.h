#pragma once
// A subtitle service for tests: keeps every line asked for, in order, and shows nothing (each Add gives
// no line back). Bind it through a shared_ptr. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "packages/ui/ISubtitle.h"
#include "packages/ui/ISubtitles.h"

namespace Verrin::UI::Testing {

class RecordedSubtitles final : public ISubtitles {
public:
    struct Line {
        std::string text;
        float duration = 0;
    };

    Engine::Ref<ISubtitle> Add(const std::string& text, float duration) override {
        _lines.push_back({text, duration});
        return {};
    }
    // Every line asked for, oldest first.
    const std::vector<Line>& Lines() const noexcept { return _lines; }

private:
    std::vector<Line> _lines;
};

} // namespace Verrin::UI::Testing
