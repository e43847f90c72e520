/*
 * Turns scene text or a scene file into a shared, read-only plan and ties such plans to scene
 * loading. The planner checks the text and gathers faults into the plan; parsed data is kept only
 * when there were none, so a plan carries data or errors, not both. Registration stores a closure
 * that reads the source when a load asks for it and yields a builder, or an empty one when the
 * plan is refused or names another scene. The builder holds the plan alive and reports failure by
 * logging and returning false.
 */
#include "engine/scene/data/SceneReader.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/detail/Plan.h"

namespace Engine {

namespace Detail {

// Replaces the old contents of `text` but appends to `errors`. An empty file succeeds with empty
// text, which leaves the verdict to the planner.
bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::vector<SceneFileError>& errors) {
    // Binary mode hands over the bytes as stored, with no line-ending translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file.string(), {}, {}, {}, "the file cannot be opened"});
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        errors.push_back({file.string(), {}, {}, {}, "the file cannot be read"});
        return false;
    }
    return true;
}

} // namespace Detail

std::string SceneFileError::ToString() const {
    std::string text = file + ": ";
    // Tracks whether a location part was written, which picks the separators. Object "Tower/Door"
    // and field "size" without a component give "f: object 'Tower/Door', field 'size': message";
    // with all three empty the result is "f: message".
    bool any = false;
    auto part = [&](const char* what, const std::string& value) {
        if (value.empty()) return;
        text += std::string(any ? ", " : "") + what + " '" + value + "'";
        any = true;
    };
    part("object", object);
    part("component", component);
    part("field", field);
    return text + (any ? ": " : "") + message;
}

// Both are defined here because destroying the unique_ptr needs the complete PlanData, which the
// header only declares.
ScenePlan::ScenePlan() = default;
ScenePlan::~ScenePlan() = default;

bool ScenePlan::Build(Scene& scene, std::vector<SceneFileError>& errors) const {
    // A refused plan hands out copies of its own errors, so the caller finds the reason in the
    // same list as build failures.
    if (!ok() || !_data) {
        errors.insert(errors.end(), _errors.begin(), _errors.end());
        return false;
    }
    return Detail::BuildScenePlan(*_data, scene, errors);
}

std::shared_ptr<const ScenePlan> SceneReader::ReadScene(std::string_view text, std::string origin,
                                                        const SceneReadOptions& options) {
    // The constructor is private and open to this class as a friend; std::make_shared could not
    // call it.
    std::shared_ptr<ScenePlan> plan(new ScenePlan());
    plan->_origin = std::move(origin);
    std::shared_ptr<Detail::PlanData> data = Detail::PlanFile(text, plan->_origin, Detail::FileKind::Scene, options, plan->_errors);
    // Read before the data is moved out below, and also for a refused plan. The result is
    // dereferenced unchecked, so PlanFile must return an object even when it reports errors.
    plan->_name = data->name;
    if (plan->_errors.empty()) plan->_data = std::make_unique<Detail::PlanData>(std::move(*data));
    return plan;
}

std::shared_ptr<const ScenePlan> SceneReader::ReadSceneFile(const std::filesystem::path& file, const SceneReadOptions& options) {
    std::string text;
    std::vector<SceneFileError> errors;
    // An unreadable file still gives a non-null plan, so callers test ok() and not the pointer.
    if (!Detail::ReadTextFile(file, text, errors)) {
        std::shared_ptr<ScenePlan> plan(new ScenePlan());
        plan->_origin = file.string();
        plan->_errors = std::move(errors);
        return plan;
    }
    return ReadScene(text, file.string(), options);
}

void SceneReader::LogErrors(const std::vector<SceneFileError>& errors) {
    for (const SceneFileError& error : errors) Log::Error(error.ToString());
}

namespace {

// Reads the scene when its load is asked for; the builder it hands back builds that plan.
SceneManager::CheckedSceneBuilder PrepareSceneFromPlan(const std::string& sceneName, std::shared_ptr<const ScenePlan> plan) {
    if (!plan->ok()) {
        SceneReader::LogErrors(plan->errors());
        Log::Error("Scene '" + sceneName + "' was not loaded: " + plan->origin() + " is refused (" +
                   std::to_string(plan->errors().size()) + " error" + (plan->errors().size() == 1 ? "" : "s") + ").");
        return {};
    }
    // A file that gives no name is accepted under whatever name it was registered with.
    if (!plan->name().empty() && plan->name() != sceneName) {
        Log::Error(plan->origin() + ": the file holds the scene '" + plan->name() + "', not '" + sceneName + "'.");
        Log::Error("Scene '" + sceneName + "' was not loaded: " + plan->origin() + " is refused (1 error).");
        return {};
    }
    // Capturing the shared pointer keeps the plan alive until the builder is dropped.
    return [sceneName, plan](Scene& scene) {
        std::vector<SceneFileError> errors;
        if (plan->Build(scene, errors)) return true;
        SceneReader::LogErrors(errors);
        Log::Error("Scene '" + sceneName + "' was not loaded: building " + plan->origin() + " failed.");
        return false;
    };
}

} // namespace

void SceneReader::RegisterSceneFile(const std::string& sceneName, std::filesystem::path file, SceneReadOptions options) {
    if (sceneName.empty()) throw ArgumentException("A scene needs a name.", "sceneName");
    // Only the name is checked at registration. The file is not touched yet, so a missing one
    // shows up when the scene is loaded.
    SceneManager::RegisterCheckedScene(sceneName, [sceneName, file = std::move(file), options = std::move(options)] {
        return PrepareSceneFromPlan(sceneName, ReadSceneFile(file, options));
    });
}

void SceneReader::RegisterSceneText(const std::string& sceneName, std::string text, std::string origin, SceneReadOptions options) {
    if (sceneName.empty()) throw ArgumentException("A scene needs a name.", "sceneName");
    SceneManager::RegisterCheckedScene(sceneName, [sceneName, text = std::move(text), origin = std::move(origin),
                                                   options = std::move(options)] {
        // The captures are const inside this lambda, so `origin` is copied on each call and both
        // strings stay intact for the next load.
        return PrepareSceneFromPlan(sceneName, ReadScene(text, origin, options));
    });
}

} // namespace Engine
