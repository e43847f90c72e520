#pragma once
// Engine-internal: the template store.
namespace Engine::Detail {
// Destroys every template as Object::DestroyImmediate does, callbacks included.
void DestroyTemplates();
// Frees every template without callbacks.
void ResetTemplates();
}
