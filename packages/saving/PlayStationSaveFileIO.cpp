/*
 * Maps each save operation onto a preference key with the entry's own name, so no folder or path
 * check is involved. IsThreadSafe keeps the base answer of false, so saves are written on the main
 * thread.
 */
#include "packages/saving/PlayStationSaveFileIO.h"

#include "engine/base/Exceptions.h"
#include "engine/files/Preferences.h"

namespace Verrin::Saving {

bool PlayStationSaveFileIO::TryReadAllText(const std::string& filename, std::string& text) {
    text = Engine::Preferences::GetString(filename, std::string());
    return !text.empty();
}

void PlayStationSaveFileIO::WriteAllText(const std::string& filename, const std::string& text) {
    Engine::Preferences::SetString(filename, text);
}

void PlayStationSaveFileIO::Delete(const std::string& filename) { Engine::Preferences::DeleteKey(filename); }

void PlayStationSaveFileIO::Flush() { Engine::Preferences::Save(); }

std::string PlayStationSaveFileIO::KeepAside(const std::string& filename) {
    for (int n = 1; n < 1000; ++n) {
        const std::string kept = filename + ".corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (Engine::Preferences::HasKey(kept)) continue;
        Engine::Preferences::SetString(kept, Engine::Preferences::GetString(filename, std::string()));
        // The original goes only after its copy has been set, so the text is under at least one
        // key throughout. The reverse order would lose it.
        Engine::Preferences::DeleteKey(filename);
        return kept;
    }
    throw Engine::IOException("Could not keep the save entry '" + filename + "' aside: every name for it is taken.");
}

} // namespace Verrin::Saving
