#pragma once
// On the world entity while a multi-object voice effect plays its objects one after another.
namespace Verrin::WildWeave::Voice {

struct VoiceMagicSpellActiveComponent {};

} // namespace Verrin::WildWeave::Voice
