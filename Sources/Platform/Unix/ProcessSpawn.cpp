/*
 * Builds the file actions and attributes of a posix_spawn call from a request, starts the child,
 * and can later wait for it and reduce its end to one number. Each setup step runs only while the
 * error is still 0, so the first failure is the one returned and nothing is spawned. A child that
 * was started stays unreaped until it is waited for.
 */
#include "Platform/Unix/ProcessSpawn.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kestrune {

namespace {

// `ready` is set once init succeeds, so the early returns never destroy an object that was not
// initialized.
struct FileActions {
    posix_spawn_file_actions_t actions;
    bool ready = false;
    ~FileActions() {
        if (ready) {
            posix_spawn_file_actions_destroy(&actions);
        }
    }
};

struct Attributes {
    posix_spawnattr_t attributes;
    bool ready = false;
    ~Attributes() {
        if (ready) {
            posix_spawnattr_destroy(&attributes);
        }
    }
};

// Queues the step that fills `target` in the child; nothing is opened in this process. Returns 0
// or an error number.
int standardStream(posix_spawn_file_actions_t& actions, int source, int target, int nullFlags) {
    if (source < 0) {
        return posix_spawn_file_actions_addopen(&actions, target, "/dev/null", nullFlags, 0);
    }
    return posix_spawn_file_actions_adddup2(&actions, source, target);
}

} // namespace

std::expected<pid_t, int> spawnProcess(const SpawnRequest& request) {
    FileActions files;
    if (int error = posix_spawn_file_actions_init(&files.actions); error != 0) {
        return std::unexpected(error);
    }
    files.ready = true;
    Attributes attributes;
    if (int error = posix_spawnattr_init(&attributes.attributes); error != 0) {
        return std::unexpected(error);
    }
    attributes.ready = true;

    int error = standardStream(files.actions, request.standardInput, 0, O_RDONLY);
    error = error ? error : standardStream(files.actions, request.standardOutput, 1, O_WRONLY);
    error = error ? error : standardStream(files.actions, request.standardError, 2, O_WRONLY);
    // With two inherited descriptors, they land on 3 and 4 and `next` ends at 5, so closing starts
    // at 5 and spares them.
    int next = 3;
    for (int descriptor : request.inherited) {
        error = error ? error : posix_spawn_file_actions_adddup2(&files.actions, descriptor, next++);
    }
    // Linux's spawn has no close-everything flag: close all the others in the child.
    error = error ? error : posix_spawn_file_actions_addclosefrom_np(&files.actions, next);

    sigset_t everySignal;
    sigfillset(&everySignal);
    sigset_t noSignal;
    sigemptyset(&noSignal);
    // The signal sets and the process group take effect only if their flags are set here. Group 0
    // means the child's own process identifier.
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (request.newProcessGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
        error = error ? error : posix_spawnattr_setpgroup(&attributes.attributes, 0);
    }
    error = error ? error : posix_spawnattr_setsigdefault(&attributes.attributes, &everySignal);
    error = error ? error : posix_spawnattr_setsigmask(&attributes.attributes, &noSignal);
    error = error ? error : posix_spawnattr_setflags(&attributes.attributes, flags);
    if (error != 0) {
        return std::unexpected(error);
    }

    // These pointers borrow the request's strings, which must stay unchanged until posix_spawn
    // returns.
    std::vector<char*> argv;
    for (const std::string& argument : request.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> environment;
    // A list that is given but empty yields just the null terminator, so the child gets no
    // variables; that differs from no list, which passes on `environ`.
    if (request.environment) {
        for (const std::string& variable : *request.environment) {
            environment.push_back(const_cast<char*>(variable.c_str()));
        }
        environment.push_back(nullptr);
    }
    pid_t pid = 0;
    // posix_spawn returns its error number directly, so errno is not read.
    error = posix_spawn(&pid, request.path.c_str(), &files.actions, &attributes.attributes, argv.data(),
                        request.environment ? environment.data() : environ);
    if (error != 0) {
        return std::unexpected(error);
    }
    return pid;
}

int waitForExit(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    // A child ended by signal 9 gives 137, the same number as one that exits with code 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace kestrune
