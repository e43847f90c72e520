/*
 * Registers the component type from its constructor; the function-local static makes that happen
 * once, on the first construction.
 */
#include "packages/ui/SubtitlesDisplay.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::UI {

namespace {
void RegisterSubtitlesDisplayCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<SubtitlesDisplay>(), true);
    (void)registered;
}
} // namespace

SubtitlesDisplay::SubtitlesDisplay() { RegisterSubtitlesDisplayCopy(); }

} // namespace Verrin::UI
