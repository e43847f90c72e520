#pragma once
// The field tables of the user rig's scene components (CameraRig, HandReferences, UserColliders,
// UserRigManager): what scene and template files may set on them. Guarded, so every test and the
// runner may call it; main thread, at start-up.
namespace Verrin::Scene::User {
void RegisterSceneUserFieldTables();
}
