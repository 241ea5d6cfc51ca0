// The application's desktop entry and the preset file type, installed as the README says into a
// data folder of the test's own and read by the desktop's own tools: shared-mime-info's database and
// GIO, which file managers use to pick the application that opens a file.

#include "Platform/ProcessSpawn.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

const fs::path packaging = KESTRUNE_PACKAGING_DIR;

class Packaging : public ::testing::Test {
protected:
    Packaging() {
        fs::create_directories(data / "applications");
        fs::create_directories(data / "mime" / "packages");
        fs::copy_file(packaging / "desktop" / "dev.kestrune.Kestrune.desktop",
                      data / "applications" / "dev.kestrune.Kestrune.desktop");
        fs::copy_file(packaging / "mime" / "dev.kestrune.Kestrune.xml",
                      data / "mime" / "packages" / "dev.kestrune.Kestrune.xml");
        // The desktop takes an entry only when its program is on the PATH.
        fs::create_directories(folder.path() / "bin");
        fs::create_symlink(KESTRUNE_APPLICATION, folder.path() / "bin" / "kestrune");
    }

    struct Answer {
        int status = -1;
        std::string output;
    };

    // Runs a tool that sees the test's data folder and nothing of the machine's.
    Answer run(std::vector<std::string> arguments) {
        const fs::path outputFile = folder.path() / "output.txt";
        const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const std::string root = folder.path().string();
        const std::string path = "/usr/bin/" + arguments.front();
        auto started = spawnProcess(SpawnRequest{
            .path = path,
            .arguments = std::move(arguments),
            .standardOutput = output,
            .standardError = output,
            .environment = std::vector<std::string>{
                "PATH=" + root + "/bin:/usr/bin:/bin", "HOME=" + root, "XDG_DATA_HOME=" + data.string(),
                "XDG_DATA_DIRS=" + root + "/no-system-data", "XDG_CONFIG_HOME=" + root + "/config",
                "XDG_CONFIG_DIRS=" + root + "/no-system-config"}});
        ::close(output);
        Answer answer;
        answer.status = started ? waitForExit(*started) : -1;
        answer.output = testing::contentOf(outputFile);
        return answer;
    }

    testing::TemporaryFolder folder{"kestrune-packaging"};
    const fs::path data = folder.path() / "data";
};

TEST_F(Packaging, PresetFilesAreOfTheApplicationsTypeAndTheDesktopOpensThemWithIt) {
    const Answer valid =
        run({"desktop-file-validate", (data / "applications" / "dev.kestrune.Kestrune.desktop").string()});
    EXPECT_EQ(valid.status, 0) << valid.output;
    EXPECT_EQ(valid.output, "");
    for (std::vector<std::string> install :
         {std::vector<std::string>{"update-mime-database", (data / "mime").string()},
          {"update-desktop-database", (data / "applications").string()}}) {
        const Answer installed = run(install);
        ASSERT_EQ(installed.status, 0) << install.front() << ": " << installed.output;
    }

    const fs::path preset = folder.path() / ("Mesa nova." + std::string(PresetCodec::fileExtension));
    const fs::path capitals = folder.path() / "MESA.VESKPRESET";
    std::ofstream(preset) << "{}";
    std::ofstream(capitals) << "{}";
    const auto typeOf = [&](const fs::path& file) {
        return run({"gio", "info", "--attributes=standard::content-type", file.string()}).output;
    };
    EXPECT_NE(typeOf(preset).find("standard::content-type: application/x-veskpreset\n"), std::string::npos)
        << typeOf(preset);
    EXPECT_EQ(typeOf(capitals).find("application/x-veskpreset"), std::string::npos)
        << "the extension counts only as written";

    const Answer handlers = run({"gio", "mime", "application/x-veskpreset"});
    ASSERT_EQ(handlers.status, 0) << handlers.output;
    EXPECT_NE(handlers.output.find("Registered applications:\n\tdev.kestrune.Kestrune.desktop\n"),
              std::string::npos)
        << handlers.output;

    // The desktop hands every file over, as paths or addresses, to the program on the PATH.
    const std::string entry = testing::contentOf(data / "applications" / "dev.kestrune.Kestrune.desktop");
    EXPECT_NE(entry.find("\nExec=kestrune %F\n"), std::string::npos) << entry;
}

} // namespace
} // namespace kestrune
