#include "VeskRules/Dictation/DictationStrings.hpp"

namespace kestrune {
namespace {

constexpr TranslationEntry rows[] = {
    {"Ditar: segurar para falar", {"Dictate: hold to talk", "Dictar: mantén para hablar"}},
    {"Ditar: um toque liga e desliga",
     {"Dictate: tap to start and stop", "Dictar: un toque inicia y detiene"}},
    {"Segurar para falar", {"Hold to talk", "Mantén para hablar"}},
    {"Ligar e desligar", {"Start / stop", "Iniciar / detener"}},
    {"Digita no campo em foco o que você falar ao microfone",
     {"Types what you say into the microphone into the focused field",
      "Escribe en el campo activo lo que digas al micrófono"}},
    {"Antes de ditar", {"Before you dictate", "Antes de dictar"}},
    {"O macOS vai pedir acesso ao Microfone e ao Reconhecimento de Fala. O áudio fica neste Mac e nada é "
     "gravado.",
     {"macOS will ask for access to the Microphone and Speech Recognition. The audio stays on this Mac and "
      "nothing is recorded.",
      "macOS pedirá acceso al Micrófono y al Reconocimiento de voz. El audio se queda en este Mac y no se "
      "graba nada."}},
    {"Ouvindo…", {"Listening…", "Escuchando…"}},
    {"Fale e solte a tecla para digitar",
     {"Speak, then let go of the key to type", "Habla y suelta la tecla para escribir"}},
    {"Fale e aperte de novo para digitar",
     {"Speak, then press again to type", "Habla y pulsa de nuevo para escribir"}},
    {"Finalizando…", {"Finishing…", "Terminando…"}},
    {"Digitando…", {"Typing…", "Escribiendo…"}},
    {"Limite de %@ s atingido", {"%@ s limit reached", "Límite de %@ s alcanzado"}},
    {"Não deu para ditar", {"Could not dictate", "No se pudo dictar"}},
    {"Tudo pronto", {"All set", "Todo listo"}},
    {"O Kestrune não tem acesso ao Microfone. Libere em Ajustes do Sistema → Privacidade e Segurança → "
     "Microfone.",
     {"Kestrune cannot use the Microphone. Allow it in System Settings → Privacy & Security → Microphone.",
      "Kestrune no tiene acceso al Micrófono. Permítelo en Ajustes del Sistema → Privacidad y seguridad → "
      "Micrófono."}},
    {"O Kestrune não tem acesso ao Reconhecimento de Fala. Libere em Ajustes do Sistema → Privacidade e "
     "Segurança → Reconhecimento de Fala.",
     {"Kestrune cannot use Speech Recognition. Allow it in System Settings → Privacy & Security → Speech "
      "Recognition.",
      "Kestrune no tiene acceso al Reconocimiento de voz. Permítelo en Ajustes del Sistema → Privacidad y "
      "seguridad → Reconocimiento de voz."}},
    {"Permissões concedidas. Use a tecla de novo para ditar.",
     {"Permissions granted. Use the key again to dictate.",
      "Permisos concedidos. Usa la tecla de nuevo para dictar."}},
    {"O macOS não reconhece fala em %@.",
     {"macOS cannot recognise speech in %@.", "macOS no reconoce voz en %@."}},
    {"O ditado em %@ precisa de download: o reconhecimento neste Mac não está disponível. Ative o idioma em "
     "Ajustes do Sistema → Teclado → Ditado, ou permita os servidores da Apple nos Ajustes do Kestrune.",
     {"Dictating in %@ needs a download: recognition on this Mac is not available. Turn the language on in "
      "System Settings → Keyboard → Dictation, or allow Apple's servers in Kestrune settings.",
      "Dictar en %@ necesita una descarga: el reconocimiento en este Mac no está disponible. Activa el "
      "idioma en Ajustes del Sistema → Teclado → Dictado, o permite los servidores de Apple en los ajustes "
      "de Kestrune."}},
    {"Não encontrei um microfone para ouvir.",
     {"I could not find a microphone to listen to.", "No encontré un micrófono para escuchar."}},
    {"Não ouvi nada.", {"I did not hear anything.", "No oí nada."}},
    {"O reconhecimento de fala falhou. Tente de novo.",
     {"Speech recognition failed. Try again.", "El reconocimiento de voz falló. Inténtalo de nuevo."}},
    {"Não consegui digitar o texto. Confira a permissão de Acessibilidade.",
     {"I could not type the text. Check the Accessibility permission.",
      "No pude escribir el texto. Revisa el permiso de Accesibilidad."}},
};

} // namespace

TranslationTable DictationStrings::table() {
    return rows;
}

} // namespace kestrune
