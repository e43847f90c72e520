#pragma once
// The voice road's mute tag, under the name the game's folders use.
#include "packages/speech/VoiceUserComponents.h"

namespace WildWeave {

using MuteUserComponent = ::Verrin::Speech::MuteUserComponent;

} // namespace WildWeave
