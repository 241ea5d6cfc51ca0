#include "Kestrune/ToolkitTranslations.hpp"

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
    if (translator_ != nullptr) {
        QCoreApplication::removeTranslator(translator_.get());
    }
}

bool ToolkitTranslations::follow(AppLanguage language) {
    if (followed_ == language) {
        return translator_ != nullptr || !toolkitLocale(language);
    }
    followed_ = language;
    if (translator_ != nullptr) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    const std::optional<QLocale> locale = toolkitLocale(language);
    if (!locale) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(*locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    return true;
}

} // namespace kestrune
