#pragma once

// The built-in presets for office work: the apps of a working day, notes, tasks, calendar and mail,
// and the office suites (word processors, slides and the browser's document editor).

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryWork {
    static const FactoryPreset& everyday();
    static const FactoryPreset& notion();
    static const FactoryPreset& notionWeb();
    static const FactoryPreset& obsidian();
    static const FactoryPreset& appleNotes();
    static const FactoryPreset& reminders();
    static const FactoryPreset& calendar();
    static const FactoryPreset& mail();
    static const FactoryPreset& things();

    static const FactoryPreset& pages();
    static const FactoryPreset& word();
    static const FactoryPreset& keynote();
    static const FactoryPreset& powerPoint();
    static const FactoryPreset& googleWorkspace();
    // The five office presets, from `pages` to `googleWorkspace`.
    static const FactoryList& officePresets();

    // `everyday` to `things`, then `officePresets`, then `FactoryWorkStack::work`.
    static const FactoryList& all();
};

} // namespace kestrune
