#pragma once
// The application's folders, each configurable so tests point it at a temporary folder. The configured
// roots are engine state (EngineState, torn down with the services). Main thread only.
// - Persistent data: what must outlive a run (saves, preferences). By default "$XDG_DATA_HOME/WildWeave"
//   (when that is an absolute path; a relative one is invalid and ignored), else
//   "$HOME/.local/share/WildWeave", else "PersistentData" in the working folder.
// - Temporary cache: what the application can make again (an unpacked archive). By default
//   "$XDG_CACHE_HOME/WildWeave" (absolute only, as above), else "$HOME/.cache/WildWeave", else
//   "WildWeave" in the system's temporary folder.
// - Streaming assets: the read-only files shipped with the application, read as files (StreamingAssets).
//   By default the folder "assets" beside the running program. Never made or written.
// - Application data: where the game's own data lives (developer recordings of the body). By default
//   "Data" in the working folder, the runner's install folder.
#include <filesystem>

namespace Engine {

class Folders {
public:
    // The folder, made (with its parents) when missing; IOException when it cannot be made.
    static std::filesystem::path persistentDataPath();
    // The same folder without making it.
    static std::filesystem::path ConfiguredPersistentDataPath();
    // An empty path goes back to the default. The folder is made when next asked for.
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultPersistentDataPath();

    // The folder, made (with its parents) when missing; IOException when it cannot be made.
    static std::filesystem::path temporaryCachePath();
    static std::filesystem::path ConfiguredTemporaryCachePath();
    // An empty path goes back to the default.
    static void SetTemporaryCachePath(std::filesystem::path path);
    static std::filesystem::path DefaultTemporaryCachePath();

    // The folder as configured; it may be missing.
    static std::filesystem::path streamingAssetsPath();
    // An empty path goes back to the default.
    static void SetStreamingAssetsPath(std::filesystem::path path);
    static std::filesystem::path DefaultStreamingAssetsPath();

    // The application-data folder, made when missing; IOException when it cannot be made.
    static std::filesystem::path dataPath();
    static void SetDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultDataPath();
};

} // namespace Engine
