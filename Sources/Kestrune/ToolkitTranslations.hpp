#pragma once

// Qt's own texts, those of the dialogs it draws (the file and colour dialogs, a message box's
// standard buttons), in the language in force, from Qt's translations: English is Qt's own.

#include "VeskRules/AppLanguage.hpp"

#include <memory>
#include <optional>

class QTranslator;

namespace kestrune {

class ToolkitTranslations {
public:
    ToolkitTranslations();
    ~ToolkitTranslations();
    ToolkitTranslations(const ToolkitTranslations&) = delete;
    ToolkitTranslations& operator=(const ToolkitTranslations&) = delete;

    // Puts Qt's texts into `language` (a concrete one, never `system`); false when Qt has no
    // translation into it installed.
    bool follow(AppLanguage language);

private:
    std::optional<AppLanguage> followed_;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<QTranslator> gaps_;
};

} // namespace kestrune
