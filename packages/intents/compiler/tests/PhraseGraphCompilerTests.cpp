/*
 * Checks the phrase compiler from three sides: the graph and grammar files made by the build step,
 * the results of Compile in memory, and the command-line entry Run. The built files are found
 * through the WW_TEST_PHRASE_ macros and must come from the same collections and name that TestSet
 * puts together, since the first test compares them whole.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/files/File.h"
#include "engine/testing/TempFolder.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/compiler/PhraseGraphCompiler.h"
#include "packages/intents/testing/TestPhrases.h"

namespace PhraseGraphCompilerTests {

using namespace Verrin::Intents;
using namespace Verrin::Intents::Testing;

namespace {

PhraseCollections TestSet() {
    PhraseCollections collections;
    collections.SetName("Verrin.Intents.Testing");
    collections.AddAll(TestCollections());
    return collections;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(PhraseGraphCompiler, TheBuildStepsGraphIsTheCompiledTestSet) {
    RegisterTestIntents();
    const auto built = CompiledUtterances::Load(WW_TEST_PHRASE_GRAPH);
    const auto compiled = PhraseGraphCompiler::Compile(TestSet());
    // ToJson numbers nodes by its walk and not by storage order, so a loaded graph and a freshly
    // compiled one can be compared as JSON.
    EXPECT_EQ(built->ToJson(), compiled.graph->ToJson());
    // One hash for each collection. This count and the 16 utterances below must follow any change
    // to TestCollections.
    EXPECT_EQ(built->_hashes.size(), 7u);
    EXPECT_EQ(built->_assemblyNames, std::vector<std::string>{"Verrin.Intents.Testing"});
    EXPECT_EQ(built->_utteranceCount, 16);

    const IntentClassifier classifier(built);
    std::shared_ptr<Intent> intent;
    // The sentence passes through all three parts of the graph: a before-utterance, a command and
    // an after-utterance.
    ASSERT_TRUE(classifier.TryGetIntent("please make it bigger thank you", intent));
    // typeid of the dereferenced pointer gives the dynamic type, so a different class derived from
    // Intent would fail here.
    EXPECT_EQ(std::type_index(typeid(*intent)), std::type_index(typeid(MakeBiggerIntent)));
    EXPECT_EQ(Engine::File::ReadAllText(WW_TEST_PHRASE_JSGF), compiled.jsgf);
}

TEST(PhraseGraphCompiler, AChangedTemplateChangesItsCollectionsHash) {
    RegisterTestIntents();
    auto compile = [](const char* repeated) {
        PhraseCollections collections;
        collections.Add(std::make_unique<ListCollection<VeryBigIntent>>(
            std::vector<UtteranceTemplate>{{"{0} big", C::repeat(repeated)}}));
        return PhraseGraphCompiler::Compile(collections).graph->_hashes;
    };
    // Equal templates in separately made collections must hash alike; otherwise the inequality
    // below would prove nothing.
    EXPECT_EQ(compile("very"), compile("very"));
    EXPECT_NE(compile("very"), compile("so"));
}

TEST(PhraseGraphCompiler, TheGrammarListsEverySentenceForm) {
    const std::string jsgf = PhraseGraphCompiler::Compile(TestSet()).jsgf;
    EXPECT_TRUE(jsgf.starts_with("#JSGF V1.0 UTF-8;\n\ngrammar utterances;\n")) << jsgf;
    // The line break after "stop" makes this the whole first alternative, which ties the check to
    // the order of the test collections.
    EXPECT_TRUE(Contains(jsgf, "public <utterance> = <before>* (stop\n")) << jsgf;
    EXPECT_TRUE(Contains(jsgf, "| now stop\n")) << jsgf;
    EXPECT_TRUE(Contains(jsgf, "| make [it] (bigger | larger)\n")) << jsgf;
    EXPECT_TRUE(Contains(jsgf, "| give me <number> apples\n")) << jsgf;
    EXPECT_TRUE(Contains(jsgf, "| (very)+ big\n")) << jsgf;
    EXPECT_TRUE(Contains(jsgf, "| say <any> loudly\n")) << jsgf;
    EXPECT_TRUE(Contains(jsgf, ") [<after>];\n")) << jsgf;
    EXPECT_TRUE(Contains(jsgf, "<before> = please\n    | hey skull;\n")) << jsgf;
    EXPECT_TRUE(Contains(jsgf, "<after> = please\n    | thank (you | you very much);\n")) << jsgf;
    // Words that come at run time are rules the recogniser fills in.
    EXPECT_TRUE(Contains(jsgf, "<any> = <VOID>;\n")) << jsgf;
    EXPECT_TRUE(Contains(jsgf, "<number> = zero | ")) << jsgf;
    // The same form twice is listed once.
    EXPECT_EQ(jsgf.find("| give me <number> apples"), jsgf.rfind("| give me <number> apples"));
}

TEST(PhraseGraphCompiler, RunWritesBothFilesAndRefusesBadArguments) {
    const EngineTesting::TempFolder folder("ww-phrase-graph");
    // The test does not create "out", so Run has to make the directory itself.
    const std::string graph = (folder / "out" / "graph.json").string();
    const std::string jsgf = (folder / "out" / "grammar.jsgf").string();
    char program[] = "compiler";
    char graphFlag[] = "--graph";
    char jsgfFlag[] = "--jsgf";
    // Run takes char**, so the paths are copied into strings that are not const and that live
    // until the last call.
    std::string graphArg = graph;
    std::string jsgfArg = jsgf;
    char* argv[] = {program, graphFlag, graphArg.data(), jsgfFlag, jsgfArg.data()};
    EXPECT_EQ(PhraseGraphCompiler::Run(5, argv, TestSet()), 0);
    EXPECT_TRUE(Engine::File::Exists(graph));
    EXPECT_TRUE(Engine::File::Exists(jsgf));

    char bad[] = "--graf";
    char* badArgv[] = {program, bad, graphArg.data()};
    // The misspelt flag is refused at the first argument, before its path is looked at.
    EXPECT_EQ(PhraseGraphCompiler::Run(3, badArgv, TestSet()), 1);
    char* noGraph[] = {program};
    // With the program name alone the argument loop does nothing, and the missing graph path gives
    // the 1.
    EXPECT_EQ(PhraseGraphCompiler::Run(1, noGraph, TestSet()), 1);
}

} // namespace PhraseGraphCompilerTests
