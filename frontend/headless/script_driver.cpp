/*
 * Keeps a table of named commands and runs script text against it, one line at a time. Run cuts
 * the text into lines; RunLine splits a line into words, picks the command by its first one or two
 * words and calls its handler with the rest. Failures travel up as exceptions until Run turns the
 * first one into a message and stops. The table is shared by all drivers, and commands have to be
 * registered before a line that uses them runs.
 */
#include "frontend/headless/script_driver.hpp"

#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>

#include "frontend/headless/headless_runner.hpp"
#include "platform/core/engine.hpp"

namespace sw {
namespace {

struct Entry {
    std::string usage;
    ScriptCommand command;
};

// A local static is created on first use, so a registration made by another file's static
// initialiser finds the map ready, whatever the order of initialisation.
std::map<std::string, Entry>& Commands() {
    static std::map<std::string, Entry> commands;
    return commands;
}

}  // namespace

bool RegisterScriptCommand(const std::string& name, const std::string& usage,
                           ScriptCommand command) {
    // A second registration under the same name replaces the first.
    Commands()[name] = Entry{usage, std::move(command)};
    return true;
}

std::vector<std::string> SplitScriptLine(const std::string& line) {
    std::vector<std::string> words;
    std::string current;
    bool inWord = false;
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (inQuotes) {
            if (ch == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                current += line[++i];
            } else if (ch == '"') {
                inQuotes = false;
            } else {
                current += ch;
            }
            continue;
        }
        if (ch == '#') break;
        if (ch == '"') {
            inQuotes = true;
            // Set at the opening quote, so "" yields an empty word instead of no word.
            inWord = true;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (inWord) words.push_back(std::move(current));
            current.clear();
            inWord = false;
        } else {
            current += ch;
            inWord = true;
        }
    }
    if (inQuotes) throw ScriptError("unterminated quote");
    if (inWord) words.push_back(std::move(current));
    return words;
}

void ScriptDriver::RunLine(const std::string& line) {
    std::vector<std::string> words = SplitScriptLine(line);
    if (words.empty()) return;
    auto& commands = Commands();
    ScriptContext ctx{engine_, runner_, out_};
    // "expect text A B" finds "expect text" and hands over A and B. "wait 2" finds no command
    // called "wait 2" and falls through to "wait" with one argument.
    if (words.size() >= 2) {
        auto it = commands.find(words[0] + " " + words[1]);
        if (it != commands.end()) {
            it->second.command(ctx, std::vector<std::string>(words.begin() + 2, words.end()));
            return;
        }
    }
    auto it = commands.find(words[0]);
    if (it == commands.end()) throw ScriptError("unknown command \"" + words[0] + "\"");
    it->second.command(ctx, std::vector<std::string>(words.begin() + 1, words.end()));
}

bool ScriptDriver::Run(const std::string& text, const std::string& source, std::ostream& err) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        try {
            RunLine(line);
            // The game quit: what follows would act on a game that is no longer there.
            if (runner_.finished()) return true;
        } catch (const std::exception& e) {
            std::string shown = line;
            shown.erase(0, shown.find_first_not_of(" \t"));
            err << source << ":" << number << ": " << shown << ": " << e.what() << "\n";
            return false;
        }
    }
    return true;
}

std::vector<std::string> ScriptDriver::Usage() {
    std::vector<std::string> out;
    // The map iterates in order of command name, which is what sorts the list.
    for (const auto& [name, entry] : Commands()) out.push_back(entry.usage);
    return out;
}

}  // namespace sw
