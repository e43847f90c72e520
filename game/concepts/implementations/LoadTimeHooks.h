#pragma once
// The concept implementations' load-time hooks, registered by the runner before the engine boots:
// after the first scene has loaded, the per-step extra gravity, the mass concept and the pitch of
// emitted sounds work for the rest of the run.
namespace WildWeave {

void RegisterConceptImplementationLoadTimeHooks();

} // namespace WildWeave
