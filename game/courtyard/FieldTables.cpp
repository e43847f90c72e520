/*
 * Describes the courtyard components to the engine's field tables, tying each stored type name and
 * field name to a C++ type and its members. One function does it all inside a guarded callback,
 * building and registering one table after another. Fields are reached through getter and setter
 * pairs, through a setter alone, or directly through public members. Only settings are listed;
 * state that the components work out at run time stays out.
 */
#include "game/courtyard/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/ArticulationButtonPress.h"
#include "game/courtyard/ArticulationConstantForce.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/courtyard/KickBackCollisionDetector.h"
#include "game/courtyard/KickBackEvent.h"
#include "game/courtyard/OnCollisionEnterDelegate.h"
#include "game/courtyard/PushButton.h"
#include "game/courtyard/VolumeKnob.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/interaction/articulation/TwistGrabProcessor.h"

namespace WildWeave {

void RegisterCourtyardFieldTables() {
    // The key marks this group as done, so calling the function again adds nothing.
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard", [] {
        // The kick-back's stored name lets scenes hang effects on it by type.
        Engine::FieldTableBuilder<KickBackEvent>("WildWeave.KickBackEvent", "WildWeave").Register();
        // A table without fields still ties the stored name to the type.
        Engine::FieldTableBuilder<KickBackCollisionDetector>("WildWeave.KickBackCollisionDetector", "WildWeave").Register();
        using Self = CombineMaterialsToSingleInstance;
        // The shared material and the recorded start colours are not listed, because Start derives
        // them from these settings. The private members are reached through accessors, so a
        // setting added to the class needs a getter and a setter as well as a line here.
        Engine::FieldTableBuilder<Self>("WildWeave.CombineMaterialsToSingleInstance", "WildWeave")
            .Field("_renderers", &Self::GetRenderers, &Self::SetRenderers)
            .Field("_randomStartMaterial", &Self::RandomStartMaterial, &Self::SetRandomStartMaterial)
            .Field("_randomizeStartEmissionColor", &Self::RandomizeStartEmissionColor, &Self::SetRandomizeStartEmissionColor)
            .Field("_firstRandomStartEmissionColor", &Self::FirstRandomStartEmissionColor, &Self::SetFirstRandomStartEmissionColor)
            .Field("_secondRandomStartEmissionColor", &Self::SecondRandomStartEmissionColor, &Self::SetSecondRandomStartEmissionColor)
            .Field("_randomEmissionIntensity", &Self::RandomEmissionIntensity, &Self::SetRandomEmissionIntensity)
            .Field("_materialIndex", &Self::GetMaterialIndex, &Self::SetMaterialIndex)
            .Field("_dependencyToAnother", &Self::DependencyToAnother, &Self::SetDependencyToAnother)
            .Register();
        // These are the same three settings that CopyFields copies; the body is absent from both
        // because Awake looks it up. The stored name ForceMultiplier differs from the member's
        // name, so the strings must be kept as they are and not adjusted to match the members.
        Engine::FieldTableBuilder<ArticulationConstantForce>("WildWeave.ArticulationConstantForce", "WildWeave")
            .Field("_isLocal", &ArticulationConstantForce::IsLocal, &ArticulationConstantForce::SetIsLocal)
            .Field("_force", &ArticulationConstantForce::Force, &ArticulationConstantForce::SetForce)
            .Field("ForceMultiplier", &ArticulationConstantForce::ForceMultiplier, &ArticulationConstantForce::SetForceMultiplier)
            .Register();
        using Button = ArticulationButtonPress;
        // Lists the same settings as the button's CopyFields. A new setting belongs in both
        // places: left out here it would not be part of the table, and left out there a copied
        // button would fall back to the default. The flags, the queued clearings and the rest
        // position are run-time state and appear in neither. IsEnabled goes through its accessors
        // because its member is private, while the others are public and bound directly.
        Engine::FieldTableBuilder<Button>("WildWeave.ArticulationButtonPress", "WildWeave")
            .Field("_pressEvent", &Button::_pressEvent)
            .Field("_releaseEvent", &Button::_releaseEvent)
            .Field("_useDelay", &Button::_useDelay)
            .Field("_root", &Button::_root)
            .Field("_delayButtonPressTime", &Button::_delayButtonPressTime)
            .Field("_distanceToPress", &Button::_distanceToPress)
            .Field("_buttonPressSound", &Button::_buttonPressSound)
            .Field("_tweenTime", &Button::_tweenTime)
            .Field("_delayBetweenDownUp", &Button::_delayBetweenDownUp)
            .Field("_simulatedPressForce", &Button::_simulatedPressForce)
            .Field("IsEnabled", &Button::IsEnabled, &Button::SetIsEnabled)
            .Register();
        // This type has no fields to list either. The twist processor after it carries another
        // package's name prefix, so its table is looked up first and built only when none is
        // registered yet.
        Engine::FieldTableBuilder<OnCollisionEnterDelegate>("WildWeave.OnCollisionEnterDelegate", "WildWeave").Register();
        using Verrin::Interaction::Processors::TwistGrabProcessor;
        // The knob's twist processor is set up only with it.
        if (Engine::FieldTables::Find<TwistGrabProcessor>() == nullptr)
            Engine::FieldTableBuilder<TwistGrabProcessor>("Verrin.Interaction.Processors.TwistGrabProcessor", "Verrin.Interaction")
                .Field("_twistMultiplier", &TwistGrabProcessor::TwistMultiplier, &TwistGrabProcessor::SetTwistMultiplier)
                .Register();
        // _startValue and _steps can be written through the table but not read back, and their
        // value types are spelled out as float and int. The power and haptic settings with a
        // leading underscore in their member names are bound directly.
        Engine::FieldTableBuilder<VolumeKnob>("WildWeave.VolumeKnob", "WildWeave")
            .Field("_twistLimit", &VolumeKnob::TwistLimit, &VolumeKnob::SetTwistLimit)
            .SetOnly<float>("_startValue", &VolumeKnob::SetStartValue)
            .SetOnly<int>("_steps", &VolumeKnob::SetSteps)
            .Field("_powerValue", &VolumeKnob::PowerValue, &VolumeKnob::SetPowerValue)
            .Field("_powerAffectRange", &VolumeKnob::_powerAffectRange)
            .Field("_powerForce", &VolumeKnob::_powerForce)
            .Field("_hapticStepDistance", &VolumeKnob::_hapticStepDistance)
            .Field("_onOffHaptic", &VolumeKnob::_onOffHaptic)
            .Field("_stepHaptic", &VolumeKnob::_stepHaptic)
            .Register();
        // The axis goes through a codec that pairs names with enum values, so a new axis needs its
        // own pair here.
        Engine::FieldTableBuilder<PushButton>("WildWeave.PushButton", "WildWeave")
            .Field("_collisionMask", &PushButton::_collisionMask)
            .Field("_pushDistance", &PushButton::_pushDistance)
            .Field("_pressThreshold", &PushButton::_pressThreshold)
            .Field("_releaseThreshold", &PushButton::_releaseThreshold)
            .Field("_pressCooldown", &PushButton::_pressCooldown)
            .Field("_pressButtonHaptic", &PushButton::_pressButtonHaptic)
            .Field("_releaseButtonHaptic", &PushButton::_releaseButtonHaptic)
            .Field("_axisEnum", &PushButton::_axisEnum,
                   Engine::Codecs::Enum<AxisEnum>({{"X", AxisEnum::X}, {"Y", AxisEnum::Y}, {"Z", AxisEnum::Z}}))
            .Register();
    });
}

} // namespace WildWeave
