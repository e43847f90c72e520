/*
 * Binds the volume system as one instance created up front, so lighting starts without anyone
 * asking for it.
 */
#include "game/dungeon/volumes/SceneVolumeSystemInstaller.h"

#include "engine/di/Binder.h"
#include "engine/di/DiContainer.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"

namespace WildWeave {

void SceneVolumeSystemInstaller::InstallBindings() { Container().BindInterfacesAndSelfTo<SceneVolumeSystem>().AsSingle().NonLazy(); }

} // namespace WildWeave
