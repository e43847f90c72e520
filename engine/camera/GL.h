#pragma once
// Immediate-mode drawing, recorded instead of drawn. Between Begin and End the caller gives vertices
// (with the current colour); End records one draw with the vertices, the current model-view and
// projection matrices, the material pass set with SetPass, and the camera being rendered (null outside
// the render step). Like a device, GL keeps only the current frame's draws (draws()); a RenderRecorder
// keeps a history for tests.
//
// Misuse is an error: a vertex outside Begin/End, Begin twice, End without Begin or a pop of an empty
// matrix stack throw InvalidOperationException; a negative pass throws ArgumentOutOfRangeException. A draw
// whose vertex count does not fit its mode is recorded and logged as an error.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Material;

enum class GLMode { Lines = 1, LineStrip = 2, Triangles = 4, TriangleStrip = 5, Quads = 7 };

struct GLVertex {
    Vector3 position;
    Color color;
};

struct GLDraw {
    GLMode mode = GLMode::Triangles;
    std::vector<GLVertex> vertices;
    Matrix4x4 modelView;
    Matrix4x4 projection;
    std::string materialName; // empty when no pass was set
    std::string shaderName;
    int32_t pass = -1;
    Handle<Camera> camera;
    int32_t frame = 0;
};

class GL {
public:
    // Both matrices; PopMatrix restores both.
    static void PushMatrix();
    static void PopMatrix();
    // Projection: orthographic over the unit square (0..1, near -1, far 100); model-view: identity.
    static void LoadOrtho();
    static void LoadIdentity();
    static void LoadProjectionMatrix(const Matrix4x4& matrix);
    static void MultMatrix(const Matrix4x4& matrix);
    static Matrix4x4 modelview();
    static Matrix4x4 projection();

    // The material and pass of the draws that follow; true.
    static bool SetPass(const Material& material, int32_t pass);

    static void Begin(GLMode mode);
    static void Color(const Engine::Color& color);
    static void Vertex3(float x, float y, float z) { Vertex(Vector3(x, y, z)); }
    static void Vertex(Vector3 position);
    static void End();

    // Has the render thread call `callback(eventId)` after everything issued before it (RenderThread).
    // ArgumentNullException for a null callback; an exception escaping it is logged. Counted for tests.
    static void IssuePluginEvent(RenderPluginEvent callback, int32_t eventId);
    static int64_t pluginEventCount();

    // The draws made in the current frame (the latest one between steps), in order.
    static const std::vector<GLDraw>& draws();
    // Empty stacks and draws, identity matrices, no pass. For tests.
    static void Reset();
};

} // namespace Engine
