/*
 * Describes four user rig components to the engine's field tables, pairing each serialized field
 * name with a way to read and write it. Some fields go through the component's accessors, some
 * through member pointers, and the rig prefabs through small generated getter and setter pairs.
 * All tables are built inside one RegisterOnce call under a single key.
 */
#include "packages/scene/user/FieldTables.h"

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/scene/user/CameraRig.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/UserColliders.h"
#include "packages/scene/user/UserRigManager.h"

namespace Verrin::Scene::User {

void RegisterSceneUserFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Scene.User", [] {
        using Engine::FieldTableBuilder;
        using Engine::Transform;
        // SetHandContainers writes both sides at once, so each setter passes the other side's
        // current value back in. Setting only the left container thus keeps the right one, and the
        // two fields can be loaded in either order.
        FieldTableBuilder<CameraRig>("Verrin.Scene.User.CameraRig", "Verrin.Scene")
            .Field("_camera", &CameraRig::Camera, &CameraRig::SetCamera)
            .Field("_leftHandContainer", &CameraRig::LeftHandContainer,
                   [](CameraRig& rig, Transform* left) { rig.SetHandContainers(left, rig.RightHandContainer()); })
            .Field("_rightHandContainer", &CameraRig::RightHandContainer,
                   [](CameraRig& rig, Transform* right) { rig.SetHandContainers(rig.LeftHandContainer(), right); })
            .Register();
        // SetReferences takes all four points, so each setter re-reads the three it is not
        // changing. Argument order matters: all are Transform pointers, so a swapped pair would
        // still compile. Setting "_forward", for example, puts t second, between the current palm
        // and finger tip.
        FieldTableBuilder<HandReferences>("Verrin.Scene.User.HandReferences", "Verrin.Scene")
            .Field("_palm", &HandReferences::Palm,
                   [](HandReferences& h, Transform* t) { h.SetReferences(t, h.Forward(), h.IndexFingerTip(), h.Pointer()); })
            .Field("_forward", &HandReferences::Forward,
                   [](HandReferences& h, Transform* t) { h.SetReferences(h.Palm(), t, h.IndexFingerTip(), h.Pointer()); })
            .Field("_indexFingerTip", &HandReferences::IndexFingerTip,
                   [](HandReferences& h, Transform* t) { h.SetReferences(h.Palm(), h.Forward(), t, h.Pointer()); })
            .Field("_pointer", &HandReferences::Pointer,
                   [](HandReferences& h, Transform* t) { h.SetReferences(h.Palm(), h.Forward(), h.IndexFingerTip(), t); })
            .Register();
        FieldTableBuilder<UserColliders>("Verrin.Scene.User.UserColliders", "Verrin.Scene")
            .Field("_bodyCollider", &UserColliders::_bodyCollider)
            .Field("_headCollider", &UserColliders::_headCollider)
            .Field("_physicalHeadCollider", &UserColliders::_physicalHeadCollider)
            .Register();
        using Rigs = UserRigManager::Rigs;
        // Builds accessors for one prefab inside the manager's nested _rigs, which a plain member
        // pointer on UserRigManager cannot reach. Given &Rigs::oculusRig, the getter returns
        // m._rigs.oculusRig and the setter assigns it. The member pointer is captured by value, so
        // the lambdas stay valid after this helper is gone.
        const auto rig = [](Common::Prefab Rigs::*member) {
            return std::pair{[member](const UserRigManager& m) { return m._rigs.*member; },
                             [member](UserRigManager& m, Common::Prefab prefab) { m._rigs.*member = prefab; }};
        };
        auto [monitorGet, monitorSet] = rig(&Rigs::monitorRig);
        auto [oculusGet, oculusSet] = rig(&Rigs::oculusRig);
        auto [steamGet, steamSet] = rig(&Rigs::steamVrRig);
        auto [psvrGet, psvrSet] = rig(&Rigs::psvrRig);
        auto [iosGet, iosSet] = rig(&Rigs::iosRig);
        // The quoted names need not match the C++ members: "_monitorRig" stands for
        // _rigs.monitorRig.
        FieldTableBuilder<UserRigManager>("Verrin.Scene.User.UserRigManager", "Verrin.Scene")
            .Field("_rigContainer", &UserRigManager::_rigContainer)
            .Field("_monitorRig", monitorGet, monitorSet)
            .Field("_oculusRig", oculusGet, oculusSet)
            .Field("_steamVrRig", steamGet, steamSet)
            .Field("_psvrRig", psvrGet, psvrSet)
            .Field("_iosRig", iosGet, iosSet)
            .Register();
    });
}

} // namespace Verrin::Scene::User
