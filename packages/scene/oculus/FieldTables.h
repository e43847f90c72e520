#pragma once
// The field table of the headset camera rig (OculusCameraRig, with the user rig's CameraRig fields).
// Registers the user rig's tables first. Guarded; main thread, at start-up.
namespace Verrin::Scene::Oculus {
void RegisterSceneOculusFieldTables();
}
