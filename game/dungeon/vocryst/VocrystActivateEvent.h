#pragma once
// Raised on a voice crystal's entity by its button: arm the crystal (or, without the microphone, say so).
namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code {

struct VocrystActivateEvent {};

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code
