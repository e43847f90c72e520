/*
 * Binds the culling system as one shared instance, so that whatever the container injects works on
 * the same lists.
 */
#include "game/dungeon/culling/CullingSystemsInstaller.h"

#include "engine/di/Binder.h"
#include "engine/di/DiContainer.h"
#include "game/dungeon/culling/RendererCullingSystem.h"

namespace WildWeave {

void CullingSystemsInstaller::InstallBindings() { Container().BindInterfacesAndSelfTo<RendererCullingSystem>().AsSingle(); }

} // namespace WildWeave
