// SPDX-License-Identifier: MIT
#include "bench/support/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace paw::bench {

// argv must not be empty, and argv[0] has to be a path, since posix_spawn does not search PATH.
SpawnResult spawnAndWait(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env) {
    // Built before the clock starts: the environment is this process's with the extras in front.
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : env) envStrings.push_back(name + "=" + value);
    std::vector<char*> envp;
    // Pointers are taken only once envStrings is complete; a later push_back could move the
    // strings and leave them dangling.
    for (auto& s : envStrings) envp.push_back(s.data());
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const auto& [name, value] : env) {
            // The '=' test stops HOME from matching HOMEPAGE=x. A variable given in env is dropped
            // from the inherited list, so the child sees one value for it.
            replaced = replaced || (std::strncmp(*e, name.c_str(), name.size()) == 0 && (*e)[name.size()] == '=');
        }
        if (!replaced) envp.push_back(*e);
    }
    envp.push_back(nullptr);
    // posix_spawn takes non-const char pointers, so the arguments are copied into strings that
    // outlive the call.
    std::vector<std::string> args(argv);
    std::vector<char*> argp;
    for (auto& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    SpawnResult result;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    int status = 0;
    // Waits only when a child exists; otherwise pid would still be 0, which waitpid takes to mean
    // any child in the process group.
    if (rc == 0) waitpid(pid, &status, 0);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    // A child killed by a signal counts as failed, as does a non-zero exit status.
    result.ok = rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

}  // namespace paw::bench
