#include "engine/di/Installer.h"

namespace Engine::DI {

DiContainer& Installer::Container() const {
    auto container = _container.lock();
    if (!container) throw InvalidOperationException("The installer '" + TypeName(typeid(*this)) + "' is not run by a living container.");
    // The container outlives this call: whoever runs or holds it keeps it alive.
    return *container;
}

} // namespace Engine::DI
