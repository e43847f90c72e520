#include "packages/ui/DialogDisplay.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::UI {

namespace {
void RegisterCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<DialogDisplay>(&DialogDisplay::CopyFields), true);
    (void)registered;
}
} // namespace

DialogDisplay::DialogDisplay() { RegisterCopy(); }

void DialogDisplay::CopyFields(const DialogDisplay&, DialogDisplay&) {}

void DialogDisplay::Open(const std::string&, const std::string&, const std::vector<std::string>&) { _isOpen = true; }

} // namespace Verrin::UI
