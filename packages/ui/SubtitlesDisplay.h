#pragma once
// The subtitle display of the game: draws nothing yet and keeps the lines it was asked to show; the
// component the display template carries, so that the subtitle service has its one display object.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "packages/ui/ISubtitles.h"

namespace Verrin::UI {

class SubtitlesDisplay : public Engine::SceneComponent, public ISubtitles {
public:
    SubtitlesDisplay();
    SubtitlesDisplay(const SubtitlesDisplay& other) = default;

    struct Line {
        std::string text;
        float duration = 0;
    };

    // Handles count up from 1.
    int32_t Add(const std::string& text, float duration) override {
        _lines.push_back({text, duration});
        return static_cast<int32_t>(_lines.size());
    }
    // Every line shown, oldest first.
    const std::vector<Line>& Lines() const noexcept { return _lines; }

private:
    std::vector<Line> _lines;
};

} // namespace Verrin::UI
