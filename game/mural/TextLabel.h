#pragma once
// A line of text shown on an object (the mural frame's next-piece number). Headless: it keeps the text
// for the renderer and the tests to read. Main thread only.
#include <string>

#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave {

class TextLabel : public Engine::SceneComponent {
public:
    const std::string& text() const noexcept { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

} // namespace Verrin::WildWeave
