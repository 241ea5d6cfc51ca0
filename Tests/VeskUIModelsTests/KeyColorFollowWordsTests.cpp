/*
 * Checks the status line that KeyColorFollowWords::statusText gives for a follow state, in
 * Portuguese, English and Spanish. Each test builds a table of states with the text expected when
 * the colours follow the app and when they follow the time bands. expectWording puts one language
 * in force and compares the whole table under it. The fixture loads the UI strings first, since
 * the translated texts depend on them.
 */
#include "VeskRules/L10n.hpp"
#include "VeskUI/Lights/KeyColorFollowWords.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using State = KeyColorFollowState;

// SetUp runs before each test, not once for the suite, so UIStrings::bootstrap has to bear being
// called again in the same process.
class KeyColorFollowWordsTests : public ::testing::Test {
protected:
    void SetUp() override { UIStrings::bootstrap(); }
};

// One row: a state, its text when following the app and its text when following the bands. An
// empty optional means that there is no line to show, which is not the same as an empty string;
// the off state expects it in both columns.
struct Wording {
    State state;
    std::optional<std::string> perApp;
    std::optional<std::string> withBands;
};

void expectWording(AppLanguage language, const std::vector<Wording>& cases) {
    // The scope is a local, so the language holds until the function returns. That lets one test
    // call this twice in a row with different languages.
    const L10n::LanguageScope scope(language, {});
    for (const auto& [state, perApp, withBands] : cases) {
        // The one-argument call and the call with false share one expectation, which pins the
        // default of the second argument to false. The kind printed on failure does not tell two
        // rows of the same kind apart; the compared texts do.
        EXPECT_EQ(KeyColorFollowWords::statusText(state), perApp) << rawValue(state.kind());
        EXPECT_EQ(KeyColorFollowWords::statusText(state, false), perApp) << rawValue(state.kind());
        EXPECT_EQ(KeyColorFollowWords::statusText(state, true), withBands) << rawValue(state.kind());
    }
}

// A missing name and an empty one must read the same: applying("") gives the general sentence, not
// one that ends in a blank. Waiting reads like following without a name. Only the hourly limit
// text is swapped for its band wording; "Limite do teclado." comes through unchanged in both
// columns, as does the text of a failure.
TEST_F(KeyColorFollowWordsTests, StatusLineInPortuguese) {
    expectWording(
        AppLanguage::portuguese,
        {
            {State::following("Safari"), "Seguindo o app: Safari", "Seguindo os horários: Safari"},
            {State::following(""), "Seguindo o app em primeiro plano", "Seguindo os horários"},
            {State::waiting(std::nullopt), "Seguindo o app em primeiro plano", "Seguindo os horários"},
            {State::applying("Noite"), "Gravando as cores de Noite…", "Gravando as cores de Noite…"},
            {State::applying(""), "Gravando as cores…", "Gravando as cores…"},
            {State::applied("Mail"), "Aplicado: cores de Mail", "Aplicado: cores de Mail"},
            {State::applied(std::nullopt), "Aplicado ao teclado", "Aplicado ao teclado"},
            {State::failed("Falhou."), "Falhou.", "Falhou."},
            {State::limited("Limite do teclado."), "Limite do teclado.", "Limite do teclado."},
            {State::limited("Limite de gravações por hora: as cores deste app ficam para a próxima troca."),
             "Limite de gravações por hora: as cores deste app ficam para a próxima troca.",
             "Limite de gravações por hora: este esquema fica para a próxima mudança de faixa."},
            {State::off(), std::nullopt, std::nullopt},
            {State::deferredByTyping(), "Adiado por digitação: tento de novo na próxima troca de app.",
             "Adiado por digitação: tento de novo na próxima mudança de faixa."},
            {State::asleep(), "Teclado adormecido: nada foi gravado. Aperte uma tecla e troque de app.",
             "Teclado adormecido: nada foi gravado. Aperte uma tecla; tento na próxima mudança de faixa."},
            {State::notReady(), "Parado: o app está pausado, ou falta o teclado ou uma permissão.",
             "Parado: o app está pausado, ou falta o teclado ou uma permissão."},
        });
}

// A name is put in after the translation, so a name that looks like a format stays as it is.
TEST_F(KeyColorFollowWordsTests, StatusLineInEnglishAndSpanish) {
    // The limit text handed in is written in the language of the scope, because the swap to the
    // band wording is expected for a message in that same language.
    expectWording(
        AppLanguage::english,
        {
            {State::following("100%@"), "Following the app: 100%@", "Following the schedule: 100%@"},
            {State::waiting(""), "Following the app in front", "Following the schedule"},
            {State::applying("Mail"), "Writing the colours of Mail…", "Writing the colours of Mail…"},
            {State::applied(""), "Applied to the keyboard", "Applied to the keyboard"},
            {State::limited("Hourly write limit: this app's colours wait for the next switch."),
             "Hourly write limit: this app's colours wait for the next switch.",
             "Hourly write limit: this scheme waits for the next change of band."},
            {State::deferredByTyping(),
             "Held back because you were typing: I will try again at the next switch of app.",
             "Held back because you were typing: I will try again at the next change of band."},
            {State::asleep(), "Keyboard asleep: nothing was written. Press a key and switch app.",
             "Keyboard asleep: nothing was written. Press a key; I will try at the next change of band."},
            {State::notReady(), "Stopped: the app is paused, or the keyboard or a permission is missing.",
             "Stopped: the app is paused, or the keyboard or a permission is missing."},
        });
    // This runs after the English scope has ended, so these rows read only Spanish. The limit
    // message is split over two literals that the compiler joins, so the space after "próximo"
    // must stay.
    expectWording(
        AppLanguage::spanish,
        {
            {State::following("Mail"), "Siguiendo la app: Mail", "Siguiendo los horarios: Mail"},
            {State::applying(std::nullopt), "Grabando los colores…", "Grabando los colores…"},
            {State::applied("Mail"), "Aplicado: colores de Mail", "Aplicado: colores de Mail"},
            {State::limited("Límite de grabaciones por hora: los colores de esta app esperan al próximo "
                            "cambio."),
             "Límite de grabaciones por hora: los colores de esta app esperan al próximo cambio.",
             "Límite de grabaciones por hora: este esquema espera al próximo cambio de franja."},
            {State::deferredByTyping(),
             "Aplazado por escritura: lo intento de nuevo en el próximo cambio de app.",
             "Aplazado por escritura: lo intento de nuevo en el próximo cambio de franja."},
            {State::asleep(), "Teclado dormido: no se grabó nada. Pulsa una tecla y cambia de app.",
             "Teclado dormido: no se grabó nada. Pulsa una tecla; lo intento en el próximo cambio de "
             "franja."},
            {State::notReady(), "Detenido: la app está en pausa, o falta el teclado o un permiso.",
             "Detenido: la app está en pausa, o falta el teclado o un permiso."},
        });
}

} // namespace
} // namespace kestrune
