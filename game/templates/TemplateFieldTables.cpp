#include "game/templates/TemplateFieldTables.h"

#include "engine/ui/UIFieldTables.h"
#include "engine/audio/AudioFieldTables.h"
#include "engine/particles/ParticlesFieldTables.h"
#include "engine/camera/CameraFieldTables.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/render/RenderFieldTables.h"
#include "game/desktop/telekinesis/FieldTables.h"
#include "game/courtyard/FieldTables.h"
#include "game/courtyard/hoops/FieldTables.h"
#include "game/courtyard/articulated/FieldTables.h"
#include "game/dungeon/mechanisms/FieldTables.h"
#include "game/damage/healing-water/FieldTables.h"
#include "game/explosive/FieldTables.h"
#include "game/explosive/grenade/FieldTables.h"
#include "game/magic/cast/FieldTables.h"
#include "game/magic/cluster/FieldTables.h"
#include "game/magic/effects/FieldTables.h"
#include "game/magic/held/FieldTables.h"
#include "game/magic/lightning/FieldTables.h"
#include "game/magic/neutron-orb/FieldTables.h"
#include "game/magic/shield/FieldTables.h"
#include "game/magic/spectral-orb/FieldTables.h"
#include "game/magic/sword/FieldTables.h"
#include "game/magic/telekinesis/FieldTables.h"
#include "game/magic/throw/FieldTables.h"
#include "game/magic/tornado/FieldTables.h"
#include "game/magic/voice/FieldTables.h"
#include "game/skull/Skull.h"
#include "game/tower/FieldTables.h"
#include "packages/interaction/artificial/FieldTables.h"
#include "packages/interaction/interactables/FieldTables.h"
#include "packages/rendering/forward/RealtimeLight.h"
#include "packages/snippets/LipSync.h"
#include "packages/texture-decals/FieldTables.h"
#include "game/trail-decals/FieldTables.h"
#include "game/lit-decals/FieldTables.h"
#include "packages/effects/FieldTables.h"
#include "packages/verlet/FieldTables.h"
#include "packages/wave-propagation/FieldTables.h"
#include "game/realtime-lights/FieldTables.h"
#include "game/bloom/FieldTables.h"
#include "game/courtyard/armor-catcher/FieldTables.h"
#include "game/courtyard/darts/FieldTables.h"
#include "packages/entities/proxies/FieldTables.h"
#include "game/courtyard/targets/FieldTables.h"
#include "game/courtyard/breakables/FieldTables.h"
#include "game/courtyard/trash-frog/FieldTables.h"
#include "game/courtyard/sticker-board/FieldTables.h"
#include "game/collision-effects/FieldTables.h"
#include "game/spell-trails/FieldTables.h"
#include "game/courtyard/golf/FieldTables.h"
#include "packages/effects/looks/FieldTables.h"
#include "game/courtyard/wall-eye/FieldTables.h"
#include "game/courtyard/impact-areas/FieldTables.h"
#include "game/courtyard/fuse-box/FieldTables.h"

namespace WildWeave {

void RegisterTemplateFieldTables() {
    Engine::RegisterPhysicsFieldTables();
    // The cauldron brew's depth camera.
    Engine::RegisterCameraFieldTables();
    Engine::RegisterAudioFieldTables();
    Engine::RegisterRenderFieldTables();
    Engine::RegisterParticlesFieldTables();
    RegisterHeldMagicFieldTables();
    RegisterCastFieldTables();
    RegisterClusterFieldTables();
    RegisterMagicEffectsFieldTables();
    RegisterThrowFieldTables();
    RegisterMagicVoiceFieldTables();
    RegisterLightningFieldTables();
    RegisterNeutronOrbFieldTables();
    RegisterTornadoFieldTables();
    RegisterShieldFieldTables();
    RegisterSwordFieldTables();
    RegisterSpectralOrbFieldTables();
    RegisterTelekinesisFieldTables();
    RegisterDesktopTelekinesisFieldTables();
    Verrin::Interaction::Interactables::RegisterInteractablesFieldTables();
    Verrin::WildWeave::Explosive::RegisterExplosiveFieldTables();
    // The dungeon's grenades, and the hands' grab-interact handler and the held objects' attribute.
    RegisterGrenadeFieldTables();
    RegisterCourtyardFieldTables();
    // The hoop and its ring's wobble.
    RegisterCourtyardHoopsFieldTables();
    RegisterTrashFrogFieldTables();
    RegisterArmorCatcherFieldTables();
    RegisterStickerBoardFieldTables();
    // The sticker's floating name label.
    Engine::RegisterUIFieldTables();
    // The dart's entity component rides on its entity behaviour.
    Verrin::Entities::RegisterEntitiesProxiesFieldTables();
    RegisterCourtyardDartsFieldTables();
    RegisterCourtyardTargetsFieldTables();
    Verrin::Interaction::Handlers::RegisterInteractionArtificialFieldTables();
    Verrin::WildWeave::Damage::RegisterHealingWaterFieldTables();
    RegisterSkullFieldTables();
    RegisterTowerFieldTables();
    Verrin::Snippets::RegisterLipSyncFieldTables();
    // The lanterns' realtime lights and the rigs' light cameras.
    Verrin::Rendering::RegisterForwardRenderingFieldTables();
    // The crates' decal receivers and droplets, and the blade's trail.
    Verrin::TextureDecals::RegisterTextureDecalFieldTables();
    Verrin::WildWeave::RegisterTrailDecalFieldTables();
    // The painted crate's paint layer, impact marks and spoken scrub.
    Verrin::WildWeave::Rendering::LitDecal::RegisterLitDecalFieldTables();
    // The orb burst's flash and glow, and the healing water's scrolling surface.
    Verrin::Effects::RegisterEffectsFieldTables();
    Verrin::Verlet::RegisterVerletFieldTables();
    Verrin::WavePropagation::RegisterWavePropagationFieldTables();
    // The props' capsule shadows, the flat-screen hand's drop shadow and the scenes' shadow settings.
    Verrin::Rendering::RegisterRealtimeLightsFieldTables();
    // The courtyard's breakable crate and fracturable urn.
    RegisterBreakablesFieldTables();
    // Props' sounds and bursts where they are hit, and particle emission that ends or fades.
    Verrin::WildWeave::Rendering::RegisterCollisionEffectFieldTables();
    // The magic of a spell just earned flying into the hands, and the trails that fly to one hand.
    RegisterSpellTrailFieldTables();
    // The rigs' camera bloom.
    Verrin::WildWeave::Rendering::RegisterBloomFieldTables();
    // The courtyard's golf holes, club and ball.
    RegisterCourtyardGolfFieldTables();
    // The courtyard's posters, door, bell, lever and chain, and the cell door with its safety stop.
    RegisterCourtyardArticulatedFieldTables();
    Verrin::WildWeave::TESSERA::RegisterMechanismsFieldTables();
    // Per-renderer colours, atlas cells and queues, and the colour, light and text animators.
    Verrin::Effects::RegisterEffectsLooksFieldTables();
    // The courtyard's wall eyes, impact area with its blast, and fuse box with its fuses.
    RegisterWallEyeFieldTables();
    RegisterImpactAreaFieldTables();
    RegisterFuseBoxFieldTables();
}

} // namespace WildWeave
