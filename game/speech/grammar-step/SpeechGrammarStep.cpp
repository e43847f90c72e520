// The speech model archive's grammar step: fits the game's grammar to the model's pronunciation
// dictionary (PruneSpeechGrammar) and writes it. Run as
//   ww_speech_grammar_step <grammar.jsgf> <dictionary> <output.jsgf>
// It prints the words the dictionary lacks, one a line, for the archive step's warning; exit code 1 with
// the reason on the error stream when the grammar cannot be fitted.
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <unordered_set>

#include "packages/speech/SpeechGrammarPruning.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: ww_speech_grammar_step <grammar.jsgf> <dictionary> <output.jsgf>\n";
        return 1;
    }
    try {
        std::ifstream grammarFile(argv[1], std::ios::binary);
        std::ifstream dictionaryFile(argv[2], std::ios::binary);
        if (!grammarFile || !dictionaryFile) {
            std::cerr << "cannot read " << (grammarFile ? argv[2] : argv[1]) << "\n";
            return 1;
        }
        const std::string grammar((std::istreambuf_iterator<char>(grammarFile)), std::istreambuf_iterator<char>());
        // A dictionary line: the word, "(2)" and so on for its further pronunciations, then the phones.
        std::unordered_set<std::string> words;
        for (std::string line; std::getline(dictionaryFile, line);) {
            std::string word = line.substr(0, line.find_first_of(" \t"));
            if (const auto paren = word.find('('); paren != std::string::npos && word.back() == ')') word.resize(paren);
            if (!word.empty()) words.insert(word);
        }
        const Verrin::Speech::PrunedSpeechGrammar pruned = Verrin::Speech::PruneSpeechGrammar(
            grammar, [&words](std::string_view word) { return words.count(std::string(word)) != 0; });
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out << pruned.text;
        if (!out.flush()) {
            std::cerr << "cannot write " << argv[3] << "\n";
            return 1;
        }
        for (const std::string& word : pruned.missingWords) std::cout << word << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
}
