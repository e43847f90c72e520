/*
 * Describes each quality component, and the plain structs they hold, to the engine's field tables:
 * a stored type name, then pairs of a stored field name and the C++ access to it. Where a type has
 * accessors the table binds the pair; the plain structs and one private list are bound by member
 * pointer. A struct used as a list element has its own table, placed ahead of the component that
 * holds the list.
 */
#include "game/quality/QualityFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/quality/CameraPostProcessingQuality.h"
#include "game/quality/GameObjectForQuality.h"
#include "game/quality/MaterialForQuality.h"
#include "game/quality/PrefabForQuality.h"
#include "game/quality/QualityToggles.h"
#include "game/quality/SetPlatformQualitySettings.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace Verrin::WildWeave::Quality {

void RegisterQualityFieldTables() {
    // The key names this whole group of tables. The work sits in a lambda so that repeated calls
    // of the function do not build the tables a second time.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Quality", [] {
        using Engine::FieldTableBuilder;
        // Adds no fields, yet stands ahead of the three tables that name it with Base.
        FieldTableBuilder<ForQualityBase>("Verrin.WildWeave.ForQualityBase", "WildWeave").Register();
        // The strings are the stored names and are independent of the C++ ones: a renamed method
        // needs only a new pointer here, while a changed string no longer matches data stored
        // under the old one.
        FieldTableBuilder<MaterialForQuality>("Verrin.WildWeave.MaterialForQuality", "WildWeave")
            .Base<ForQualityBase>()
            .Field("_lowQuality", &MaterialForQuality::LowQuality, &MaterialForQuality::SetLowQuality)
            .Field("_highQuality", &MaterialForQuality::HighQuality, &MaterialForQuality::SetHighQuality)
            .Field("_renderer", &MaterialForQuality::Renderer, &MaterialForQuality::SetRenderer)
            .Register();
        using Mat = MaterialForQualityMultiple::Mat;
        // Element type of the list in the next table; one element joins a low and a high material
        // with an index.
        FieldTableBuilder<Mat>("Verrin.WildWeave.MaterialForQualityMultiple.Mat", "WildWeave")
            .Field("_lowQuality", &Mat::_lowQuality)
            .Field("_highQuality", &Mat::_highQuality)
            .Field("_index", &Mat::_index)
            .Register();
        // Two codecs are nested for the list: List handles the sequence and Struct handles one
        // element through the fields of Mat.
        FieldTableBuilder<MaterialForQualityMultiple>("Verrin.WildWeave.MaterialForQualityMultiple", "WildWeave")
            .Base<ForQualityBase>()
            .Field("_materials", &MaterialForQualityMultiple::Materials, &MaterialForQualityMultiple::SetMaterials,
                   Engine::Codecs::List(Engine::Codecs::Struct<Mat>()))
            .Field("_renderer", &MaterialForQualityMultiple::Renderer, &MaterialForQualityMultiple::SetRenderer)
            .Register();
        // The enum is stored by name, so its numeric values may change without touching stored
        // data. A new enumerator needs a pair here as well.
        FieldTableBuilder<GameObjectForQuality>("Verrin.WildWeave.GameObjectForQuality", "WildWeave")
            .Field("_quality", &GameObjectForQuality::GetQuality, &GameObjectForQuality::SetQuality,
                   Engine::Codecs::Enum<GameObjectForQuality::Quality>(
                       {{"Low", GameObjectForQuality::Quality::Low}, {"High", GameObjectForQuality::Quality::High}}))
            .Register();
        // No Base here: this component derives from SceneComponent directly and does its own
        // listening, unlike the mask toggle below.
        FieldTableBuilder<GameObjectToggleForQuality>("Verrin.WildWeave.GameObjectToggleForQuality", "WildWeave")
            .Field("_lowGameObject", &GameObjectToggleForQuality::LowGameObject, &GameObjectToggleForQuality::SetLowGameObject)
            .Field("_highGameObject", &GameObjectToggleForQuality::HighGameObject,
                   &GameObjectToggleForQuality::SetHighGameObject)
            .Register();
        FieldTableBuilder<PlatformMaskToggleForQuality>("Verrin.WildWeave.PlatformMaskToggleForQuality", "WildWeave")
            .Base<ForQualityBase>()
            .Field("_platformMask", &PlatformMaskToggleForQuality::GetPlatformMask, &PlatformMaskToggleForQuality::SetPlatformMask)
            .Field("_gameObjectToSet", &PlatformMaskToggleForQuality::GameObjectToSet,
                   &PlatformMaskToggleForQuality::SetGameObjectToSet)
            .Register();
        // A value held inside other components, not a component itself, hence public members and
        // no Base.
        FieldTableBuilder<PrefabForQuality>("Verrin.WildWeave.PrefabForQuality", "WildWeave")
            .Field("_lowQualityPrefab", &PrefabForQuality::_lowQualityPrefab)
            .Field("_highQualityPrefab", &PrefabForQuality::_highQualityPrefab)
            .Field("_highQualityPlatformMask", &PrefabForQuality::_highQualityPlatformMask)
            .Register();
        FieldTableBuilder<CameraPostProcessingQuality>("Verrin.WildWeave.CameraPostProcessingQuality", "WildWeave")
            .Field("_postProcessLayer", &CameraPostProcessingQuality::PostProcessLayer,
                   &CameraPostProcessingQuality::SetPostProcessLayer)
            .Register();
        FieldTableBuilder<BloomToggleByQuality>("Verrin.WildWeave.BloomToggleByQuality", "WildWeave")
            .Field("_bloomPostProcessVolume", &BloomToggleByQuality::BloomPostProcessVolume,
                   &BloomToggleByQuality::SetBloomPostProcessVolume)
            .Register();
        using Entry = SetPlatformQualitySettings::PlatformQuality;
        // The level is stored even when SpecificQualityLevelNeeded is false; ApplySettings then
        // ignores it. An entry with false and "High" therefore also applies at Low.
        FieldTableBuilder<Entry>("Verrin.WildWeave.Quality.SetPlatformQualitySettings.PlatformQuality", "WildWeave")
            .Field("Platforms", &Entry::Platforms)
            .Field("PlatformQualityPreset", &Entry::PlatformQualityPreset)
            .Field("SpecificQualityLevelNeeded", &Entry::SpecificQualityLevelNeeded)
            .Field("QualityLevel", &Entry::QualityLevel,
                   Engine::Codecs::Enum<Rendering::QualityLevel>({{"Low", Rendering::QualityLevel::Low},
                                                                  {"Medium", Rendering::QualityLevel::Medium},
                                                                  {"High", Rendering::QualityLevel::High}}))
            .Register();
        // The list is a private member, reached here because the class declares this function a
        // friend and a lambda has the access rights of the function around it. The type name
        // carries an extra "Quality." part that most names above lack.
        FieldTableBuilder<SetPlatformQualitySettings>("Verrin.WildWeave.Quality.SetPlatformQualitySettings", "WildWeave")
            .Field("_platformQualities", &SetPlatformQualitySettings::_platformQualities,
                   Engine::Codecs::List(Engine::Codecs::Struct<Entry>()))
            .Register();
        FieldTableBuilder<DisableHDRWhenNoBloom>("Verrin.WildWeave.DisableHDRWhenNoBloom", "WildWeave")
            .Field("_camera", &DisableHDRWhenNoBloom::Camera, &DisableHDRWhenNoBloom::SetCamera)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Quality
