/*
 * Describes the headset rig's one own serialized field on top of the user rig's table.
 */
#include "packages/scene/oculus/FieldTables.h"

#include "engine/input/HeadsetCameraRig.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/scene/oculus/OculusCameraRig.h"
#include "packages/scene/user/FieldTables.h"

namespace Verrin::Scene::Oculus {

void RegisterSceneOculusFieldTables() {
    User::RegisterSceneUserFieldTables();
    Engine::FieldTables::RegisterOnce("Verrin.Scene.Oculus", [] {
        // The member is private; its address can be taken here because OculusCameraRig befriends
        // this function.
        Engine::FieldTableBuilder<OculusCameraRig>("Verrin.Scene.Oculus.OculusCameraRig", "Verrin.Scene")
            .Base<User::CameraRig>()
            .Field("_ovrCameraRig", &OculusCameraRig::_ovrCameraRig)
            .Register();
    });
}

} // namespace Verrin::Scene::Oculus
