/*
 * Builds the tables that tie a field name to a getter and a setter for cameras, post-process
 * layers and post-process volumes. Writes go through the class's own setters, so whatever those
 * setters enforce also holds for values that arrive by name. All three tables are built inside one
 * guarded registration, so they appear together or not at all.
 */
#include "engine/camera/CameraFieldTables.h"

#include "engine/camera/Camera.h"
#include "engine/camera/PostProcessing.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

void RegisterCameraFieldTables() {
    // The one key guards the whole lambda. A table added here needs no guard of its own, but it is
    // reached only through this function.
    FieldTables::RegisterOnce("Engine.Camera", [] {
        // Setting near to 0.5 on a camera whose far plane is 100 calls SetClipPlanes(0.5, 100);
        // setting far to 50 next calls SetClipPlanes(0.5, 50). The masks are wrapped as LayerMask
        // on reading and unwrapped through `value` on writing, because the camera's own accessors
        // use the bare mask.
        FieldTableBuilder<Camera>("Engine.Camera")
            .Field("depth", &Camera::depth, &Camera::SetDepth)
            .Field("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
            // The planes are set as a pair; each field keeps the other plane.
            .Field("nearClipPlane", &Camera::nearClipPlane,
                   [](Camera& camera, float value) { camera.SetClipPlanes(value, camera.farClipPlane()); })
            .Field("farClipPlane", &Camera::farClipPlane,
                   [](Camera& camera, float value) { camera.SetClipPlanes(camera.nearClipPlane(), value); })
            .Field("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
            .Field("allowHDR", &Camera::allowHDR, &Camera::SetAllowHDR)
            .Field("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
            .Field("cullingMask", [](const Camera& camera) { return LayerMask(camera.cullingMask()); },
                   [](Camera& camera, LayerMask mask) { camera.SetCullingMask(mask.value); })
            .Field("eventMask", [](const Camera& camera) { return LayerMask(camera.eventMask()); },
                   [](Camera& camera, LayerMask mask) { camera.SetEventMask(mask.value); })
            .Register();
        FieldTableBuilder<PostProcessLayer>("Engine.PostProcessLayer")
            .Field("volumeLayer", [](const PostProcessLayer& layer) { return LayerMask(layer.volumeLayer()); },
                   [](PostProcessLayer& layer, LayerMask mask) { layer.SetVolumeLayer(mask.value); })
            .Register();
        FieldTableBuilder<PostProcessVolume>("Engine.PostProcessVolume")
            .Field("isGlobal", &PostProcessVolume::isGlobal, &PostProcessVolume::SetIsGlobal)
            .Field("weight", &PostProcessVolume::weight, &PostProcessVolume::SetWeight)
            .Field("priority", &PostProcessVolume::priority, &PostProcessVolume::SetPriority)
            .Register();
    });
}

} // namespace Engine
