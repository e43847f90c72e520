#pragma once
// The build step's work: compiles every phrase collection into one phrase graph and writes it with
// the JSGF grammar of the same templates. The graph records one hash text per collection (its
// templates, markers and components), the number of utterances added, and the collections' name.
//
// Run by the build (ww_add_phrase_graph): the program made for a graph calls Run with its
// command line, "--graph <path> --jsgf <path>".
#include <filesystem>
#include <memory>
#include <string>

#include "packages/intents/graph/CompiledUtterances.h"
#include "packages/intents/compiler/PhraseCollections.h"

namespace Verrin::Intents {

class PhraseGraphCompiler {
public:
    struct Output {
        std::shared_ptr<CompiledUtterances> graph;
        std::string jsgf;
    };

    static Output Compile(const PhraseCollections& collections);
    // Compiles and writes both files (atomically). Returns 0, or 1 with the reason on stderr.
    static int Run(int argc, char** argv, const PhraseCollections& collections);
};

} // namespace Verrin::Intents
