#pragma once
// The project-wide context: a root container whose bindings every scene context sees. One exists
// at a time; Instance() reaches it from code that is not injected.
#include "engine/di/Context.h"

namespace Engine::DI {

class ProjectContext final : public Context {
public:
    ProjectContext();
    ~ProjectContext() override;

    static bool HasInstance() noexcept;
    // Throws InvalidOperationException when there is none.
    static ProjectContext& Instance();
};

} // namespace Engine::DI
