#pragma once
// The subtitle display of the game: shows nothing yet; the component the display template carries, so
// that the subtitle service has its one display object.
#include "engine/scene/SceneComponent.h"
#include "packages/ui/ISubtitles.h"

namespace Verrin::UI {

class SubtitlesDisplay : public Engine::SceneComponent, public ISubtitles {
public:
    SubtitlesDisplay();
    SubtitlesDisplay(const SubtitlesDisplay& other) = default;
};

} // namespace Verrin::UI
