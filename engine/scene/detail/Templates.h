#pragma once
// Engine-internal: the template store.
namespace Engine::Detail {
void ResetTemplates();
}
