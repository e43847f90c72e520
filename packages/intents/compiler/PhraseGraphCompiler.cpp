/*
 * Turns a set of phrase collections into a graph and a speech grammar, and wraps that in a
 * command-line step. Run reads the paths, lets Compile build both results in memory, and then
 * writes them. Compile passes each collection to a classifier that fills the graph and to a
 * collector that feeds the grammar, so both follow the order of the collections.
 */
#include "packages/intents/compiler/PhraseGraphCompiler.h"

#include <exception>
#include <iostream>
#include <string_view>

#include "engine/files/File.h"
#include "engine/text/Hash128.h"
#include "packages/intents/words/BaseFormattedUtteranceCollection.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/graph/JsgfBuilder.h"

namespace Verrin::Intents {

namespace {

// Hands every template of a collection to the speech grammar.
class GrammarCollector final {
public:
    explicit GrammarCollector(JsgfBuilder& builder) : _builder(builder) {}
    void Collect(const BaseUtteranceCollection& collection) {
        for (const UtteranceTemplate& text : collection.GetBeforeUtterances()) _builder.AddBeforeUtterance(text);
        for (const UtteranceTemplate& text : collection.GetAfterUtterances()) _builder.AddAfterUtterance(text);
        // The base collection offers before- and after-utterances; main templates come from
        // formatted collections, so another kind adds none to the grammar here.
        if (const auto* formatted = dynamic_cast<const FormattedUtteranceCollectionBase*>(&collection))
            for (const UtteranceTemplate& text : formatted->GetUtterances()) _builder.AddTemplate(text);
    }

private:
    JsgfBuilder& _builder;
};

} // namespace

PhraseGraphCompiler::Output PhraseGraphCompiler::Compile(const PhraseCollections& collections) {
    Output output;
    output.graph = std::make_shared<CompiledUtterances>();
    // The classifier shares ownership of this graph, so what the collections add to it ends up in
    // the output.
    IntentClassifier classifier(output.graph);
    JsgfBuilder grammar;
    GrammarCollector collector(grammar);
    int32_t count = 0;
    for (const auto& collection : collections.Collections()) {
        count += collection->AddUtterances(classifier);
        // A fresh hash for each collection keeps _hashes[i] independent of the collections before
        // it.
        Engine::Hash128 hash;
        collection->AppendHash(hash);
        output.graph->_hashes.push_back(hash.ToString());
        collector.Collect(*collection);
    }
    output.graph->_utteranceCount = count;
    if (!collections.Name().empty()) output.graph->_assemblyNames.push_back(collections.Name());
    output.jsgf = grammar.Build();
    return output;
}

int PhraseGraphCompiler::Run(int argc, char** argv, const PhraseCollections& collections) {
    std::filesystem::path graphPath;
    std::filesystem::path jsgfPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A flag that comes last, without a value, fails this test and is reported as an unknown
        // argument. A repeated flag overwrites the earlier path.
        if (argument == "--graph" && i + 1 < argc) graphPath = argv[++i];
        else if (argument == "--jsgf" && i + 1 < argc) jsgfPath = argv[++i];
        else {
            std::cerr << "phrase graph: unknown argument \"" << argument << "\"; use --graph <path> --jsgf <path>\n";
            return 1;
        }
    }
    if (graphPath.empty()) {
        std::cerr << "phrase graph: --graph <path> is required\n";
        return 1;
    }
    try {
        // Compiling comes before any directory or file is touched, so a template that throws
        // leaves earlier output as it was.
        const Output output = Compile(collections);
        // A bare file name such as "graph.json" has no parent, so there is no directory to create.
        if (graphPath.has_parent_path()) std::filesystem::create_directories(graphPath.parent_path());
        output.graph->Save(graphPath);
        // The grammar is optional: without --jsgf the graph alone is written.
        if (!jsgfPath.empty()) {
            if (jsgfPath.has_parent_path()) std::filesystem::create_directories(jsgfPath.parent_path());
            Engine::File::WriteAllText(jsgfPath, output.jsgf);
        }
        std::cout << "phrase graph: " << output.graph->_utteranceCount << " utterances of "
                  << collections.Collections().size() << " collections, " << output.graph->Nodes().size() << " nodes\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "phrase graph: " << error.what() << "\n";
        return 1;
    }
}

} // namespace Verrin::Intents
