#pragma once
// The field table of the tracked hand's locomotion gesture (LocomotionGestureDetection). Guarded; main thread, at start-up.
namespace Snippets {
void RegisterSnippetsHandsFieldTables();
}
