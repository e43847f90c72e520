#pragma once
// The courtyard's content beside the game's (courtyard.json holds all of Main's and adds):
//
//   Spawn Points            Default (0, 0, -6), Mural (8, 0, 4), Dynamic (DynamicUserSpawnPoint):
//                           UserSpawnPoint each, disabled until the arrival enables one
//   Courtyard Arrival       CourtyardUserSpawn: a LoadCourtyardMuralSceneEvent arrives at the mural; coming
//                           from the courtyard itself (the menu's restart) at the dynamic point; else the
//                           default one
//   Well (-8, 0, 8)         WellFunctionality
//     Bucket                hanging above the trigger
//     Well Trigger          the shaft's bottom, 1.2 m box trigger with its entity and TriggerTheWellMan
//   Props ahead of the default spawn point (assets/templates/props; words as labels / specifiers):
//     Small Red Ball        ball-small-red, mass 0.3, "ball" / "red", "small"; identifier "courtyard/ball"
//     Large Blue Ball       ball-large-blue, mass 4, "ball" / "blue", "large", "big"
//     Large Crate           crate-large, mass 20, "crate", "box" / "wooden", "brown", "large", "big"
//     Small Green Crate     crate-small-green, mass 2, "crate", "box" / "green", "small"
//     Lantern               prop-lantern, mass 1.5, "lantern" / "metal"; identifier "courtyard/lantern"
//                           (the ball and the lantern tell when they are thrown out over a wall)
//     Explosive Barrel, Second Explosive Barrel
//                           explosive-barrel with health (EntityHealthBehavior): damage starts its 3 s
//                           countdown, which ends by killing it; "barrel" / "red", "explosive"
//   Courtyard Walls         the south wall (1.6 m high at z = -12) with its marked triggers: Over South Wall
//                           along its top (forward out of the yard), Outside South Wall beyond it (a band
//                           1.2 to 2 m up that a skull falls through; its x-y plane 0.35 m off the wall,
//                           forward back in) and South Throw Back Area inside
//   Courtyard Ambience      30 x 4 x 30 trigger box, "Courtyard Snapshot"; Well Reverb at the well, 2 to 6 m
//   Courtyard Wind          the yard's ambience loop; Birds (RandomAudioPlayer, 5 to 10 s within 20 m);
//                           Courtyard Trees (RandomEnvironmentClips on its own source); Gravel Path
//                           (FootstepTriggerZone, a step every 0.6 m)
//   Timed Events            the data's "Tower Visitor" (every 3 h, 15 min past, UTC) and "Blinking Eyes Tree"
//                           (half past every hour); "Distant Bell" on the hour from the Bell Tower, birds
//                           around the player at 7 min past every 20 min
//   Visitor Summoning Spot  (6, 0.5, 10): a lantern, then a ball, brought in call the visitor at once
//   Mural Frame (8, 1.5, 7) MuralFrame of the data's "Mural": a piece per level completed, the Next Piece
//                           indicator's Number label shows the next level
//   Level Selector (-4, 0, 6) LevelSelector with its Level Display label and Dungeon Loader
//                           (LoadDungeonLevelSelector); Summoning Circle (-4, 0, 9) with its particle systems
//   Bird Bath (4, 0, 2)     a stone bath whose entity carries GnomeTargetComponent: the gnomes' goal
//   Garden Gnome, Second Garden Gnome, Third Garden Gnome
//                           garden-gnome (assets/templates/spawned) at (-2, 0, 3), (7, 0, -1), (1, 0, 8):
//                           unseen they hop over the courtyard's mesh to their places round the bath
//   Bonewick Drop In        BonewickGenericDropIn: each placement of the player brings, 2 s later, the
//                           visiting skull (skull/bonewick-drop-in) to Drop In Spawn (1.5, 1.6, -4.5) for
//                           three lines, the second looking at the well; once per courtyard visit
//   Object Despawner        ObjectDespawnerInstaller: the "Dungeon Object Despawner" for the grenades' remains
//   Breakable Crate (-4.5, 0.25, -5), Loose Crate beside it, Fracturable Urn (-6, 0.3, -4)
//                           breakable-crate (killed, its planks fly out and shrink away 5 s later),
//                           prop-crate, fracturable-urn (its lid, then its handle, come off as it is hurt)
//   Courtyard Holy Grenade, Second Courtyard Holy Grenade
//                           dungeon-holy-grenade left of the default spawn point
//   Market Stall (-3.5, 0, -9.5)
//                           a sign showing atlas cell (3, 2) of 4 x 2 with its pulsing "Curios" text, a
//                           fading notice, a gem glowing in a random colour that names it ("the blue
//                           gem"), a flickering lantern with sparks and a glass lit by it, a candle
//                           warming up and a pulsing awning (packages/effects/looks)
//
// The well man's lines (data assets "Well Man 1" to "Well Man 3", silent clips until the audio has an
// asset type) are made with the project context (CourtyardContent) and released with it; his feature
// type "Well Guy" is entered in the feature types' resources folder before boot
// (RegisterCourtyardContent), so that the registry knows it, and under that key in the asset registry
// while the project context lives, so that the file names it.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/IDisposable.h"
#include "engine/math/Vector3.h"
#include "packages/audio/AudioClipAsset.h"

namespace WildWeave {

inline constexpr const char* WellGuyFeatureName = "Well Guy";
inline const Engine::Vector3 CourtyardDefaultSpawn{0.0f, 0.0f, -6.0f};
inline const Engine::Vector3 CourtyardMuralSpawn{8.0f, 0.0f, 4.0f};
inline const Engine::Vector3 CourtyardWell{-8.0f, 0.0f, 8.0f};

// The well man's three lines and the key of his feature type, made with the project context and
// released with it.
class CourtyardContent final : public Engine::DI::IDisposable {
public:
    CourtyardContent();
    void Dispose() override;

    std::vector<Engine::Handle<Verrin::Audio::AudioClipAsset>> wellManLines;

private:
    std::vector<std::string> _assetKeys;
};

// Before boot: the feature types the courtyard's props reserve and listen to.
void RegisterCourtyardContent();

} // namespace WildWeave
