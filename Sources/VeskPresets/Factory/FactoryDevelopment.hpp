#pragma once

// The built-in presets for software development: editors and IDEs, then tools (terminals, Git,
// API and database clients, a proxy, AI chat apps), then situations that no one app covers.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryDevelopment {
    // Editors and IDEs.
    static const FactoryPreset& vscode();
    static const FactoryPreset& cursor();
    static const FactoryPreset& sublimeText();
    static const FactoryPreset& zed();
    static const FactoryPreset& nova();
    static const FactoryPreset& xcode();
    static const FactoryPreset& androidStudio();
    static const FactoryPreset& intellij();
    static const FactoryPreset& pycharm();
    static const FactoryPreset& webstorm();
    static const FactoryPreset& goland();

    // Tools.
    static const FactoryPreset& terminal();
    static const FactoryPreset& iterm2();
    static const FactoryPreset& warp();
    static const FactoryPreset& ghostty();
    static const FactoryPreset& githubDesktop();
    static const FactoryPreset& fork();
    static const FactoryPreset& tower();
    static const FactoryPreset& postman();
    static const FactoryPreset& insomnia();
    static const FactoryPreset& tablePlus();
    static const FactoryPreset& sequelAce();
    static const FactoryPreset& proxyman();
    static const FactoryPreset& claude();
    // Declared beside the web-suite presets; the development group lists it among its tools.
    static const FactoryPreset& chatGPT();

    // Situations.
    static const FactoryPreset& codeReview();
    static const FactoryPreset& debuggingVSCode();
    static const FactoryPreset& debuggingXcode();
    static const FactoryPreset& debuggingJetBrains();
    static const FactoryPreset& terminalAndLogs();

    // The tools above in order, ending with `chatGPT`.
    static const FactoryList& tools();
    static const FactoryList& situations();
    // The editors and IDEs, then `tools`, then `situations`.
    static const FactoryList& all();
};

} // namespace kestrune
