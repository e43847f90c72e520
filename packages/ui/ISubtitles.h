#pragma once
// The subtitle display: short lines of text shown in front of the player. A component on its own
// display object, bound as the game's one subtitle service.
#include <cstdint>
#include <string>

namespace Verrin::UI {

class ISubtitles {
public:
    virtual ~ISubtitles() = default;

    // Shows `text` (colour and bold tags are formatting) for `duration` seconds; the line's handle.
    virtual int32_t Add(const std::string& text, float duration) = 0;

protected:
    ISubtitles() = default;
    ISubtitles(const ISubtitles&) = default;
    ISubtitles& operator=(const ISubtitles&) = default;
};

} // namespace Verrin::UI
