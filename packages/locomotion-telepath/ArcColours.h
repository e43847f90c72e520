#pragma once
// Colouring an aiming arc and its marker, shared by the modes that draw one: the line's both ends, and
// the "_Color" of the material of the marker's first child (the visible part). Missing pieces are skipped.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Locomotion {

void SetArcLineColour(const Engine::Handle<Engine::LineRenderer>& arc, Engine::Color colour);
void SetArcMarkerColour(const Engine::Handle<Engine::SceneObject>& marker, Engine::Color colour);

} // namespace Verrin::Locomotion
