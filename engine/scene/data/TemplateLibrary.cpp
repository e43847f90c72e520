/*
 * Loads template texts in batches and keeps the results by id in one list held by the engine
 * state. LoadFiles and LoadText both end in LoadTexts, which notes what every source depends on,
 * orders the batch depth-first, then plans, builds and registers one file at a time so that later
 * files can use earlier ones. Entries hold handles, so an id whose template died elsewhere counts
 * as free: FindLive hides it and Forget clears it away. An entry's plan also marks ownership,
 * since Remove and Clear destroy just the templates that have one.
 */
#include "engine/scene/data/TemplateLibrary.h"

#include <algorithm>
#include <map>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/scene/data/detail/Plan.h"

namespace Engine {

namespace {

struct LibraryEntry {
    std::string id;
    Handle<ObjectTemplate> objectTemplate;
    std::shared_ptr<const Detail::PlanData> plan; // null for a template made in code
};

// Handles only: the templates themselves belong to the engine's template store.
struct TemplateLibraryState {
    std::vector<LibraryEntry> entries;
};

TemplateLibraryState& Library() { return EngineState::Get<TemplateLibraryState>(TeardownRank::Templates); }

// The search ends at the first entry with the id, even a dead one, so the list must hold at most
// one entry per id; both places that add an entry call Forget first. The pointer goes into the
// vector and dangles after the next push_back or erase.
LibraryEntry* FindLive(std::string_view id) {
    for (LibraryEntry& e : Library().entries)
        if (e.id == id) return e.objectTemplate.Get() != nullptr ? &e : nullptr;
    return nullptr;
}

// Drops the entry whether its template is alive or dead, and leaves the template itself alone;
// destroying it is up to the caller.
void Forget(std::string_view id) {
    auto& entries = Library().entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const LibraryEntry& e) { return e.id == id; }),
                  entries.end());
}

struct BatchFile {
    std::string origin;
    // Points into the caller's sources, so it is good just for the duration of LoadTexts.
    const std::string* text = nullptr;
    // Stays empty when the text is not a JSON object or has no string id; such a file is not in
    // the id map, so nothing in the batch can wait for it.
    std::string id;
    std::vector<std::string> instantiates;
    // The texts of the file's field values: which of them name templates is known only once planned.
    std::vector<std::string> fieldTexts;
    // Visiting means the file is on the current depth-first path; meeting it again in that state
    // is how a loop shows.
    enum class State { Unvisited, Visiting, Ordered } state = State::Unvisited;
    // While both flags are false the file is still waiting, which is what a deferral looks for.
    bool refused = false;
    bool built = false;
};

void CollectTexts(const nlohmann::json& value, std::vector<std::string>& texts) {
    // Iterating a JSON object yields its values without the keys, so {"a": "x", "b": ["y"]} adds x
    // and y.
    if (value.is_string()) texts.push_back(value.get<std::string>());
    else if (value.is_structured())
        for (const nlohmann::json& item : value) CollectTexts(item, texts);
}

// Every text under a "fields" entry anywhere in the file.
void CollectFieldTexts(const nlohmann::json& value, std::vector<std::string>& texts) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Everything below this key is gathered without knowing which fields are template
            // references. A plain label that equals a template id does no harm: it matters just
            // when the plan fails, and then costs another try.
            if (it.key() == "fields") CollectTexts(it.value(), texts);
            else CollectFieldTexts(it.value(), texts);
        }
    } else if (value.is_array()) {
        for (const nlohmann::json& item : value) CollectFieldTexts(item, texts);
    }
}

// Depth-first order by what each file instantiates; a file met again while it is being visited closes a loop.
void Order(std::vector<BatchFile>& files, const std::map<std::string, std::size_t, std::less<>>& byId, std::size_t at,
           std::vector<std::size_t>& stack, std::vector<std::size_t>& order, std::vector<SceneFileError>& errors) {
    // This reference is held across the recursion, so the vector of files must not grow while
    // ordering runs.
    BatchFile& file = files[at];
    if (file.state == BatchFile::State::Ordered) return;
    if (file.state == BatchFile::State::Visiting) {
        // The loop is the part of the stack from the file's first visit on. With a, b, c on the
        // stack and c instantiating b, the text is "b -> c -> b"; a is outside the loop and is
        // refused later, when it is attempted.
        auto from = std::find(stack.begin(), stack.end(), at);
        std::string loop;
        for (auto it = from; it != stack.end(); ++it) loop += files[*it].id + " -> ";
        loop += file.id;
        for (auto it = from; it != stack.end(); ++it) {
            // A file that sits in two loops is reported for the first one found.
            if (files[*it].refused) continue;
            files[*it].refused = true;
            errors.push_back({files[*it].origin, {}, {}, {}, "the templates instantiate each other: " + loop});
        }
        return;
    }
    file.state = BatchFile::State::Visiting;
    stack.push_back(at);
    for (const std::string& dep : file.instantiates) {
        auto it = byId.find(dep);
        // An id from outside the batch is passed over here and left to the planner.
        if (it != byId.end()) Order(files, byId, it->second, stack, order, errors);
    }
    stack.pop_back();
    file.state = BatchFile::State::Ordered;
    // Added after its dependencies, so a file stands behind what it instantiates. Members of a
    // loop land here too and are skipped when the batch is built.
    order.push_back(at);
}

} // namespace

