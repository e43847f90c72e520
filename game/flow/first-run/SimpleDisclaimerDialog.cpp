/*
 * Registers the notice's component type on first construction, together with the function that
 * copies its four editor texts between instances.
 */
#include "game/flow/first-run/SimpleDisclaimerDialog.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::FirstRun {

SimpleDisclaimerDialog::SimpleDisclaimerDialog() {
    static const bool registered =
        (Engine::ComponentTypes::Register<SimpleDisclaimerDialog>(&SimpleDisclaimerDialog::CopyFields), true);
    (void)registered;
}

// A new editor field has to be added here too, or copies would lack it.
void SimpleDisclaimerDialog::CopyFields(const SimpleDisclaimerDialog& from, SimpleDisclaimerDialog& to) {
    to._saveIdentifier = from._saveIdentifier;
    to._title = from._title;
    to._message = from._message;
    to._closeButton = from._closeButton;
}

} // namespace Verrin::WildWeave::FirstRun
