#pragma once
// The field tables of the locomotion input, the hand-tracking snap and the two switches. Guarded; main thread, at start-up.
namespace Snippets {
void RegisterSnippetsLocomotionFieldTables();
}
