#pragma once

// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include <filesystem>
#include <string>

namespace kestrune::testing {

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "kestrune-test");
    ~TemporaryFolder();

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The whole file as text; "" when it cannot be read.
std::string contentOf(const std::filesystem::path& file);

} // namespace kestrune::testing
