#pragma once
// On a hand entity: whenever this hand grabs the voice ring, the ring jumps onto the hand's last free
// finger slot (RingOfVoiceForceEquip).
namespace Scavenger_Update {

struct ForceEquipVoiceRingToHandOnGrab {};

} // namespace Scavenger_Update