std::optional<Detail::TemplateEntryView> Detail::FindTemplateEntry(std::string_view id) {
    LibraryEntry* entry = FindLive(id);
    if (entry == nullptr) return std::nullopt;
    // The template is handed out as a bare pointer, good while the template lives; the plan is
    // shared and outlasts the entry.
    return TemplateEntryView{entry->objectTemplate.Get(), entry->plan};
}

TemplateLoadResult TemplateLibrary::LoadTexts(const std::vector<TemplateSource>& sources, const SceneReadOptions& options) {
    TemplateLoadResult result;
    std::vector<BatchFile> files(sources.size());
    std::map<std::string, std::size_t, std::less<>> byId;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        BatchFile& file = files[i];
        file.origin = sources[i].origin;
        file.text = &sources[i].text;
        // With exceptions switched off, a syntax error gives a discarded value, so one bad text
        // does not end the batch.
        const nlohmann::json doc = nlohmann::json::parse(sources[i].text, nullptr, false);
        // The file stays in the batch unrefused, with no id and no dependencies, so it still
        // reaches PlanFile.
        if (doc.is_discarded() || !doc.is_object()) continue; // the planner reports it
        if (auto id = doc.find("template"); id != doc.end() && id->is_string()) file.id = id->get<std::string>();
        file.instantiates = Detail::InstantiatedTemplates(doc);
        CollectFieldTexts(doc, file.fieldTexts);
        if (file.id.empty()) continue;
        if (FindLive(file.id) != nullptr) {
            file.refused = true;
            result.errors.push_back({file.origin, {}, {}, {}, "the template id '" + file.id + "' is taken already"});
        } else if (auto taken = byId.find(file.id); taken != byId.end()) {
            // The first source with an id keeps it. If sources 0 and 2 are both 'wheel', source 2
            // is refused with an error naming source 0, which may still load.
            file.refused = true;
            result.errors.push_back({file.origin, {}, {}, {}, "the template id '" + file.id + "' is taken by " +
                                                                   files[taken->second].origin});
        } else {
            byId.emplace(file.id, i);
        }
    }
    std::vector<std::size_t> order;
    std::vector<std::size_t> stack;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!files[i].refused) Order(files, byId, i, stack, order, result.errors);

    enum class Outcome { Built, Refused, Deferred };
    // A file whose plan fails while a field of it names a batch template not built yet is tried again once
    // that one is: the order above knows only what a file instantiates.
    auto attempt = [&](std::size_t at, bool mayDefer) {
        BatchFile& file = files[at];
        bool blocked = false;
        for (const std::string& dep : file.instantiates) {
            auto it = byId.find(dep);
            if (it != byId.end() && files[it->second].refused && it->second != at) {
                result.errors.push_back({file.origin, {}, {}, {}, "it instantiates the template '" + dep + "', which is refused"});
                // The loop goes on after a hit, so every refused template the file instantiates
                // gets its own error. Dependencies come first in the order, so a refusal travels
                // up a chain within one round.
                blocked = true;
            }
        }
        if (blocked) return Outcome::Refused;
        // The error list is shared by the batch; this mark separates what the coming plan adds
        // from what was there.
        const std::size_t before = result.errors.size();
        std::shared_ptr<Detail::PlanData> plan =
            Detail::PlanFile(*file.text, file.origin, Detail::FileKind::Template, options, result.errors);
        // The error count is tested first because a plan is complete only without errors. Past
        // this block there is exactly one root, which the front() below relies on.
        if (result.errors.size() != before || plan->roots.size() != 1) {
            auto pendingId = [&](const std::string& text) {
                auto it = byId.find(text);
                // Waiting helps just for another file of the batch that is still undecided; a
                // built or refused one will not change the next attempt.
                return it != byId.end() && it->second != at && !files[it->second].built && !files[it->second].refused;
            };
            const bool waits = mayDefer && (std::any_of(file.fieldTexts.begin(), file.fieldTexts.end(), pendingId) ||
                                            std::any_of(file.instantiates.begin(), file.instantiates.end(), pendingId));
            if (!waits) return Outcome::Refused;
            // Takes back this try's errors, since the next try will report whatever is still
            // wrong.
            result.errors.resize(before);
            return Outcome::Deferred;
        }
        ObjectTemplate* made = ObjectTemplate::Create(plan->nodes[static_cast<std::size_t>(plan->roots.front())].name);
        Handle<ObjectTemplate> handle(made);
        if (!Detail::BuildTemplatePlan(*plan, *made, result.errors)) {
            // A failed build may have destroyed the template already. The handle is null then,
            // which avoids destroying it twice.
            if (ObjectTemplate* alive = handle.Get()) Object::DestroyImmediate(alive);
            return Outcome::Refused;
        }
        // Instances are built from the plan too, so references inside them land on the instance.
        made->SetInstantiator([built = std::shared_ptr<const Detail::PlanData>(plan)](SceneObject& root) {
            // The instantiator runs long after the batch's result is gone, so it collects and logs
            // errors of its own.
            std::vector<SceneFileError> errors;
            if (Detail::BuildInstancePlan(*built, root, errors)) return true;
            SceneReader::LogErrors(errors);
            return false;
        });
        // A dead entry with this id would be found first by FindLive and hide the new one.
        Forget(plan->name);
        // Braced values are evaluated left to right, so the name is copied before the plan is
        // moved away. The plan is null afterwards, which is why the next line takes the id from
        // the file.
        Library().entries.push_back({plan->name, handle, std::move(plan)});
        result.loaded.push_back(file.id);
        return Outcome::Built;
    };
    std::vector<std::size_t> pending;
    for (std::size_t at : order) pending.push_back(at);
    // If a's field names b and the order is a, b, round one defers a and builds b, and round two
    // builds a. If their fields name each other, round one defers both without progress, so round
    // two may not defer and refuses both with their errors.
    for (bool progress = true; !pending.empty();) {
        // A round without progress is the last: its failures are reported.
        const bool mayDefer = progress;
        progress = false;
        std::vector<std::size_t> deferred;
        for (std::size_t at : pending) {
            BatchFile& file = files[at];
            if (file.refused) continue;
            switch (attempt(at, mayDefer)) {
            case Outcome::Built: file.built = true; progress = true; break;
            // A refusal counts as progress too: files waiting for this one may now fail for good
            // and should get their turn.
            case Outcome::Refused: file.refused = true; progress = true; break;
            case Outcome::Deferred: deferred.push_back(at); break;
            }
        }
        pending = std::move(deferred);
    }
    SceneReader::LogErrors(result.errors);
    return result;
}

