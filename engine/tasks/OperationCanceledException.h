#pragma once
// What an awaited operation throws once it was cancelled; a task that ends with it counts as
// cancelled, not faulted.
#include <string>

#include "engine/base/Exceptions.h"

namespace Engine {

class OperationCanceledException : public InvalidOperationException {
public:
    explicit OperationCanceledException(const std::string& message = "The operation was canceled.")
        : InvalidOperationException(message) {}
};

} // namespace Engine
