/*
 * Finds the renderer on its own object and hands it to the volume system on enable, then takes it
 * out on disable or destruction.
 */
#include "game/dungeon/volumes/DynamicDungeonRenderer.h"

#include "engine/di/Injector.h"
#include "engine/scene/SceneObject.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"

namespace WildWeave {

// Also freed without its disable callback (an engine reset): the system must not keep it.
DynamicDungeonRenderer::~DynamicDungeonRenderer() { OnDisable(); }

void DynamicDungeonRenderer::InjectMembers(Engine::DI::Injector& in) { in.Optional(_sceneVolumeSystem); }

void DynamicDungeonRenderer::Awake() { _renderer = sceneObject().GetComponent<Engine::Renderer>(); }

void DynamicDungeonRenderer::OnEnable() {
    // Tries again when Awake found no renderer, so one added later is picked up at the next
    // enable.
    if (!_renderer) _renderer = sceneObject().GetComponent<Engine::Renderer>();
    if (_sceneVolumeSystem == nullptr || _renderer.Get() == nullptr) return;
    _added = true;
    _sceneVolumeSystem->AddRenderer(_renderer.Get(), _isStatic);
}

void DynamicDungeonRenderer::OnDisable() {
    // Only an add that really happened is undone, and only once.
    if (!_added) return;
    _added = false;
    if (_sceneVolumeSystem != nullptr) _sceneVolumeSystem->RemoveRenderer(_renderer.Get(), _isStatic);
}

} // namespace WildWeave
