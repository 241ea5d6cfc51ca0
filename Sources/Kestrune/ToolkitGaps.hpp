#pragma once

// The few texts Qt's dialogs show that Qt's own catalogues leave in English: the file dialog names
// a folder's kind ("Folder") in a context its Portuguese and Spanish catalogues do not have.
// Installed after a catalogue, it is asked first and answers only for these texts.

#include "VeskRules/AppLanguage.hpp"

#include <QTranslator>

namespace kestrune {

class ToolkitGaps final : public QTranslator {
public:
    explicit ToolkitGaps(AppLanguage language);

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }

private:
    AppLanguage language_;
};

} // namespace kestrune
