#pragma once
// Marks an object whose renderers a highlight never draws.
#include "engine/scene/SceneComponent.h"

namespace Verrin::Highlighting {

class NoHighlighting final : public Engine::SceneComponent {};

} // namespace Verrin::Highlighting
