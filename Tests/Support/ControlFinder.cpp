#include "ControlFinder.hpp"

#include "Platform/Unix/ProcessSpawn.hpp"

#include <cstdio>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

namespace kestrune::testing {

ControlFinder::ControlFinder(const std::filesystem::path& python, const std::filesystem::path& finder,
                             const std::string& sessionBus) {
    int questions[2];
    int answers[2];
    if (::pipe2(questions, O_CLOEXEC) != 0) {
        return;
    }
    if (::pipe2(answers, O_CLOEXEC) != 0) {
        ::close(questions[0]);
        ::close(questions[1]);
        return;
    }
    // -B: the finder leaves no compiled copy of its modules in the source tree.
    const auto started =
        spawnProcess(SpawnRequest{.path = python,
                                  .arguments = {"python3", "-B", finder.string()},
                                  .standardInput = questions[0],
                                  .standardOutput = answers[1],
                                  .environment = std::vector<std::string>{
                                      "PATH=/usr/bin:/bin", "DBUS_SESSION_BUS_ADDRESS=" + sessionBus}});
    ::close(questions[0]);
    ::close(answers[1]);
    if (started) {
        finder_ = *started;
        questions_ = questions[1];
        answers_ = answers[0];
    } else {
        ::close(questions[1]);
        ::close(answers[0]);
    }
}

ControlFinder::~ControlFinder() {
    if (finder_ > 0) {
        // The end of its questions ends it.
        ::close(questions_);
        ::close(answers_);
        waitForExit(finder_);
    }
}

std::expected<ScreenPoint, std::string> ControlFinder::centreOf(pid_t application, const Control& control,
                                                                std::chrono::milliseconds patience) {
    if (finder_ <= 0) {
        return std::unexpected("the control finder did not start");
    }
    const std::string question =
        fmt::format("{}\t{}\t{}\t{}\t{:.3f}\n", application, control.role, control.name, control.states,
                    static_cast<double>(patience.count()) / 1000.0);
    if (::write(questions_, question.data(), question.size()) != static_cast<ssize_t>(question.size())) {
        return std::unexpected("the control finder took no question");
    }
    std::string answer;
    char letter = 0;
    ssize_t received = 0;
    while ((received = ::read(answers_, &letter, 1)) == 1 && letter != '\n') {
        answer += letter;
    }
    if (received != 1) {
        return std::unexpected("the control finder ended");
    }
    ScreenPoint centre{};
    if (std::sscanf(answer.c_str(), "%d %d", &centre.x, &centre.y) == 2) {
        return centre;
    }
    return std::unexpected(fmt::format("no {} \"{}\" held still ({})", control.role, control.name,
                                       answer.substr(std::min<std::size_t>(answer.size(), 5))));
}

} // namespace kestrune::testing
