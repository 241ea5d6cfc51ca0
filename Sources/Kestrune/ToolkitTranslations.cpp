/*
 * Swaps the translators installed in the application when the language changes. Qt asks the
 * translator installed last first, so the catalogue goes in before the gaps. Both are owned here
 * and must stay alive while installed; English installs neither.
 */
#include "Kestrune/ToolkitTranslations.hpp"

#include "Kestrune/ToolkitGaps.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kestrune {

namespace {

// Qt's catalogue of a language; none for English, the language its texts are written in.
std::optional<QLocale> toolkitLocale(AppLanguage language) {
    switch (language) {
    case AppLanguage::portuguese:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    case AppLanguage::spanish:
        return QLocale(QLocale::Spanish);
    case AppLanguage::english:
    case AppLanguage::system:
        break;
    }
    return std::nullopt;
}

} // namespace

ToolkitTranslations::ToolkitTranslations() = default;

ToolkitTranslations::~ToolkitTranslations() {
    for (const auto& installed : {gaps_.get(), translator_.get()}) {
        if (installed != nullptr) {
            QCoreApplication::removeTranslator(installed);
        }
    }
}

bool ToolkitTranslations::follow(AppLanguage language) {
    if (followed_ == language) {
        // The same language again changes nothing and repeats the first answer: true for English,
        // which needs no catalogue, and false after a failed load, which is not tried again until
        // another language has been followed.
        return translator_ != nullptr || !toolkitLocale(language);
    }
    followed_ = language;
    for (std::unique_ptr<QTranslator>* installed : {&gaps_, &translator_}) {
        if (*installed != nullptr) {
            QCoreApplication::removeTranslator(installed->get());
            installed->reset();
        }
    }
    const std::optional<QLocale> locale = toolkitLocale(language);
    if (!locale) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(*locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The old translators are already gone and the gaps are not yet made, so Qt's texts show
        // in English.
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    // Asked before the catalogue, it fills only what the catalogue leaves in English.
    gaps_ = std::make_unique<ToolkitGaps>(language);
    QCoreApplication::installTranslator(gaps_.get());
    return true;
}

} // namespace kestrune
