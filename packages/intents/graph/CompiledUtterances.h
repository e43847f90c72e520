#pragma once
// The compiled phrase graph as data: the root node (start of every template and before-utterance),
// the after node (start of every after-utterance) and every node between them, plus what the build
// step records (hashes of the compiled collections, the utterance count, the names of the collection
// sets). Built by the build step, read-only in the game.
//
// Stored form (JSON, "format": "Verrin/SO/CompiledUtterances", version 1): a table of words and a
// table of nodes, each node naming its word and children by table index, so a node reached along
// several paths stays one node and cycles (through the root and through repeat markers) survive:
//
//   {"format": "Verrin/SO/CompiledUtterances", "version": 1, "RootNode": 0, "AfterNode": 1,
//    "nodes": [{"Word": 0, "Children": [2]}, {"Word": 1, "Children": []},
//              {"Word": 2, "Children": [1], "IntentType": "Game.StopIntent, Game"}],
//    "words": [{"type": "Verrin.Intents.IntentClassifier+RootWord"}, {...}, {"type": "Verrin.Intents.TextWord", "_text": "stop"}],
//    "_hashes": [], "_utteranceCount": 1, "_assemblyNames": []}
//
// Only nodes reachable from the root and after nodes are stored. An intent type whose name no longer
// resolves reads as no intent type. Anything else that cannot be read (bad JSON, an index outside a
// table, an unregistered word kind or component type, a word that holds itself) raises
// CompiledUtterancesFormatException naming what and where.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "packages/intents/graph/IntentClassifierNode.h"

namespace Verrin::Intents {

class CompiledUtterances {
public:
    static constexpr const char* FormatName = "Verrin/SO/CompiledUtterances";
    static constexpr int32_t FormatVersion = 1;

    // A root node and an after node, each with its own root word and no children.
    CompiledUtterances();
    CompiledUtterances(const CompiledUtterances&) = delete;
    CompiledUtterances& operator=(const CompiledUtterances&) = delete;

    IntentClassifierNode* RootNode() const noexcept { return _rootNode; }
    IntentClassifierNode* AfterNode() const noexcept { return _afterNode; }
    // A new node owned by this graph.
    IntentClassifierNode* NewNode(WordPtr word);
    // Every node made in this graph, the root and after nodes first.
    const std::vector<std::unique_ptr<IntentClassifierNode>>& Nodes() const noexcept { return _nodes; }

    std::vector<std::string> _hashes;
    int32_t _utteranceCount = 0;
    std::vector<std::string> _assemblyNames;

    nlohmann::json ToJson() const;
    static std::shared_ptr<CompiledUtterances> FromJson(const nlohmann::json& json);
    // Writes atomically (a temporary file renamed over the target). IOException when it cannot.
    void Save(const std::filesystem::path& path) const;
    // FileNotFoundException for a missing file; CompiledUtterancesFormatException for bad contents.
    static std::shared_ptr<CompiledUtterances> Load(const std::filesystem::path& path);

private:
    std::vector<std::unique_ptr<IntentClassifierNode>> _nodes;
    // Two of the nodes above, owned by _nodes and living as long as the graph.
    IntentClassifierNode* _rootNode = nullptr;
    IntentClassifierNode* _afterNode = nullptr;
};

} // namespace Verrin::Intents
