/*
 * Lets commands into the console only in a development run, tested again at each registration.
 */
#include "engine/console/DevelopmentCommands.h"

#include "engine/platform/CommandLine.h"

namespace Engine {

bool DevelopmentCommands::IsDevelopmentRun() { return CommandLine::HasArgument(DevelopmentSwitch); }

bool DevelopmentCommands::Register(std::string name, std::string help, DeveloperConsole::Handler handler,
                                   bool replaceQuotes) {
    if (!IsDevelopmentRun()) return false;
    // The first registration stands: a later handler or help text is dropped.
    if (DeveloperConsole::HasCommand(name)) return true;
    DeveloperConsole::RegisterCommand(std::move(name), std::move(help), std::move(handler), replaceQuotes);
    return true;
}

} // namespace Engine
