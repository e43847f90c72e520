/*
 * Ties field names to the members of the courtyard's articulated components, so their values can
 * be set by name. One guarded block first registers the structure tables, then builds a table for
 * each component, and last adds the grab processor's table if that type has none yet. The strings
 * are the keys, apart from the C++ names beside them.
 */
#include "game/courtyard/articulated/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/articulated/AnimatedArticulationPoster.h"
#include "game/courtyard/articulated/ArticulationDoor.h"
#include "game/courtyard/articulated/ArticulationPoster.h"
#include "game/courtyard/articulated/ArticulationReachAssistHandler.h"
#include "game/courtyard/articulated/BellRinging.h"
#include "game/courtyard/articulated/ChainClamper.h"
#include "game/courtyard/articulated/ChainSounds.h"
#include "game/courtyard/articulated/LeverGrabProcessor.h"
#include "game/courtyard/articulated/PickableArticulation.h"
#include "game/courtyard/structure/FieldTables.h"
#include "packages/interaction/articulation/ArticulationBodyGrabProcessor.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace WildWeave {

// The test fixture calls this before each test; the guard's key lets the block run on the first
// call and makes the later ones do nothing.
void RegisterCourtyardArticulatedFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.CourtyardArticulated", [] {
        // The chain's links join its entity through ChildEntity.
        RegisterCourtyardStructureFieldTables();
        using Engine::FieldTableBuilder;
        // This table has no fields: the entity comes from the handler's Wiring, and the bodies,
        // multiplier and pulled parts are run-time state.
        FieldTableBuilder<ArticulationReachAssistHandler>("WildWeave.ArticulationReachAssistHandler", "WildWeave").Register();
        FieldTableBuilder<ChainClamper>("WildWeave.ChainClamper", "WildWeave").Field("_clampForce", &ChainClamper::_clampForce).Register();
        // Also without fields, because Wiring finds both the body and the audio source on the
        // link's own object.
        FieldTableBuilder<ChainSounds>("WildWeave.ChainSounds", "WildWeave").Register();
        // Only the flag is entered. The lists of handlers, grabbables and hand positions are
        // filled while the game runs and have no key here.
        FieldTableBuilder<PickableArticulation>("WildWeave.PickableArticulation", "WildWeave")
            .Field("_isPickable", &PickableArticulation::_isPickable)
            .Register();
        // Besides its fields this table enters RipPaper as a method, so it too can be found by its
        // string.
        FieldTableBuilder<ArticulationPoster>("WildWeave.ArticulationPoster", "WildWeave")
            .Field("_platformsToMakeStaticOn", &ArticulationPoster::_platformsToMakeStaticOn)
            .Field("_bottomABody", &ArticulationPoster::_bottomABody)
            .Field("_topABody", &ArticulationPoster::_topABody)
            .Field("_rippedRenderer", &ArticulationPoster::_rippedRenderer)
            .Field("_unRippedRenderer", &ArticulationPoster::_unRippedRenderer)
            .Field("_ripSound", &ArticulationPoster::_ripSound)
            .Field("_flopSounds", &ArticulationPoster::_flopSounds)
            .Field("_bottomPower", &ArticulationPoster::_bottomPower)
            .Field("_nailJoint", &ArticulationPoster::_nailJoint)
            .Field("_ripEvent", &ArticulationPoster::_ripEvent)
            .Method("RipPaper", &ArticulationPoster::RipPaper)
            .Register();
        FieldTableBuilder<AnimatedArticulationPoster>("WildWeave.AnimatedArticulationPoster", "WildWeave")
            .Field("_animatedTextures", &AnimatedArticulationPoster::_animatedTextures)
            .Field("_secondsBetweenFrames", &AnimatedArticulationPoster::_secondsBetweenFrames)
            .Register();
        // RandomPosterTexture has no include of its own above; its declaration arrives through one
        // of the other headers, so dropping an include that looks unused can break this entry.
        FieldTableBuilder<RandomPosterTexture>("WildWeave.RandomPosterTexture", "WildWeave")
            .Field("_textures", &RandomPosterTexture::_textures)
            .Register();
        // _doorCollider and _houseObjects work as a pair: the door ignores collisions between that
        // collider and the colliders of the listed objects.
        FieldTableBuilder<ArticulationDoor>("WildWeave.ArticulationDoor", "WildWeave")
            .Field("_slamSound", &ArticulationDoor::_slamSound)
            .Field("_slamPoint", &ArticulationDoor::_slamPoint)
            .Field("_doorCollider", &ArticulationDoor::_doorCollider)
            .Field("_houseObjects", &ArticulationDoor::_houseObjects)
            .Register();
        // The bell's entity is missing here because Wiring looks it up on the object or its
        // parents. _body and _positionCheckBody may name the same body, as they do in the bell's
        // test.
        FieldTableBuilder<BellRinging>("WildWeave.BellRinging", "WildWeave")
            .Field("_bellDongSound", &BellRinging::_bellDongSound)
            .Field("_body", &BellRinging::_body)
            .Field("_positionCheckBody", &BellRinging::_positionCheckBody)
            .Field("_distanceNeeded", &BellRinging::_distanceNeeded)
            .Field("_delayRing", &BellRinging::_delayRing)
            .Field("_ringEvent", &BellRinging::_ringEvent)
            .Register();
        // These eight fields are the same eight that LeverGrabProcessor::CopyFields copies. A new
        // editor field has to go into both places, or it can be set by name but is lost when a
        // lever is copied.
        FieldTableBuilder<LeverGrabProcessor>("WildWeave.LeverGrabProcessor", "WildWeave")
            .Field("_defaultUp", &LeverGrabProcessor::_defaultUp)
            .Field("_driveAxisToUse", &LeverGrabProcessor::_driveAxisToUse)
            .Field("_angleAxis", &LeverGrabProcessor::_angleAxis)
            .Field("_leverUpDirection", &LeverGrabProcessor::_leverUpDirection)
            .Field("_maxAngleFromZero", &LeverGrabProcessor::_maxAngleFromZero)
            .Field("_snapAngle", &LeverGrabProcessor::_snapAngle)
            .Field("_lerpSpeed", &LeverGrabProcessor::_lerpSpeed)
            .Field("_distanceToBreak", &LeverGrabProcessor::_distanceToBreak)
            .Register();
        using Verrin::Interaction::Processors::ArticulationBodyGrabProcessor;
        using Verrin::Interaction::Processors::SpringAngularJointSettings;
        using Verrin::Interaction::Processors::SpringPositionJointSettings;
        // The handles' and bells' grab processor is set up only with them; its springs as three numbers.
        if (Engine::FieldTables::Find<ArticulationBodyGrabProcessor>() == nullptr)
            FieldTableBuilder<ArticulationBodyGrabProcessor>("Verrin.Interaction.Processors.ArticulationBodyGrabProcessor",
                                                             "Verrin.Interaction")
                .SetOnly<float>("_distanceAllowedFromGrabbable", &ArticulationBodyGrabProcessor::SetDistanceAllowedFromGrabbable)
                .SetOnly<float>("_massScale", &ArticulationBodyGrabProcessor::SetMassScale)
                .SetOnly<float>("_springPosition", [](ArticulationBodyGrabProcessor& p, float v) {
                    // One stored number gives all three spring settings in fixed proportion: 500
                    // becomes 500, 50 and 5000. The entry is write-only, so the number is not read
                    // back from the processor.
                    p.SetSpringPositionJointSettings({v, v * 0.1f, v * 10.0f});
                })
                .SetOnly<float>("_angularSpring", [](ArticulationBodyGrabProcessor& p, float v) {
                    // The angular spring is spread in the same proportions, from its own number,
                    // so the two springs can be tuned apart.
                    p.SetAngularJointSettings({v, v * 0.1f, v * 10.0f});
                })
                .Register();
    });
}

} // namespace WildWeave
