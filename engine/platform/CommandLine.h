#pragma once
// The process's command-line arguments as the game reads them: the program's name first, then the game's
// switches ("-monitormode", "-vrmode", "openvr", "-gesture-record"). The engine cannot see the real ones:
// the runner sets them before it boots (the arguments it was given after "--"), tests set their own.
// Empty until set. Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class CommandLine {
public:
    static const std::vector<std::string>& GetCommandLineArgs();
    static void SetCommandLineArgs(std::vector<std::string> args);
    // Whether any argument equals `argument` exactly (case counts).
    static bool HasArgument(std::string_view argument);

    static void Reset();
};

} // namespace Engine
