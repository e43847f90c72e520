/*
 * Collects immediate-mode drawing calls in one GLState, held by EngineState, and turns each
 * Begin/End pair into a GLDraw record. Matrices, colour, material names and pass stay in force
 * across draws until something changes them. Begin opens a record, Vertex appends to it, and End
 * stamps it with the state of that moment, then passes it to RenderRecords and to the current
 * frame's list.
 */
#include "engine/camera/GL.h"

#include "engine/base/Exceptions.h"
#include "engine/camera/RenderThread.h"
#include "engine/camera/detail/RenderRecords.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

struct GLState {
    Matrix4x4 modelView = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    // Each entry holds the model-view matrix first and the projection second; PopMatrix reads them
    // back in that order.
    std::vector<std::pair<Matrix4x4, Matrix4x4>> stack;
    std::string materialName, shaderName;
    int32_t pass = -1;
    bool inBegin = false;
    GLDraw building;
    Engine::Color color = Engine::Color(1, 1, 1, 1);
    int64_t pluginEvents = 0;
    std::vector<GLDraw> draws; // made in frame drawsFrame
    int32_t drawsFrame = 0;
};

// Released after the scene content and the templates, which may still draw as they go.
GLState& Gl() { return EngineState::Get<GLState>(TeardownRank::Services); }

// The draws of the current frame: those of an earlier one are dropped once another frame has begun.
std::vector<GLDraw>& CurrentGlDraws() {
    GLState& g = Gl();
    const int32_t frame = Time::frameCount();
    // Reads through GL::draws() come this way too, so a reference kept from an earlier frame sees
    // its list emptied by the first call in a new one.
    if (g.drawsFrame != frame) {
        g.draws.clear();
        g.drawsFrame = frame;
    }
    return g.draws;
}

// Zero vertices fit every mode. Six fit Lines and Triangles but not Quads, since 6 % 4 is 2.
bool CountFits(GLMode mode, std::size_t n) {
    switch (mode) {
    case GLMode::Lines: return n % 2 == 0;
    case GLMode::LineStrip: return n != 1;
    case GLMode::Triangles: return n % 3 == 0;
    case GLMode::TriangleStrip: return n == 0 || n >= 3;
    case GLMode::Quads: return n % 4 == 0;
    }
    return true;
}

} // namespace

void GL::PushMatrix() { Gl().stack.emplace_back(Gl().modelView, Gl().projection); }

void GL::PopMatrix() {
    GLState& g = Gl();
    if (g.stack.empty()) throw InvalidOperationException("GL.PopMatrix without a matching PushMatrix.");
    g.modelView = g.stack.back().first;
    g.projection = g.stack.back().second;
    g.stack.pop_back();
}

void GL::LoadOrtho() {
    Gl().projection = Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    Gl().modelView = Matrix4x4::identity();
}

void GL::LoadIdentity() { Gl().modelView = Matrix4x4::identity(); }
void GL::LoadProjectionMatrix(const Matrix4x4& matrix) { Gl().projection = matrix; }
// The new matrix goes on the right, so it acts on a vertex before the transforms already loaded.
void GL::MultMatrix(const Matrix4x4& matrix) { Gl().modelView = Gl().modelView * matrix; }
Matrix4x4 GL::modelview() { return Gl().modelView; }
Matrix4x4 GL::projection() { return Gl().projection; }

bool GL::SetPass(const Material& material, int32_t pass) {
    if (pass < 0) throw ArgumentOutOfRangeException("pass", "A material pass is 0 or more.");
    // Names are copied as text, so a record needs no live material to be read later.
    Gl().materialName = material.name();
    Gl().shaderName = material.shaderName();
    Gl().pass = pass;
    return true;
}

void GL::Begin(GLMode mode) {
    GLState& g = Gl();
    if (g.inBegin) throw InvalidOperationException("GL.Begin inside GL.Begin; call GL.End first.");
    g.inBegin = true;
    g.building = GLDraw{};
    g.building.mode = mode;
}

void GL::Color(const Engine::Color& color) { Gl().color = color; }

void GL::Vertex(Vector3 position) {
    GLState& g = Gl();
    if (!g.inBegin) throw InvalidOperationException("GL.Vertex must be called between GL.Begin and GL.End.");
    // The colour is taken per vertex, so changing it between two calls gives the two vertices
    // different colours.
    g.building.vertices.push_back({position, g.color});
}

void GL::End() {
    GLState& g = Gl();
    if (!g.inBegin) throw InvalidOperationException("GL.End without GL.Begin.");
    g.inBegin = false;
    GLDraw draw = std::move(g.building);
    // Matrices and pass are read here and not in Begin, so a change made between the two applies
    // to the whole draw.
    draw.modelView = g.modelView;
    draw.projection = g.projection;
    draw.materialName = g.materialName;
    draw.shaderName = g.shaderName;
    draw.pass = g.pass;
    draw.camera = Handle<Camera>(Camera::current());
    draw.frame = Time::frameCount();
    if (!CountFits(draw.mode, draw.vertices.size()))
        Log::Error("GL draw with " + std::to_string(draw.vertices.size()) + " vertices does not fit its mode.");
    // Has to come before the move below, which takes the vertices out of draw.
    Detail::RenderRecords::Add(draw);
    CurrentGlDraws().push_back(std::move(draw));
}

const std::vector<GLDraw>& GL::draws() { return CurrentGlDraws(); }
void GL::IssuePluginEvent(RenderPluginEvent callback, int32_t eventId) {
    if (callback == nullptr) throw ArgumentNullException("callback");
    Detail::IssuePluginEvent(callback, eventId, {});
    // Counted after the null check and the issue, so a rejected callback leaves the count alone.
    ++Gl().pluginEvents;
}

int64_t GL::pluginEventCount() { return Gl().pluginEvents; }

// Replacing the whole state also closes an open Begin, turns the colour back to white and zeroes
// the plugin event count.
void GL::Reset() { Gl() = GLState{}; }

} // namespace Engine
