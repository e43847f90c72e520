#pragma once
// Where recordings go and what they are called: "Recordings/" under a root folder, a name made of the
// local date and time ("dd.MM.yyyy HH.mm.ss"), then " - " and a label when there is one, then
// ".behavior".
//
// A label comes from a console command's words, so it is outside input that becomes part of a path:
// only ASCII letters, digits, blanks, '-' and '_' are kept (everything else, separators and dots among
// it, is dropped), blanks are joined into single spaces and trimmed, and it is cut to MaxLabelLength.
// The resolved file must still lie directly inside the resolved recordings folder, or nothing is
// written. A recording never replaces a file: a taken name gets " (2)", " (3)" ... up to
// MaxNumberedNames, and past that the save is refused. The file is written whole to a temporary file
// and then moved into place, so a failure leaves no part of it. Failures are IOException saying why.
// Main thread only.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/DateTime.h"

namespace Verrin::Gestures {

class RecordingFiles {
public:
    static constexpr const char* FolderName = "Recordings";
    static constexpr const char* Extension = ".behavior";
    static constexpr const char* DateFormat = "dd.MM.yyyy HH.mm.ss";
    static constexpr std::size_t MaxLabelLength = 64;
    static constexpr int MaxNumberedNames = 99;

    // The words joined by single spaces, made safe as above; empty when nothing is left.
    static std::string SafeLabel(const std::vector<std::string>& words);
    // The name without the extension: the date, then " - " and the safe label when there is one.
    static std::string FileStem(Engine::DateTime localTime, const std::vector<std::string>& words = {});
    // Writes the bytes as a new file named stem (numbered when taken) in root's recordings folder,
    // which is made when missing; the path written. The stem must be a bare name (what FileStem makes).
    static std::filesystem::path SaveNew(const std::filesystem::path& root, std::string_view stem, std::string_view bytes);
};

} // namespace Verrin::Gestures
