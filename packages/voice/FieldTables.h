#pragma once
// The field table of the words that name an entity (LabelsComponent), a value of entity component lists
// in scene and template files: {"type": "Verrin.Voice.LabelsComponent", "Labels": [...], "Specifiers":
// [...]}, each word "ball" (weight 1) or {"_item": "ball", "_weight": 0.5}; and of the name of one
// particular thing (IdentifierComponent): {"type": "Verrin.Voice.IdentifierComponent", "ID": "..."}.
// Guarded; main thread, at start-up.
namespace Verrin::Voice {
void RegisterVoiceFieldTables();
}
