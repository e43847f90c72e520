#pragma once
// The field tables of the audio components (scene and template files): audio sources, the listener and
// reverb zones, under "Engine.<Class>". Guarded: every caller may call it; the first call registers.
namespace Engine {

void RegisterAudioFieldTables();

} // namespace Engine
