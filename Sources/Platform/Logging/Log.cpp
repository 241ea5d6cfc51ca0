#include "Platform/Logging/Log.hpp"

#include <memory>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <vector>

namespace kestrune {

namespace {

constexpr std::string_view subsystem = "Kestrune";

std::string loggerName(LogCategory category) {
    std::string name{subsystem};
    name += '.';
    name += rawValue(category);
    return name;
}

} // namespace

spdlog::logger& logger(LogCategory category) {
    // Built together on first use, sharing one sink so that lines from different categories never
    // interleave mid-line. They stay out of spdlog's global registry: nothing else can replace them.
    static const std::vector<std::shared_ptr<spdlog::logger>> loggers = [] {
        const auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        std::vector<std::shared_ptr<spdlog::logger>> all;
        for (LogCategory each : allCases<LogCategory>()) {
            all.push_back(std::make_shared<spdlog::logger>(loggerName(each), sink));
        }
        return all;
    }();
    return *loggers[static_cast<std::size_t>(category)];
}

} // namespace kestrune
