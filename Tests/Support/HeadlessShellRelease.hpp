#pragma once

// Which release's desktop shells the tests start: this machine's own, or those of the cached root
// of another Debian release that KESTRUNE_DESKTOP_RELEASE names ("trixie"), which
// `scripts/debian-root.sh make` prepared and `run` enters. A shell started in a root shares this
// machine's /tmp and /run, so it speaks to our build over the session bus and the Wayland socket
// of the test's own session as one of this machine's would.

#include <filesystem>
#include <string>
#include <vector>

namespace kestrune::test {

class HeadlessShellRelease {
public:
    // Read once from the environment.
    static const HeadlessShellRelease& current();

    // The release's suite name; "" for this machine's.
    const std::string& name() const { return name_; }
    // Where it is told: "this machine" or "the root of trixie".
    std::string description() const;
    // `arguments` (a program of the release first) as a command line that runs them in the release.
    std::vector<std::string> command(const std::vector<std::string>& arguments) const;
    // One of the release's files, as this machine sees it; "" when its root is not there.
    std::filesystem::path file(const std::filesystem::path& path) const;

private:
    explicit HeadlessShellRelease(std::string name);

    std::string name_;
    std::filesystem::path root_;
};

} // namespace kestrune::test
