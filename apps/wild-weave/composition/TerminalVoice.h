#pragma once
// The player's voice as the runner's terminal gives it: whether the game listens to a capture device
// now, and the flat screen's push-to-talk button, held from the terminal (PushToTalkActiveComponent on
// the player's entity, as an on-screen button holds it). Main thread only; needs a loaded scene.
#include <string>

#include "game/voice/dispatch/VoiceTargetObjectFinder.h"

namespace WildWeave {

// Whether what the capture device hears now reaches the speech front end: the device records (the
// player consented), the loaded scene's speech model is ready and the voice gate can open (by
// loudness, or by push-to-talk while it is held).
bool GameListensTo(const std::string& microphone);

// Holds push-to-talk when it is released, releases it when held; answers what it did in one line
// (and whether the game's voice gate waits for it on this display at all).
std::string TogglePushToTalk();

// The line the runner prints when a voice command resolved its target: "voice target: Red Ball (Entity
// 12)" (with the spoken label when there was one), "voice target: nothing" for the null entity.
std::string ResolvedTargetLine(const Verrin::WildWeave::Voice::VoiceTargetResolvedEvent& resolved);

} // namespace WildWeave
