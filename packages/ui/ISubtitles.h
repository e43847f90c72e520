#pragma once
// The subtitle display: short lines of text shown in front of the player. A component on its own
// display object, bound as the game's one subtitle service.
namespace Verrin::UI {

class ISubtitles {
public:
    virtual ~ISubtitles() = default;

protected:
    ISubtitles() = default;
    ISubtitles(const ISubtitles&) = default;
    ISubtitles& operator=(const ISubtitles&) = default;
};

} // namespace Verrin::UI
