#pragma once
// An editor-bound callback (Engine::Action, the element of CourtyardUserSpawn's editor events) in
// scene and template files: a persistent call {"target": <component reference>, "method": "SetEnabled",
// "argument": true|false} that switches a behaviour on or off when the event runs. SetEnabled is the
// one method written so far; another name, or a target that is no behaviour, is an error of the field
// (the latter found as the file is built, which then fails whole). The call does nothing once its
// target is gone.
#include "engine/base/Delegate.h"
#include "engine/scene/data/FieldCodec.h"

namespace Verrin::WildWeave {

Engine::ValueCodec<Engine::Action> EditorActionCodec();

} // namespace Verrin::WildWeave
