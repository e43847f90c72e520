/*
 * Stores a phrase graph as JSON and rebuilds it. ToJson walks the nodes from the root and after
 * nodes, numbers them, and replaces pointers with indices; Writer does the same for the words,
 * which may hold other words. FromJson goes the other way: it makes empty nodes first, then fills
 * in words, children and intent types, with Reader creating each word on first request. Save and
 * Load add the file access. Malformed JSON content surfaces as CompiledUtterancesFormatException,
 * to which Load adds the path.
 */
#include "packages/intents/graph/CompiledUtterances.h"

#include "engine/base/Exceptions.h"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/files/File.h"
#include "packages/intents/graph/CompiledUtterancesFormatException.h"
#include "packages/intents/words/WordTable.h"
#include "packages/intents/words/WordTypes.h"

namespace Verrin::Intents {

// Orders nodes by their words: a null node comes before any node, and a node without a word before
// one that has a word. Sharing one word object, or both having none, counts as equal without
// asking the word.
int32_t IntentClassifierNode::CompareTo(const IntentClassifierNode* other) const {
    if (other == nullptr) return 1;
    if (Word == other->Word) return 0;
    if (!Word) return -1;
    return Word->CompareTo(other->Word.get());
}

namespace {

// Builds the word table while the nodes are written. Words are told apart by address: one object
// used by several nodes is stored once, and two equal but separate objects get two entries.
class Writer final : public WordTableWriter {
public:
    nlohmann::json words = nlohmann::json::array();

    int32_t Add(const WordPtr& word) override {
        // Reader::Get turns -1 back into a null word, so the two must agree on this value.
        if (!word) return -1;
        if (const auto found = _indices.find(word.get()); found != _indices.end()) return found->second;
        // The index is taken before the fields are written, so a word's inner words come after it.
        const int32_t index = static_cast<int32_t>(words.size());
        // Recorded before WriteFields runs, so a word that leads back to itself gets its index
        // instead of recursing without end.
        _indices.emplace(word.get(), index);
        // The placeholder holds the slot while inner words are appended. A word with one new inner
        // word takes 0 and the inner word 1.
        words.push_back(nullptr);
        nlohmann::json entry = nlohmann::json::object();
        entry["type"] = std::string(word->FullTypeName());
        word->WriteFields(entry, *this);
        // The slot is looked up again by index, because nested calls may have grown the array and
        // moved its elements.
        words[static_cast<std::size_t>(index)] = std::move(entry);
        return index;
    }

private:
    std::unordered_map<const UtteranceWord*, int32_t> _indices;
};

// Rebuilds words from the table on demand, so inner words may stand anywhere in it. Each index
// yields one shared object, which restores the sharing that Writer stored. It keeps a reference to
// the JSON array, which must outlive it.
class Reader final : public WordTableReader {
public:
    explicit Reader(const nlohmann::json& words) : _words(words), _read(words.size()), _reading(words.size(), false) {}

