/*
 * Describes the editor fields of three animation components to the engine by name, each entry
 * pairing a quoted name with a member or with a getter and setter.
 */
#include "game/courtyard/animation/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/animation/AnimatedTextureOffset.h"
#include "game/courtyard/animation/MaterialColorSineAnimation.h"
#include "game/courtyard/animation/RandomMaterialPicker.h"

namespace WildWeave {

void RegisterCourtyardAnimationFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard.Animation", [] {
        // The renderer is left out because Wiring supplies it. _textureName is turned into an id
        // in Awake, so it has to be filled in before then.
        Engine::FieldTableBuilder<AnimatedTextureOffset>("WildWeave.AnimatedTextureOffset", "WildWeave")
            .Field("_textureName", &AnimatedTextureOffset::_textureName)
            .Field("_tiling", &AnimatedTextureOffset::_tiling)
            .Field("_speed", &AnimatedTextureOffset::_speed)
            .Field("_useUnscaledTime", &AnimatedTextureOffset::_useUnscaledTime)
            .Register();
        using Sine = MaterialColorSineAnimation;
        // Frequency and colour go through their accessors, so a value loaded by name takes the
        // same path as one set from code.
        Engine::FieldTableBuilder<Sine>("WildWeave.MaterialColorSineAnimation", "WildWeave")
            .Field("_colorPropertyName", &Sine::_colorPropertyName)
            .Field("_frequency", &Sine::Frequency, &Sine::SetFrequency)
            .Field("_color", &Sine::Color, &Sine::SetColor)
            .Register();
        Engine::FieldTableBuilder<RandomMaterialPicker>("WildWeave.RandomMaterialPicker", "WildWeave")
            .Field("_materials", &RandomMaterialPicker::_materials)
            .Register();
    });
}

} // namespace WildWeave
