/*
 * Answers Qt's requests for a handful of file-kind names from a fixed table, in Portuguese or
 * Spanish. A request outside the table gets a null string, which Qt takes as no translation, and
 * it goes on to the translator installed before.
 */
#include "Kestrune/ToolkitGaps.hpp"

#include <string_view>

namespace kestrune {

namespace {

struct GapRow {
    std::string_view context;
    std::string_view source;
    std::string_view portuguese;
    std::string_view spanish;
};

// The kinds the file dialog's detail view and its icon provider give files, folders and drives.
constexpr GapRow gapRows[] = {
    {"QAbstractFileIconProvider", "Folder", "Pasta", "Carpeta"},
    {"QAbstractFileIconProvider", "Drive", "Unidade", "Unidad"},
    {"QAbstractFileIconProvider", "File", "Arquivo", "Archivo"},
    {"QAbstractFileIconProvider", "%1 File", "Arquivo %1", "Archivo %1"},
    {"QAbstractFileIconProvider", "Alias", "Link simbólico", "Enlace simbólico"},
    {"QAbstractFileIconProvider", "Unknown", "Desconhecido", "Desconocido"},
};

} // namespace

ToolkitGaps::ToolkitGaps(AppLanguage language)
    : language_(language) {}

QString ToolkitGaps::translate(const char* context, const char* sourceText, const char*, int) const {
    if (context == nullptr || sourceText == nullptr) {
        // Checked first because the comparisons below build a string_view from each pointer, which
        // a null one does not allow.
        return {};
    }
    for (const GapRow& row : gapRows) {
        if (row.context == context && row.source == sourceText) {
            // Whatever is not Spanish gets Portuguese, so this is made only for those two
            // languages.
            const std::string_view text = language_ == AppLanguage::spanish ? row.spanish : row.portuguese;
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
    }
    return {};
}

} // namespace kestrune
