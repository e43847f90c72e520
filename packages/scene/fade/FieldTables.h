#pragma once
// The field table of the screen fade (ScreenFade, on the rig's camera). Guarded; main thread, at start-up.
void RegisterSceneFadeFieldTables();
