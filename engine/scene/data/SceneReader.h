#pragma once
// Scene files: a scene's objects, components and fields as JSON (the format is in this folder's
// README). Reading makes a checked plan first: the JSON parses, every type and field is known, every
// value decodes and every reference resolves. Only a complete plan is built; otherwise the whole file is
// refused with every fault found, each naming the file, the object path, the component and the field.
//
// Building makes every object and component, then sets the fields (so references reach objects made
// later in the file), then runs the after-load callbacks; nothing wakes, since the scene is not loaded
// yet. When a constructor, setter or callback throws, everything made so far is destroyed and the build
// fails with that error.
//
// A scene registered from a file (RegisterSceneFile) is read when its load is asked for, before anything
// is unloaded, and built beside the loaded scenes before they are unloaded: a refused file or a failed
// build leaves the current scene loaded and active, LoadScene returns false (a failed build found at the
// end of a frame is logged) and every error is logged.
//
// Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Scene.h"

namespace Engine {

struct SceneReadOptions {
    // Data assets by id; null: every data asset reference is an error.
    std::function<Object*(std::string_view id)> findAsset;
};

struct SceneFileError {
    std::string file;
    std::string object;    // the object path ("Tower/Door"), empty for the file as a whole
    std::string component; // the component's stored type name, empty when the fault is the object's
    std::string field;     // the field, with list elements ("slots[2]"), empty when not a field's
    std::string message;

    // "<file>: object 'Tower/Door', component 'Engine.BoxCollider', field 'size': expected ..."
    std::string ToString() const;
};

namespace Detail {
struct PlanData;
}

// A read scene file: its name, and either a complete plan or the errors that refused it.
class ScenePlan {
public:
    ~ScenePlan();
    ScenePlan(const ScenePlan&) = delete;
    ScenePlan& operator=(const ScenePlan&) = delete;

    bool ok() const noexcept { return _errors.empty(); }
    const std::vector<SceneFileError>& errors() const noexcept { return _errors; }
    const std::string& origin() const noexcept { return _origin; }
    // The scene's name as the file gives it (empty when the file did not say).
    const std::string& name() const noexcept { return _name; }

    // Makes the roots in `scene`. False (with the error appended to `errors`, nothing left behind) when
    // the plan is refused or making it threw. The plan can be built again.
    bool Build(Scene& scene, std::vector<SceneFileError>& errors) const;

private:
    friend class SceneReader;
    ScenePlan();
    std::string _origin;
    std::string _name;
    std::vector<SceneFileError> _errors;
    std::unique_ptr<Detail::PlanData> _data;
};

class SceneReader {
public:
    // `origin` names the text in errors (a file name).
    static std::shared_ptr<const ScenePlan> ReadScene(std::string_view text, std::string origin,
                                                      const SceneReadOptions& options = {});
    // A missing or unreadable file is refused like a broken one.
    static std::shared_ptr<const ScenePlan> ReadSceneFile(const std::filesystem::path& file,
                                                          const SceneReadOptions& options = {});

    // Registers (or replaces) the scene `sceneName` with SceneManager, read from the file at every load.
    // A file that names another scene is refused. ArgumentException for an empty name.
    static void RegisterSceneFile(const std::string& sceneName, std::filesystem::path file, SceneReadOptions options = {});
    // The same from text held in memory (tests, generated content).
    static void RegisterSceneText(const std::string& sceneName, std::string text, std::string origin,
                                  SceneReadOptions options = {});

    // Logs every error of a refused read, one entry each.
    static void LogErrors(const std::vector<SceneFileError>& errors);
};

} // namespace Engine
