#pragma once
// The engine's object templates by id: templates read from template files, and templates made in code
// that scene files may instantiate. A template file holds one object tree and its id (the format is in
// this folder's README); it may instantiate other templates, of the library or of the same batch of
// files, with overrides.
//
// A batch is read whole before any of it is built: each file is checked like a scene file, and a file
// that is broken, whose id is taken, that takes part in a loop of templates or that instantiates a
// refused template is refused whole (every error logged and returned); the others load. A file whose
// field names a template of the batch is built after that one (tried again once it is built; a file
// whose fields only name each other's templates is refused). A loaded
// template is an Engine::ObjectTemplate named after its root, kept (with its plan, so that scene files
// and Engine::Instantiate build its instances object by object, through the template's instantiator)
// until Remove, Clear, or the end of the engine's state (Application::Reset). An Instantiate whose build
// throws logs the error (file, object, component, field) and returns null, leaving nothing behind.
//
// Main thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/data/SceneReader.h"

namespace Engine {

struct TemplateLoadResult {
    std::vector<std::string> loaded; // ids, in the order they were built
    std::vector<SceneFileError> errors;
    bool ok() const noexcept { return errors.empty(); }
};

struct TemplateSource {
    std::string origin; // names the text in errors (a file name)
    std::string text;
};

class TemplateLibrary {
public:
    static TemplateLoadResult LoadFiles(const std::vector<std::filesystem::path>& files, const SceneReadOptions& options = {});
    static TemplateLoadResult LoadTexts(const std::vector<TemplateSource>& sources, const SceneReadOptions& options = {});
    static TemplateLoadResult LoadText(std::string_view text, std::string origin, const SceneReadOptions& options = {});

    // A template made in code, under an id; scene files instantiate it by copy. ArgumentException for an
    // empty id, InvalidOperationException when the id is taken by a live template.
    static void Add(std::string id, ObjectTemplate& objectTemplate);
    // Forgets the id; a template read from a file is destroyed too. False when the id is unknown.
    static bool Remove(std::string_view id);
    // Null when the id is unknown or its template was destroyed.
    static ObjectTemplate* Find(std::string_view id) noexcept;
    static std::vector<std::string> Ids();
    // Forgets every id and destroys the templates read from files.
    static void Clear();
};

} // namespace Engine
