#include "engine/runtime/detail/RuntimeHost.h"

namespace Engine::Detail {

// Freed without callbacks at Application::Reset: the destructor is the only notice then.
RuntimeHost::~RuntimeHost() { OnRuntimeHostGone(*this); }

void RuntimeHost::OnDestroy() { OnRuntimeHostGone(*this); }

} // namespace Engine::Detail
