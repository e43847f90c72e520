// The preferences file, read on first use after a reset.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/files/Folders.h"
#include "engine/files/Preferences.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzz::QuietLogs();
    static const bool configured = [] {
        Engine::Folders::SetPersistentDataPath(Fuzz::ScratchFolder());
        return true;
    }();
    (void)configured;
    Fuzz::WriteScratch(Engine::Preferences::filePath(), Fuzz::Text(data, size));
    Engine::Preferences::Reset();
    // The keys of the seeds, each read as every type.
    for (const char* key : {"volume", "language", "runs", "name"}) {
        (void)Engine::Preferences::GetInt(key);
        (void)Engine::Preferences::GetString(key);
        // A float read from the file is one that could have been set.
        if (!std::isfinite(Engine::Preferences::GetFloat(key))) std::abort();
    }
    return 0;
}
