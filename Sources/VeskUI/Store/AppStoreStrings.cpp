#include "VeskUI/Store/AppStoreStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry appStoreRows[] = {
    {"Este arquivo liga o ditado por servidores. Deixei desligado: ligue nos ajustes do Kestrune se quiser.",
     {"This file turns on dictation through servers. I left it off: turn it on in Kestrune's settings if "
      "you want.",
      "Este archivo activa el dictado por servidores. Lo dejé desactivado: actívalo en los ajustes de "
      "Kestrune si quieres."}},
    {"Não consegui começar do zero.", {"I couldn't start from scratch.", "No pude empezar de cero."}},
    {"Agora: %@ (até %@)", {"Now: %@ (until %@)", "Ahora: %@ (hasta %@)"}},
    {"Agora: %@", {"Now: %@", "Ahora: %@"}},
    {"Agora: cores padrão (próxima mudança %@)",
     {"Now: default colours (next change %@)", "Ahora: colores predeterminados (próximo cambio %@)"}},
    {"Agora: cores padrão", {"Now: default colours", "Ahora: colores predeterminados"}},
    {"Agora: %@ (forçado até %@)", {"Now: %@ (forced until %@)", "Ahora: %@ (forzado hasta %@)"}},
    {"Agora: %@ (forçado, até você soltar)",
     {"Now: %@ (forced until you let go)", "Ahora: %@ (forzado, hasta que lo sueltes)"}},
};

} // namespace

TranslationTable AppStoreStrings::table() {
    return appStoreRows;
}

} // namespace kestrune
