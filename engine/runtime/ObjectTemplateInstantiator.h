#pragma once
// The template hook the project context binds for object templates:
//
//     SceneObject* door = container.InstantiateTemplate<Engine::ObjectTemplateInstantiator>(
//         *doorTemplate, Engine::TemplatePlacement::At(position, rotation, &room->transform()));
//
// The asking container injects the copy's components (InjectingTemplateInstantiator).
#include "engine/di/ITemplateInstantiator.h"
#include "engine/runtime/TemplatePlacement.h"

namespace Engine {

class ObjectTemplate;
class SceneObject;

using ObjectTemplateInstantiator = DI::ITemplateInstantiator<ObjectTemplate, SceneObject*, const TemplatePlacement&>;

} // namespace Engine
