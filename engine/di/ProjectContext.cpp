/*
 * Publishes the one live project context through a pointer set at construction and cleared at
 * destruction; trying to make a second one throws and leaves the first registered.
 */
#include "engine/di/ProjectContext.h"

namespace Engine::DI {

namespace {
ProjectContext* g_instance = nullptr;
}

ProjectContext::ProjectContext() : Context(DiContainer::Create()) {
    if (g_instance) throw InvalidOperationException("A project context exists already.");
    g_instance = this;
}

ProjectContext::~ProjectContext() {
    if (g_instance == this) g_instance = nullptr;
}

bool ProjectContext::HasInstance() noexcept { return g_instance != nullptr; }

ProjectContext& ProjectContext::Instance() {
    if (!g_instance) throw InvalidOperationException("There is no project context.");
    return *g_instance;
}

} // namespace Engine::DI
