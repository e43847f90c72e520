#include "packages/ui/SubtitlesDisplay.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::UI {

namespace {
void RegisterCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<SubtitlesDisplay>(), true);
    (void)registered;
}
} // namespace

SubtitlesDisplay::SubtitlesDisplay() { RegisterCopy(); }

} // namespace Verrin::UI
