#pragma once
// The field table of the headset runtime's camera rig (HeadsetCameraRig: its tracking space and three
// anchors), under the stored name "Engine.HeadsetCameraRig". Guarded: every caller may call it.
namespace Engine {

void RegisterInputFieldTables();

} // namespace Engine
