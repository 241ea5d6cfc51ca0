/*
 * Pins down the small value types that the engine shows to the user or compares: failures and
 * their messages, media keys read from raw numbers, and the question asked before a risky command.
 * Texts depend on the current language, which a LanguageScope sets for as long as it lives. The
 * expected strings are exact, so a change of wording has to be made here too.
 */
#include "VeskEngine/ActionError.hpp"
#include "VeskEngine/ConfirmationRequest.hpp"
#include "VeskEngine/MediaKey.hpp"
#include "VeskRules/Catalog/Command.hpp"
#include "VeskRules/L10n.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// One failure with its expected text in each of the three languages; a message that is not
// translated repeats the Portuguese text in all three.
struct MessageCase {
    ActionFailure failure;
    const char* pt;
    const char* en;
    const char* es;
};

TEST(ActionFailureTest, MessagesFollowTheLanguageExceptThePortugueseOnlyOnes) {
    const char* accessibilityDenied = "Não consigo enviar teclas: falta acesso a /dev/uinput (a regra udev "
                                      "do Kestrune) ou uma tela X para o XTest.";
    // The failures are built here, before a language scope is open, so message() has to choose the
    // language when it is called and not when the failure is made. The payload "%d x" must come
    // out unchanged: it is text to insert, not a format to fill in.
    const MessageCase cases[] = {
        {ActionFailure::appNotFound(""), "O app  não está mais instalado.", "O app  não está mais instalado.",
         "O app  não está mais instalado."},
        {ActionFailure::pathNotFound("~/x"), "Não encontrei ~/x.", "Não encontrei ~/x.",
         "Não encontrei ~/x."},
        {ActionFailure::invalidURL("a b"), "O endereço a b não é válido.", "O endereço a b não é válido.",
         "O endereço a b não é válido."},
        {ActionFailure::noAppForURL("https://a.example"),
         "Nenhum app deste computador abre o endereço https://a.example.",
         "No app on this computer opens the address https://a.example.",
         "Ninguna app de este ordenador abre la dirección https://a.example."},
        {ActionFailure::shortcutFailed("Oi"), "Não consegui rodar o Atalho “Oi”.",
         "Não consegui rodar o Atalho “Oi”.", "Não consegui rodar o Atalho “Oi”."},
        {ActionFailure::accessibilityDenied(), accessibilityDenied, accessibilityDenied, accessibilityDenied},
        {ActionFailure::forbiddenURLScheme("ftp"),
         "O Kestrune não abre endereços “ftp:” por segurança. Use um endereço http(s) ou o link de um app.",
         "Kestrune does not open “ftp:” addresses, for safety. Use an http(s) address or an app's link.",
         "Kestrune no abre direcciones “ftp:” por seguridad. Usa una dirección http(s) o el enlace de una "
         "app."},
        {ActionFailure::lightsFailed(""), "", "", ""},
        {ActionFailure::routineBusy("Manhã"), "A rotina “Manhã” ainda está rodando.",
         "The routine “Manhã” is still running.", "La rutina “Manhã” sigue en marcha."},
        {ActionFailure::commandFailed("%d x"), "Não consegui executar o comando: %d x",
         "Could not run the command: %d x", "No pude ejecutar el comando: %d x"},
        {ActionFailure::routineNotFound(), "Essa rotina não existe mais.", "That routine no longer exists.",
         "Esa rutina ya no existe."},
        {ActionFailure::notAvailable(), "Função indisponível", "Function unavailable",
         "Función no disponible"},
    };
    for (const MessageCase& c : cases) {
        const std::pair<AppLanguage, const char*> expected[] = {
            {AppLanguage::portuguese, c.pt}, {AppLanguage::english, c.en}, {AppLanguage::spanish, c.es}};
        for (const auto& [language, text] : expected) {
            // The scope ends with each pass of the loop, so one language does not leak into the
            // next comparison.
            const L10n::LanguageScope scope(language, {});
            EXPECT_EQ(c.failure.message(), text);
        }
    }
}

TEST(ActionFailureTest, EqualOnlyWithCaseAndPayload) {
    EXPECT_EQ(ActionFailure::pathNotFound("a"), ActionFailure::pathNotFound("a"));
    EXPECT_NE(ActionFailure::pathNotFound("a"), ActionFailure::pathNotFound("b"));
    // The payload is the same here, so only the case can tell the two apart; the line above does
    // the reverse.
    EXPECT_NE(ActionFailure::pathNotFound("a"), ActionFailure::invalidURL("a"));
    EXPECT_NE(ActionFailure::routineNotFound(), ActionFailure::notAvailable());
    // ActionError also wraps errors that are not an ActionFailure. This one puts a fixed English
    // prefix before the payload.
    EXPECT_EQ(ActionError(EventPostingError{"key 36"}).description(), "could not create the event: key 36");
}

TEST(MediaKeyTest, KnownTypesOnly) {
    EXPECT_EQ(mediaKeyFromRaw(7), MediaKey::mute);
    EXPECT_EQ(mediaKeyFromRaw(16), MediaKey::playPause);
    // Several of these lie right beside a known value: 6 and 8 on either side of mute at 7, and 15
    // just below playPause at 16. A range check in place of an exact match would let some of them
    // through.
    for (std::int32_t unknown : {4, 5, 6, 8, 15, 19, -1}) {
        EXPECT_EQ(mediaKeyFromRaw(unknown), std::nullopt) << unknown;
    }
    EXPECT_EQ(name(MediaKey::brightnessDown), "brightnessDown");
}

TEST(ConfirmationRequestTest, OnlyForCommandsThatAskInTheLanguageOfTheMoment) {
    // A command that needs no question gives no request, so the caller can run it at once.
    EXPECT_EQ(ConfirmationRequest::forCommand(Command::window(WindowCommand::leftHalf)), std::nullopt);
    EXPECT_EQ(ConfirmationRequest::forCommand(Command::system(SystemCommand::displayOff)), std::nullopt);

    // Opened before the request is built, so that its question and detail are made in English.
    const L10n::LanguageScope english(AppLanguage::english, {});
    const std::optional<ConfirmationRequest> request =
        ConfirmationRequest::forCommand(Command::system(SystemCommand::sleepMac));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->symbolName, "moon.zzz");
    EXPECT_EQ(request->question, "Sleep the computer?");
    EXPECT_EQ(request->detail, "The computer will go to sleep now.");
}

} // namespace
} // namespace kestrune
