#pragma once

// The built-in presets for chatting and mail: five chat apps, and for any app Gmail in the browser,
// sending screenshots and replying by voice.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryCommunication {
    static const FactoryPreset& slack();
    static const FactoryPreset& whatsApp();
    static const FactoryPreset& telegram();
    static const FactoryPreset& signal();
    static const FactoryPreset& messages();
    static const FactoryPreset& gmail();
    static const FactoryPreset& sendScreenshots();
    static const FactoryPreset& replyByVoice();

    // The eight, in the order above.
    static const FactoryList& all();
};

} // namespace kestrune
