// An app for the opener's tests to launch: it writes what it started with to the file its one
// argument names (a path, or a "kestrune-report:" address holding one): its blocked and ignored
// signals as /proc/self/status gives them (the C library's own left out), its open descriptors,
// and whether it leads its own session and process group. Written as a program, not a script: a
// shell may set its own mask and dispositions before it reads them.

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The signals from 32 up to SIGRTMIN are the C library's own: no program can block or ignore them
// through it, nor put them back, so what the launcher's process holds there says nothing of the
// launch.
std::string withoutLibrarySignals(const std::string& field, const std::string& line) {
    unsigned long long set = std::stoull(line.substr(field.size()), nullptr, 16);
    for (int number = 32; number < SIGRTMIN; ++number) {
        set &= ~(1ULL << (number - 1));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", set);
    return field + "\t" + text + "\n";
}

std::string statusLines() {
    std::ifstream status("/proc/self/status");
    std::string kept;
    for (std::string line; std::getline(status, line);) {
        for (const std::string field : {"SigBlk:", "SigIgn:"}) {
            if (line.starts_with(field)) {
                kept += withoutLibrarySignals(field, line);
            }
        }
    }
    return kept;
}

std::string openDescriptors() {
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr) {
        return "unreadable";
    }
    std::set<int> descriptors;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.') {
            descriptors.insert(std::stoi(entry->d_name));
        }
    }
    descriptors.erase(::dirfd(folder));
    ::closedir(folder);
    std::string listed;
    for (const int descriptor : descriptors) {
        listed += (listed.empty() ? "" : " ") + std::to_string(descriptor);
    }
    return listed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrune-stand-in-launched-app REPORT\n");
        return 2;
    }
    std::string report = argv[1];
    if (constexpr std::string_view scheme = "kestrune-report:"; report.starts_with(scheme)) {
        report.erase(0, scheme.size());
    }
    const pid_t self = ::getpid();
    std::ostringstream text;
    text << statusLines() << "Descriptors: " << openDescriptors() << "\n"
         << "SessionLeader: " << (::getsid(0) == self ? "yes" : "no") << "\n"
         << "GroupLeader: " << (::getpgid(0) == self ? "yes" : "no") << "\n";
    // Replaced whole, so that a reader never sees half a report.
    const std::string partial = report + ".part";
    std::ofstream(partial) << text.str();
    return std::rename(partial.c_str(), report.c_str()) == 0 ? 0 : 1;
}
