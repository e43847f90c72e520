#pragma once
// The checked plan of one scene or template file, shared by the scene reader and the template library.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/SceneReader.h"

namespace Engine::Detail {

struct PlannedField {
    std::string name;
    FieldApply apply;
};

struct PlanComponent {
    const FieldTable* table = nullptr;
    std::string typeName; // as the file writes it, for errors
    std::string id;
    std::optional<bool> enabled;
    std::vector<PlannedField> fields;
};

struct PlanData;

// Components and children added inside a template instance, at a child path from its root.
struct PlanAddition {
    std::vector<int> childPath;
    std::string path;
    std::vector<PlanComponent> components;
    std::vector<int> children; // nodes of the plan
};

struct PlanOverride {
    std::vector<int> childPath;
    std::string path;
    const FieldTable* table = nullptr;
    std::string typeName;
    std::vector<PlannedField> fields;
};

struct PlanNode {
    std::string name;
    std::string id;
    std::string path; // for errors
    bool active = true;
    bool activeGiven = false; // instances keep their template root's flag unless the file gives one
    std::optional<int> layer;
    std::optional<std::string> tag;
    std::optional<bool> isStatic;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
    std::vector<PlanComponent> components;
    std::vector<int> children;

    // An instance of a template: built from the template's plan when it came from a file, else cloned.
    bool isInstance = false;
    std::string templateId;
    std::shared_ptr<const PlanData> templatePlan;
    Handle<ObjectTemplate> templateObject;
    std::vector<PlanOverride> overrides;
    std::vector<PlanAddition> additions;
};

struct PlanData {
    std::string origin;
    std::string name; // the scene's name or the template's id
    std::vector<PlanNode> nodes;
    std::vector<int> roots;
};

// The file's text, or false with an error naming it.
bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::vector<SceneFileError>& errors);

enum class FileKind { Scene, Template };

// Parses and checks one file. Errors are appended; the plan is complete only when none were.
std::shared_ptr<PlanData> PlanFile(std::string_view text, const std::string& origin, FileKind kind,
                                   const SceneReadOptions& options, std::vector<SceneFileError>& errors);

// Builds the roots of a scene plan into `scene`, or the one root of a template plan into `into`'s tree.
// False (everything made destroyed, the error appended) when making it threw.
bool BuildScenePlan(const PlanData& plan, Scene& scene, std::vector<SceneFileError>& errors);
bool BuildTemplatePlan(const PlanData& plan, ObjectTemplate& into, std::vector<SceneFileError>& errors);
// Builds the one root of a template plan into `root`, an instance's root that is in no scene yet.
// False (the error appended; the caller frees the tree) when making it threw.
bool BuildInstancePlan(const PlanData& plan, SceneObject& root, std::vector<SceneFileError>& errors);

// The template library's entry for an id: its template and, for one read from a file, its plan.
struct TemplateEntryView {
    ObjectTemplate* objectTemplate = nullptr;
    std::shared_ptr<const PlanData> plan;
};
std::optional<TemplateEntryView> FindTemplateEntry(std::string_view id);

// The template ids a template or scene file instantiates (for ordering a batch); empty for bad JSON.
std::vector<std::string> InstantiatedTemplates(const nlohmann::json& file);

} // namespace Engine::Detail
