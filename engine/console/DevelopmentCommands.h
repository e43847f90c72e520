#pragma once
// Developer commands exist only in a development run: one whose game command line (Engine::CommandLine)
// carries the development switch "-development". Without it Register adds nothing, so the command does
// not exist at all (an unknown command, even with the console turned on). Commands reach the local
// developer console only (DeveloperConsole: the runner's own standard input); nothing listens anywhere
// else. Main thread only.
#include <string>

#include "engine/console/DeveloperConsole.h"

namespace Engine {

class DevelopmentCommands {
public:
    static constexpr const char* DevelopmentSwitch = "-development";

    // Whether the command line carries DevelopmentSwitch.
    static bool IsDevelopmentRun();

    // Registers the command with the developer console in a development run; true when it is
    // registered after the call (also when it already was). Outside one, false and nothing registered.
    // The console's ArgumentException for a bad name or handler.
    static bool Register(std::string name, std::string help, DeveloperConsole::Handler handler,
                         bool replaceQuotes = true);
};

} // namespace Engine