    WordPtr Get(int32_t index) override {
        if (index == -1) return nullptr;
        if (index < 0 || static_cast<std::size_t>(index) >= _words.size())
            throw CompiledUtterancesFormatException("word index " + std::to_string(index) + " is outside the " +
                                                    std::to_string(_words.size()) + " words.");
        const auto i = static_cast<std::size_t>(index);
        if (_read[i]) return _read[i];
        // Still marked as being read means that this word's own fields led back here; without the
        // check the recursion would not end.
        if (_reading[i]) throw CompiledUtterancesFormatException("word " + std::to_string(index) + " holds itself.");
        _reading[i] = true;
        const nlohmann::json& entry = _words[i];
        if (!entry.is_object() || !entry.contains("type") || !entry.at("type").is_string())
            throw CompiledUtterancesFormatException("word " + std::to_string(index) + " has no type.");
        const std::string type = entry.at("type").get<std::string>();
        WordPtr word = WordTypes::Create(type);
        if (!word) throw CompiledUtterancesFormatException("word " + std::to_string(index) + ": the word kind \"" + type + "\" is not registered.");
        try {
            // May call Get again for inner words, which is why the mark is set before this call.
            word->ReadFields(entry, *this);
        } catch (const CompiledUtterancesFormatException&) {
            // An error from an inner word already names that word, so it passes through without a
            // second prefix.
            throw;
        } catch (const nlohmann::json::exception& error) {
            throw CompiledUtterancesFormatException("word " + std::to_string(index) + " (" + type + "): " + error.what());
        }
        _reading[i] = false;
        // Stored after the fields are filled, so a later Get does not receive a half-read word.
        _read[i] = word;
        return word;
    }

private:
    const nlohmann::json& _words;
    std::vector<WordPtr> _read;
    std::vector<bool> _reading;
};

bool IsRootWord(const WordPtr& word) { return dynamic_cast<const IntentClassifierRootWord*>(word.get()) != nullptr; }

} // namespace

CompiledUtterances::CompiledUtterances() {
    _rootNode = NewNode(std::make_shared<IntentClassifierRootWord>());
    _afterNode = NewNode(std::make_shared<IntentClassifierRootWord>());
}

// Each node is allocated on its own, so the raw pointers in Children, _rootNode and _afterNode
// stay valid when _nodes grows. The graph owns the nodes; those pointers do not.
IntentClassifierNode* CompiledUtterances::NewNode(WordPtr word) {
    return _nodes.emplace_back(std::make_unique<IntentClassifierNode>(std::move(word))).get();
}

nlohmann::json CompiledUtterances::ToJson() const {
    // Nodes are numbered in the order a depth-first walk from the root, then the after node, meets them.
    std::unordered_map<const IntentClassifierNode*, int32_t> indices;
    std::vector<const IntentClassifierNode*> order;
    std::vector<const IntentClassifierNode*> stack;
    auto visit = [&](const IntentClassifierNode* start) {
        stack.push_back(start);
        while (!stack.empty()) {
            const IntentClassifierNode* node = stack.back();
            stack.pop_back();
            // A node with several parents can be on the stack more than once; the first pop
            // numbers it and later ones are dropped. This also ends loops in the graph.
            if (!indices.emplace(node, static_cast<int32_t>(order.size())).second) continue;
            order.push_back(node);
            // Pushed in reverse so that the first child is popped first. If the root has children
            // A and B that both lead to C, the numbers are root 0, A 1, C 2, B 3.
            for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
                if (!indices.contains(*it)) stack.push_back(*it);
        }
    };
    visit(_rootNode);
    // Adds nothing if the root's walk already reached the after node. A node reachable from
    // neither start is not written.
    visit(_afterNode);

    Writer words;
    nlohmann::json nodes = nlohmann::json::array();
    for (const IntentClassifierNode* node : order) {
        nlohmann::json entry = nlohmann::json::object();
        entry["Word"] = words.Add(node->Word);
        auto& children = entry["Children"] = nlohmann::json::array();
        // The lookup cannot fail, because the walk has numbered every child of a numbered node.
        for (const IntentClassifierNode* child : node->Children) children.push_back(indices.at(child));
        const std::string type = node->IntentType.SerializedTypeName();
        // The key is left out for a node without a type name, and FromJson then leaves the type at
        // its default.
        if (!type.empty()) entry["IntentType"] = type;
        nodes.push_back(std::move(entry));
    }
    nlohmann::json json = nlohmann::json::object();
    json["format"] = FormatName;
    json["version"] = FormatVersion;
    json["RootNode"] = indices.at(_rootNode);
    json["AfterNode"] = indices.at(_afterNode);
    json["nodes"] = std::move(nodes);
    json["words"] = std::move(words.words);
    json["_hashes"] = _hashes;
    json["_utteranceCount"] = _utteranceCount;
    json["_assemblyNames"] = _assemblyNames;
    return json;
}

std::shared_ptr<CompiledUtterances> CompiledUtterances::FromJson(const nlohmann::json& json) {
    // Must come before the words are read, since Reader creates them by their registered type
    // names.
    RegisterIntentsTypes();
    using Error = CompiledUtterancesFormatException;
    try {
        if (!json.is_object()) throw Error("the stored graph is not a JSON object.");
        if (json.value("format", std::string()) != FormatName)
            throw Error("the \"format\" is not \"" + std::string(FormatName) + "\".");
        const int32_t version = json.at("version").get<int32_t>();
        if (version != FormatVersion) throw Error("version " + std::to_string(version) + " is not supported (only " + std::to_string(FormatVersion) + ").");
        const nlohmann::json& nodes = json.at("nodes");
        const nlohmann::json& wordTable = json.at("words");
        if (!nodes.is_array() || !wordTable.is_array()) throw Error("\"nodes\" and \"words\" are arrays.");

        auto asset = std::make_shared<CompiledUtterances>();
        // Drops the two nodes made by the constructor, because the stored graph brings its own.
        // _rootNode and _afterNode dangle from here until they are set below and must not be used
        // before that.
        asset->_nodes.clear();
        Reader words(wordTable);
        const std::size_t count = nodes.size();
        // All nodes exist before any is filled, so a child index may point forward, or back in a
        // loop.
        for (std::size_t i = 0; i < count; ++i) asset->_nodes.push_back(std::make_unique<IntentClassifierNode>(nullptr));
        auto nodeAt = [&](const nlohmann::json& index, const std::string& where) {
            const int64_t i = index.get<int64_t>();
            // The sign is checked first, since a negative index cast to size_t would become a huge
            // number.
            if (i < 0 || static_cast<std::size_t>(i) >= count)
                throw Error(where + ": node index " + std::to_string(i) + " is outside the " + std::to_string(count) + " nodes.");
            return asset->_nodes[static_cast<std::size_t>(i)].get();
        };
        for (std::size_t i = 0; i < count; ++i) {
            const std::string where = "node " + std::to_string(i);
            const nlohmann::json& entry = nodes[i];
            if (!entry.is_object()) throw Error(where + " is not an object.");
            IntentClassifierNode* node = asset->_nodes[i].get();
            // Get accepts -1 as a null word, which is fine for a word's field but not for a node,
            // hence the check that follows.
            node->Word = words.Get(entry.at("Word").get<int32_t>());
            if (!node->Word) throw Error(where + " has no word.");
            // Template-only kinds (formattable, optional, ...) are expanded when the graph is built and
            // cannot match in a node: a stored graph that holds one would throw while classifying.
            if (!IsRootWord(node->Word)) {
                // The call is a probe and its result is dropped: a NotImplementedException marks a
                // kind that cannot match. Root words are exempt from the probe.
                try {
                    (void)node->Word->GetMaxPossibleMatches(1);
                } catch (const Engine::NotImplementedException&) {
                    throw Error(where + " holds a " + std::string(node->Word->ShortTypeName()) +
                                ", which is expanded when a graph is built and never stands in a node.");
                }
            }
            for (const auto& child : entry.at("Children")) node->Children.push_back(nodeAt(child, where));
            if (const auto type = entry.find("IntentType"); type != entry.end()) {
                nlohmann::json reference = {{"_typeName", type->get<std::string>()}};
                from_json(reference, node->IntentType);
            }
        }
        asset->_rootNode = nodeAt(json.at("RootNode"), "RootNode");
        asset->_afterNode = nodeAt(json.at("AfterNode"), "AfterNode");
        // The constructor puts root words in both nodes, so a stored graph must have them there
        // too.
        if (!IsRootWord(asset->_rootNode->Word) || !IsRootWord(asset->_afterNode->Word))
            throw Error("the root and after nodes hold root words.");
        if (asset->_rootNode == asset->_afterNode) throw Error("the root and after nodes are one node.");
        // These three records may be absent and then fall back to empty or 0, but a value of the
        // wrong type is still an error.
        asset->_hashes = json.value("_hashes", std::vector<std::string>());
        asset->_utteranceCount = json.value("_utteranceCount", 0);
        asset->_assemblyNames = json.value("_assemblyNames", std::vector<std::string>());
        return asset;
    } catch (const Error&) {
        throw;
    } catch (const nlohmann::json::exception& error) {
        // Missing keys and wrong value types raise the JSON library's own exceptions; turning them
        // into Error here gives callers one type for bad content.
        throw Error(error.what());
    }
}

void CompiledUtterances::Save(const std::filesystem::path& path) const { Engine::File::WriteAllText(path, ToJson().dump(1)); }

std::shared_ptr<CompiledUtterances> CompiledUtterances::Load(const std::filesystem::path& path) {
    // Read outside both try blocks, so a failure to read the file keeps its own exception type.
    const std::string text = Engine::File::ReadAllText(path);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw CompiledUtterancesFormatException(path.string() + ": " + error.what());
    }
    try {
        return FromJson(json);
    } catch (const CompiledUtterancesFormatException& error) {
        // The exception is rebuilt from its detail text so that the message also names the file.
        throw CompiledUtterancesFormatException(path.string() + ": " + error.Detail());
    }
}

} // namespace Verrin::Intents
