/*
 * Defines a tree of exception types rooted in Exception, which is itself a std::runtime_error, so
 * a handler for std::exception catches them all. The message lives in that base and is read
 * through what() or Message(). Handlers choose by type, so where several are listed, one for a
 * derived type must stand before one for its base. Most types add no data of their own; the
 * argument errors also carry a parameter name.
 */
#pragma once
// The small set of error kinds that engine and game code raise for programming errors.
// Game exception types derive from these and carry their own messages.
#include <stdexcept>
#include <string>

namespace Engine {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    const char* Message() const noexcept { return what(); }
};

class NullReferenceException : public Exception {
public:
    explicit NullReferenceException(const std::string& message = "Object reference not set to an instance of an object.")
        : Exception(message) {}
};

class ArgumentException : public Exception {
public:
    // The name is stored apart and not added to the message, so text taken from what() alone does
    // not show it. Message comes first here, but the two derived types take the name first; both
    // are strings, so a swap still compiles.
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : Exception(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

class ArgumentNullException : public ArgumentException {
public:
    // A single argument is the parameter name, not the message: given "clip", ParamName() is
    // "clip" and what() is the default text.
    explicit ArgumentNullException(const std::string& paramName, const std::string& message = "Value cannot be null.")
        : ArgumentException(message, paramName) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(const std::string& paramName,
                                         const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message, paramName) {}
};

// Not an ArgumentException, so a handler for argument errors, ArgumentOutOfRangeException
// included, does not catch it.
class IndexOutOfRangeException : public Exception {
public:
    explicit IndexOutOfRangeException(const std::string& message = "Index was outside the bounds of the array.")
        : Exception(message) {}
};

class InvalidOperationException : public Exception {
public:
    explicit InvalidOperationException(const std::string& message) : Exception(message) {}
};

class KeyNotFoundException : public Exception {
public:
    explicit KeyNotFoundException(const std::string& message = "The given key was not present in the dictionary.")
        : Exception(message) {}
};

class InvalidCastException : public Exception {
public:
    explicit InvalidCastException(const std::string& message = "Specified cast is not valid.") : Exception(message) {}
};

class NotSupportedException : public Exception {
public:
    explicit NotSupportedException(const std::string& message = "Specified method is not supported.")
        : Exception(message) {}
};

class NotImplementedException : public Exception {
public:
    explicit NotImplementedException(const std::string& message = "The method or operation is not implemented.")
        : Exception(message) {}
};

// Also caught by handlers for InvalidOperationException.
class ObjectDisposedException : public InvalidOperationException {
public:
    explicit ObjectDisposedException(const std::string& message = "Cannot access a disposed object.")
        : InvalidOperationException(message) {}
};

// Errors of file and folder operations: the message names the path and the system's reason.
class IOException : public Exception {
public:
    explicit IOException(const std::string& message) : Exception(message) {}
};

// A sibling of DirectoryNotFoundException: code that treats a missing file and a missing folder
// alike must catch IOException.
class FileNotFoundException : public IOException {
public:
    explicit FileNotFoundException(const std::string& message) : IOException(message) {}
};

class DirectoryNotFoundException : public IOException {
public:
    explicit DirectoryNotFoundException(const std::string& message) : IOException(message) {}
};

// Text that is not in the expected format (for example bad Base64).
class FormatException : public Exception {
public:
    // Not an IOException: the WAV tests expect this for bad content and IOException for a file
    // that is missing.
    explicit FormatException(const std::string& message) : Exception(message) {}
};

} // namespace Engine
