/*
 * Holds the English and Spanish versions of the bridge's own sentences, keyed by the Portuguese
 * text declared in the header. The same rows serve two paths: `registered` hands them to L10n for
 * process-wide lookup, while `text` translates straight from them and needs no registration first.
 */
#include "VeskLightsBridge/LightsBridgeText.hpp"

#include "VeskRules/L10n.hpp"

#include <mutex>

namespace kestrune {

namespace {

// Each row is the Portuguese key, then English, then Spanish. The key is the header's constant
// itself, so rewording that constant keeps the lookup intact but leaves both translations to be
// updated by hand.
constexpr TranslationEntry lightsBridgeTextRows[] = {
    {LightsBridgeText::receiverOnly,
     {"The lights only work through the 2.4G receiver. Choose the receiver in Settings.",
      "Las luces solo funcionan con el receptor 2.4G. Elige el receptor en Ajustes."}},
    {LightsBridgeText::permissionNeeded,
     {"Kestrune needs access to the receiver to talk to the lights. Install Kestrune's udev rule, which "
      "gives "
      "the logged-in user access to the receiver, and plug the receiver in again.",
      "Kestrune necesita acceso al receptor para hablar con las luces. Instala la regla udev de Kestrune, "
      "que "
      "da al usuario conectado acceso al receptor, y vuelve a conectar el receptor."}},
    {LightsBridgeText::keyColorsReadBackDiffers,
     {"The keyboard accepted the colours, but reading them back does not match what was sent. Check with "
      "`vesk-diag lighting keys status`.",
      "El teclado aceptó los colores, pero la relectura no coincide con lo enviado. Compruébalo con "
      "`vesk-diag lighting keys status`."}},
    {LightsBridgeText::readBackDiffers,
     {"The keyboard accepted the write, but reading it back does not match what was sent. The controls show "
      "what it has now.",
      "El teclado aceptó la escritura, pero la relectura no coincide con lo enviado. Los controles muestran "
      "lo que tiene ahora."}},
};

} // namespace

TranslationTable LightsBridgeText::table() {
    return lightsBridgeTextRows;
}

std::string LightsBridgeText::text(std::string_view portuguese, AppLanguage language) {
    return L10n::translate(portuguese, language, lightsBridgeTextRows);
}

void LightsBridgeText::registered() {
    // Each bridge constructor calls this, so a second bridge in the process must not register the
    // rows again. `call_once` also makes concurrent first callers wait until the registration is
    // done.
    static std::once_flag once;
    std::call_once(once, [] { L10n::registerTable(lightsBridgeTextRows); });
}

} // namespace kestrune
