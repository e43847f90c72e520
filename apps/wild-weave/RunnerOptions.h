#pragma once
// Command line of the game runner.
#include <optional>
#include <string>
#include <vector>

namespace WildWeave {

struct RunnerOptions {
    bool help = false;
    bool realtime = false;
    std::optional<long long> frames; // run this many frames, then exit
    double rate = 60.0;              // frames per second of simulated time
    std::string dataDir;             // the persistent-data folder (saves, settings); empty: the default
    bool developer = false;          // the developer console reads standard input
    std::string microphone;          // a WAV file the game's microphone hears; empty: no capture device
    std::string script;              // a file of timed steps to play instead of reading standard input
    std::vector<std::string> gameArgs; // what follows "--": the game's own switches, unparsed
};

// Parses argv[1..]; on a bad argument returns nullopt and sets `error`.
std::optional<RunnerOptions> ParseRunnerOptions(const std::vector<std::string>& args, std::string& error);

const char* RunnerUsage();

} // namespace WildWeave
