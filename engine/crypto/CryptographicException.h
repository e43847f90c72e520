#pragma once
// Raised when data cannot be deciphered (wrong length, bad padding) or the cipher library fails.
#include <string>

#include "engine/base/Exceptions.h"

namespace Engine {

class CryptographicException : public Exception {
public:
    explicit CryptographicException(const std::string& message) : Exception(message) {}
};

} // namespace Engine
