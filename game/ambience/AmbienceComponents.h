#pragma once
// Markers on the entities of the place's sound zones (put there by scene content), and the events
// the ambience zones hear.
namespace WildWeave {

// The entity's object is an ambience zone (it carries an AmbianceZone and a collider outlining it).
struct AmbianceZoneComponent {};

// The entity's object is a reverb zone (it carries a ReverbZone).
struct ReverbZoneComponent {};

// Raised on an ambience zone's entity when it has become the zone nearest to the camera.
struct AmbianceZoneTransitionEvent {};

// Raised when the courtyard's music player starts (Reversed false) or stops (Reversed true).
struct MusicPlayerOnEvent {
    bool Reversed = false;
};

} // namespace WildWeave
