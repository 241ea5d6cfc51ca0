#pragma once

// The udev rule that opens the receiver to the logged-in user: its event nodes and its hidraw
// nodes (keys, knob and the lighting channel) and the uinput device, through `uaccess`, and nothing
// else. Installing it needs root, so it goes through pkexec, which asks the user, running our own
// helper (packaging/udev/kestrune-install-udev-rule, installed beside the stop watcher and copied
// beside the program in a build tree), so that the prompt names what is installed, with or without
// the package; without pkexec the steps to run by hand are logged.

#include "Platform/Files/InstallPrefix.hpp"

#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class UdevRuleInstaller {
public:
    struct Options {
        std::filesystem::path pkexec = "/usr/bin/pkexec";
        // The program pkexec runs as root: it takes the rule on its input and the destination.
        std::filesystem::path helper = helperOf(runningProgram().value_or(""));
        std::filesystem::path destination = "/etc/udev/rules.d/70-kestrune.rules";
        // Where an installed rule may sit: the administrator's folder and the packaged one.
        std::vector<std::filesystem::path> installedPlaces = {"/etc/udev/rules.d/70-kestrune.rules",
                                                              "/usr/lib/udev/rules.d/70-kestrune.rules"};
    };

    // The helper that goes with `program`: in an installed program's prefix, lib/kestrune; in a
    // build tree, beside the program.
    static std::filesystem::path helperOf(const std::filesystem::path& program);
    // The rule's text, as `packaging/udev/70-kestrune.rules` holds it.
    static std::string_view ruleText();
    // What to run by hand, one command a line.
    static std::string manualSteps(const std::filesystem::path& destination);

    explicit UdevRuleInstaller(Options options)
        : options_(std::move(options)) {}

    bool isInstalled() const;
    // Blocks while pkexec asks; true once the rule is written and udev has applied it. A stop ends
    // pkexec and its dialog, and answers false.
    bool install(std::stop_token stop = {}) const;

private:
    Options options_;
};

} // namespace kestrune
