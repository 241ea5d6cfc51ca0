#pragma once

#include "VeskRules/AppLanguage.hpp"

namespace kestrune {

// The seam through which the appearance layer pushes the configured language setting.
class LanguageApplying {
public:
    virtual ~LanguageApplying() = default;
    virtual void apply(AppLanguage setting) = 0;
};

// Sets the process-wide language from the setting and the system's preferred languages now.
class GlobalLanguageApplier final : public LanguageApplying {
public:
    void apply(AppLanguage setting) override;
};

// Leaves the process-wide language alone (previews and tests).
class DiscardingLanguageApplier final : public LanguageApplying {
public:
    void apply(AppLanguage) override {}
};

} // namespace kestrune
