/*
 * Builds a recording's file name from a date and free words, then writes bytes under the first
 * free form of that name. FileStem joins the date and SafeLabel's result, but SaveNew accepts any
 * stem, so it checks the name itself and checks the joined path again.
 */
#include "packages/gestures/recording/RecordingFiles.h"

#include <system_error>

#include "engine/base/Exceptions.h"
#include "engine/files/File.h"

namespace Verrin::Gestures {

namespace fs = std::filesystem;

namespace {

// Fixed ASCII ranges do not depend on the locale, and the bytes of a multi-byte UTF-8 character
// fall outside them.
bool IsKept(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A name that is one plain path element: no separator, not empty, not "." or "..".
bool IsBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

std::string RecordingFiles::SafeLabel(const std::vector<std::string>& words) {
    std::string label;
    bool blank = false;
    for (const std::string& word : words) {
        // A word boundary counts as a blank, so the words "a  b" and "../c" become "a b c".
        blank = true;
        for (const char c : word) {
            if (c == ' ' || c == '\t') {
                blank = true;
                continue;
            }
            if (!IsKept(c)) continue;
            // The pending space is written only in front of a kept character, so a label neither
            // starts nor ends with one.
            if (blank && !label.empty()) label.push_back(' ');
            blank = false;
            label.push_back(c);
            if (label.size() >= MaxLabelLength) return label;
        }
    }
    return label;
}

std::string RecordingFiles::FileStem(Engine::DateTime localTime, const std::vector<std::string>& words) {
    std::string stem = localTime.ToString(DateFormat);
    const std::string label = SafeLabel(words);
    if (!label.empty()) stem += " - " + label;
    return stem;
}

fs::path RecordingFiles::SaveNew(const fs::path& root, std::string_view stem, std::string_view bytes) {
    if (!IsBareName(stem)) throw Engine::ArgumentException("The recording's name must be a plain file name.", "stem");
    const fs::path folder = root / FolderName;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw Engine::IOException("Could not create the folder '" + folder.string() + "': " + error.message());
    // canonical needs an existing folder, hence after the creation. It resolves symbolic links, so
    // the parent comparison below works on the real location.
    const fs::path resolvedFolder = fs::canonical(folder, error);
    if (error) throw Engine::IOException("Could not find the folder '" + folder.string() + "': " + error.message());

    for (int n = 1; n <= MaxNumberedNames; ++n) {
        std::string name(stem);
        if (n > 1) name += " (" + std::to_string(n) + ")";
        name += Extension;
        const fs::path path = (resolvedFolder / name).lexically_normal();
        if (path.parent_path() != resolvedFolder || path.filename() != name)
            throw Engine::IOException("The recording's name '" + name + "' leads out of '" + resolvedFolder.string() + "'.");
        // False moves on to the next number: first the plain stem, then "stem (2)", up to "stem
        // (99)".
        if (Engine::File::TryCreateNew(path, bytes)) return path;
    }
    throw Engine::IOException("Could not save the recording '" + std::string(stem) + Extension + "' in '" +
                              resolvedFolder.string() + "': that name and its " + std::to_string(MaxNumberedNames - 1) +
                              " numbered forms are all taken.");
}

} // namespace Verrin::Gestures