TemplateLoadResult TemplateLibrary::LoadFiles(const std::vector<std::filesystem::path>& paths, const SceneReadOptions& options) {
    std::vector<TemplateSource> sources;
    std::vector<SceneFileError> unreadable;
    for (const auto& path : paths) {
        std::string text;
        if (Detail::ReadTextFile(path, text, unreadable)) sources.push_back({path.string(), std::move(text)});
    }
    // Logged here because LoadTexts logs just the errors it found itself; they are put in front of
    // its result below without being logged again.
    SceneReader::LogErrors(unreadable);
    TemplateLoadResult result = LoadTexts(sources, options);
    result.errors.insert(result.errors.begin(), unreadable.begin(), unreadable.end());
    return result;
}

TemplateLoadResult TemplateLibrary::LoadText(std::string_view text, std::string origin, const SceneReadOptions& options) {
    return LoadTexts({TemplateSource{std::move(origin), std::string(text)}}, options);
}

void TemplateLibrary::Add(std::string id, ObjectTemplate& objectTemplate) {
    if (id.empty()) throw ArgumentException("A template needs an id.", "id");
    if (FindLive(id) != nullptr) throw InvalidOperationException("The template id '" + id + "' is taken already.");
    Forget(id);
    // The null plan marks the template as the caller's, so Remove and Clear let go of it without
    // destroying it.
    Library().entries.push_back({std::move(id), Handle<ObjectTemplate>(&objectTemplate), nullptr});
}

bool TemplateLibrary::Remove(std::string_view id) {
    LibraryEntry* entry = FindLive(id);
    if (entry == nullptr) {
        // The template is already gone, so the leftover entry is cleared but the id still counts
        // as unknown.
        Forget(id);
        return false;
    }
    // The handle and the flag are copied out first, because Forget erases the entry they are read
    // from.
    Handle<ObjectTemplate> handle = entry->objectTemplate;
    const bool fromFile = entry->plan != nullptr;
    Forget(id);
    if (fromFile)
        if (ObjectTemplate* t = handle.Get()) Object::DestroyImmediate(t);
    return true;
}

ObjectTemplate* TemplateLibrary::Find(std::string_view id) noexcept {
    LibraryEntry* entry = FindLive(id);
    return entry == nullptr ? nullptr : entry->objectTemplate.Get();
}

std::vector<std::string> TemplateLibrary::Ids() {
    std::vector<std::string> ids;
    for (const LibraryEntry& e : Library().entries)
        if (e.objectTemplate.Get() != nullptr) ids.push_back(e.id);
    return ids;
}

void TemplateLibrary::Clear() {
    // The list is emptied before anything is destroyed, so code run by a destruction finds no
    // half-cleared library.
    std::vector<LibraryEntry> entries = std::move(Library().entries);
    Library().entries.clear();
    for (const LibraryEntry& e : entries)
        if (e.plan != nullptr)
            if (ObjectTemplate* t = e.objectTemplate.Get()) Object::DestroyImmediate(t);
}

} // namespace Engine
