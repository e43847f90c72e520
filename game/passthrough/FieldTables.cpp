/*
 * Lists, for each component of the passthrough feature, the fields that data can name, each tied
 * to a getter and a setter. The type and field names are plain strings: the build checks the
 * member functions but not the names, so renaming a C++ member leaves the data name as it is, and
 * changing a string changes the name that data must use.
 */
#include "game/passthrough/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/passthrough/ContactShadowCaster.h"
#include "game/passthrough/ContactShadowManager.h"
#include "game/passthrough/ContactShadowSurfacePlane.h"
#include "game/passthrough/PassthroughIntroDialog.h"
#include "game/passthrough/PassthroughManager.h"
#include "game/passthrough/PassthroughNavMeshBuilder.h"
#include "game/passthrough/PassthroughPostersSpawner.h"
#include "packages/common/assets/PrefabCodec.h"

namespace Verrin::WildWeave::Passthrough {

void RegisterPassthroughFieldTables() {
    // One key stands for the whole group, so a table added inside the lambda needs no key of its
    // own.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Passthrough", [] {
        using Engine::FieldTableBuilder;
        using namespace ContactShadows;
        // The axis is mapped by name, which keeps data independent of the enum's numeric values; a
        // new axis value would need its own entry here.
        FieldTableBuilder<ContactShadowCaster>("Verrin.WildWeave.Passthrough.ContactShadows.ContactShadowCaster", "WildWeave")
            .Field("_center", &ContactShadowCaster::Center, &ContactShadowCaster::SetCenter)
            .Field("_radius", &ContactShadowCaster::Radius, &ContactShadowCaster::SetRadius)
            .Field("_heightAxis", &ContactShadowCaster::HeightAxis, &ContactShadowCaster::SetHeightAxis,
                   Engine::Codecs::Enum<Common::Axis>({{"X", Common::Axis::X}, {"Y", Common::Axis::Y}, {"Z", Common::Axis::Z}}))
            .Field("_height", &ContactShadowCaster::Height, &ContactShadowCaster::SetHeight)
            .Register();
        // The scene plane and renderer have no entry because the component's wiring fetches them
        // from its own object.
        FieldTableBuilder<ContactShadowSurfacePlane>("Verrin.WildWeave.Passthrough.ContactShadows.ContactShadowSurfacePlane",
                                                     "WildWeave")
            .Field("_fallbackDimension", &ContactShadowSurfacePlane::FallbackDimension,
                   &ContactShadowSurfacePlane::SetFallbackDimension)
            .Register();
        // The two settings act differently on the squared limit: doubling a distance of 0.3 raises
        // it from 0.09 to 0.36, while doubling the multiplier raises it to 0.18.
        FieldTableBuilder<ContactShadowManager>("Verrin.WildWeave.Passthrough.ContactShadows.ContactShadowManager", "WildWeave")
            .Field("_shadowDistance", &ContactShadowManager::ShadowDistance, &ContactShadowManager::SetShadowDistance)
            .Field("_distanceCheckMultiplier", &ContactShadowManager::DistanceCheckMultiplier,
                   &ContactShadowManager::SetDistanceCheckMultiplier)
            .Register();

        // From here on the types sit directly in Passthrough, so their registered names lack the
        // ContactShadows part.
        FieldTableBuilder<PassthroughManager>("Verrin.WildWeave.Passthrough.PassthroughManager", "WildWeave")
            .Field("_passthroughLayer", &PassthroughManager::PassthroughLayer, &PassthroughManager::SetPassthroughLayer)
            .Register();
        FieldTableBuilder<PassthroughIntroDialog>("Verrin.WildWeave.Passthrough.PassthroughIntroDialog", "WildWeave")
            .Field("_title", &PassthroughIntroDialog::Title, &PassthroughIntroDialog::SetTitle)
            .Field("_message", &PassthroughIntroDialog::Message, &PassthroughIntroDialog::SetMessage)
            .Field("_button", &PassthroughIntroDialog::Button, &PassthroughIntroDialog::SetButton)
            .Register();
        FieldTableBuilder<PassthroughNavMeshBuilder>("Verrin.WildWeave.Passthrough.PassthroughNavMeshBuilder", "WildWeave")
            .Field("_navSurface", &PassthroughNavMeshBuilder::NavSurface, &PassthroughNavMeshBuilder::SetNavSurface)
            .Register();
        using Posters = PassthroughPostersSpawner;
        // The alias shortens the member pointers only; the registered name is still the full type
        // name.
        FieldTableBuilder<Posters>("Verrin.WildWeave.Passthrough.PassthroughPostersSpawner", "WildWeave")
            .Field("_posterPrefab", &Posters::PosterPrefab, &Posters::SetPosterPrefab)
            .Field("_posterTextures", &Posters::PosterTextures, &Posters::SetPosterTextures)
            .Field("_sceneManager", &Posters::SceneManager, &Posters::SetSceneManager)
            .Field("_spawnHeight", &Posters::SpawnHeight, &Posters::SetSpawnHeight)
            .Field("_padding", &Posters::Padding, &Posters::SetPadding)
            .Field("_zOffset", &Posters::ZOffset, &Posters::SetZOffset)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Passthrough
