/*
 * Starts a program without a shell, waits for it and returns its exit code and output. Both output
 * streams go to files in a temporary directory, which are read back once the child has ended.
 */
#include "tests/support/run_binary.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/temp_dir.hpp"

extern char** environ;

namespace sw::test {
namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}

RunResult RunStuntway(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {STUNTWAY_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv);
}

RunResult RunProgram(const std::vector<std::string>& args) {
    TempDir io;
    const std::string outPath = (io.path() / "out").string();
    const std::string errPath = (io.path() / "err").string();
    std::vector<std::string> argv = args;
    // The pointers refer to the strings in argv, which must stay unchanged until the spawn; the
    // null pointer ends the list.
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files, unlike pipes, cannot fill up and block the child while the parent sits in waitpid.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult result;
    // A child killed by a signal reports 128 plus its number, as shells do: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    return result;
}

}  // namespace sw::test
