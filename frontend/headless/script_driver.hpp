#pragma once

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace sw {

class Engine;
class HeadlessRunner;

/// A script command that did not work: the driver adds the line number and the command.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What a command sees.
struct ScriptContext {
    Engine& engine;
    HeadlessRunner& runner;
    std::ostream& out;
};

/// One command's handler; `args` are the words after the command's own name (quoted
/// texts arrive as one word without quotes). Throws ScriptError when it fails.
using ScriptCommand = std::function<void(ScriptContext&, const std::vector<std::string>& args)>;

/// Registers a command by name: one word ("wait") or two ("expect text", "dump prefs"),
/// tried longest first. Safe from static initialisers, so any module may add commands.
bool RegisterScriptCommand(const std::string& name, const std::string& usage,
                           ScriptCommand command);

/// Splits a script line into words: spaces separate, "double quotes" group (a backslash
/// escapes a quote or a backslash inside), '#' outside quotes starts a comment. Throws
/// ScriptError on an unterminated quote.
std::vector<std::string> SplitScriptLine(const std::string& line);

/// Runs automation scripts against a headless runner.
class ScriptDriver {
  public:
    ScriptDriver(Engine& engine, HeadlessRunner& runner, std::ostream& out)
        : engine_(engine), runner_(runner), out_(out) {}

    /// Runs every line of `text`; false (with the message on `err`) at the first failure.
    /// `source` names the script in messages.
    bool Run(const std::string& text, const std::string& source, std::ostream& err);
    /// Runs one line; throws ScriptError without line information.
    void RunLine(const std::string& line);

    /// Usage lines of every registered command, sorted.
    static std::vector<std::string> Usage();

  private:
    Engine& engine_;
    HeadlessRunner& runner_;
    std::ostream& out_;
};

}  // namespace sw
