#pragma once
// Errors of file and folder operations: the message names the path and the system's reason.
#include <string>

#include "engine/base/Exceptions.h"

namespace Engine {

class IOException : public Exception {
public:
    explicit IOException(const std::string& message) : Exception(message) {}
};

class FileNotFoundException : public IOException {
public:
    explicit FileNotFoundException(const std::string& message) : IOException(message) {}
};

class DirectoryNotFoundException : public IOException {
public:
    explicit DirectoryNotFoundException(const std::string& message) : IOException(message) {}
};

} // namespace Engine
