#pragma once
// Raised when data cannot be deciphered (wrong length, bad padding) or the cipher library fails.
#include <string>

#include "engine/base/Exceptions.h"

namespace Engine {

class CryptographicException : public Exception {
public:
    explicit CryptographicException(const std::string& message) : Exception(message) {}
};

// Raised for text that is not in the expected format (for example bad Base64).
class FormatException : public Exception {
public:
    explicit FormatException(const std::string& message) : Exception(message) {}
};

} // namespace Engine
