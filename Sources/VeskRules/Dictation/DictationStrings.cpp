/*
 * Holds the English and Spanish wording of the dictation texts in one constant table and hands it
 * out through table(). Dictation.cpp passes its Portuguese sentences to L10n::tr, and the same
 * sentences are the first strings of rows here, so both files have to change together, character
 * for character, accents and the one-character "…" included. Where a long literal is broken does
 * not matter, since adjacent literals are joined: the notice shown before the first dictation
 * breaks after "O áudio" there and after "fica" here, yet both make one string.
 */
#include "VeskRules/Dictation/DictationStrings.hpp"

namespace kestrune {
namespace {

// A row is the Portuguese key, then the English and the Spanish form; swapped translations would
// still compile and show the wrong language. The %@ marks keep their number and order across the
// three: in the download sentence the first takes the language name and the second its folder, so
// turning them round would put "Español" in the path. In the time-limit row the mark takes the
// number of seconds, as in "60 s limit reached".
constexpr TranslationEntry dictationRows[] = {
    {"Ditar: segurar para falar", {"Dictate: hold to talk", "Dictar: mantén para hablar"}},
    {"Ditar: um toque liga e desliga",
     {"Dictate: tap to start and stop", "Dictar: un toque inicia y detiene"}},
    {"Segurar para falar", {"Hold to talk", "Mantén para hablar"}},
    {"Ligar e desligar", {"Start / stop", "Iniciar / detener"}},
    {"Digita no campo em foco o que você falar ao microfone",
     {"Types what you say into the microphone into the focused field",
      "Escribe en el campo activo lo que digas al micrófono"}},
    {"Antes de ditar", {"Before you dictate", "Antes de dictar"}},
    {"O Kestrune vai conferir o acesso ao Microfone e se há um modelo de fala instalado. O áudio fica "
     "neste computador e nada é gravado.",
     {"Kestrune will check its access to the Microphone and that a speech model is installed. The audio "
      "stays on this computer and nothing is recorded.",
      "Kestrune comprobará el acceso al Micrófono y que haya un modelo de voz instalado. El audio se "
      "queda en este ordenador y no se graba nada."}},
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
    {"O Kestrune não tem acesso ao Microfone. Confira se o servidor de som (PulseAudio ou PipeWire) está "
     "rodando e tem uma entrada de áudio.",
     {"Kestrune cannot use the Microphone. Check that the sound server (PulseAudio or PipeWire) is running "
      "and has an audio input.",
      "Kestrune no tiene acceso al Micrófono. Comprueba que el servidor de sonido (PulseAudio o PipeWire) "
      "está en marcha y tiene una entrada de audio."}},
    {"O Kestrune não tem acesso ao Reconhecimento de Fala: não há modelo de fala instalado. Instale o "
     "pacote pocketsphinx-en-us ou um modelo em ~/.local/share/Kestrune/speech.",
     {"Kestrune cannot use Speech Recognition: no speech model is installed. Install the "
      "pocketsphinx-en-us package or a model in ~/.local/share/Kestrune/speech.",
      "Kestrune no tiene acceso al Reconocimiento de voz: no hay ningún modelo de voz instalado. Instala "
      "el paquete pocketsphinx-en-us o un modelo en ~/.local/share/Kestrune/speech."}},
    {"Permissões concedidas. Use a tecla de novo para ditar.",
     {"Permissions granted. Use the key again to dictate.",
      "Permisos concedidos. Usa la tecla de nuevo para dictar."}},
    {"O Kestrune não reconhece fala em %@.",
     {"Kestrune cannot recognise speech in %@.", "Kestrune no reconoce voz en %@."}},
    {"O ditado em %@ precisa de download: não há modelo de fala deste idioma neste computador, e o "
     "Kestrune não baixa nada. Instale um modelo em ~/.local/share/Kestrune/speech/%@.",
     {"Dictating in %@ needs a download: there is no speech model for this language on this computer, and "
      "Kestrune downloads nothing. Install a model in ~/.local/share/Kestrune/speech/%@.",
      "Dictar en %@ necesita una descarga: no hay modelo de voz para este idioma en este ordenador, y "
      "Kestrune no descarga nada. Instala un modelo en ~/.local/share/Kestrune/speech/%@."}},
    {"Não encontrei um microfone para ouvir.",
     {"I could not find a microphone to listen to.", "No encontré un micrófono para escuchar."}},
    {"Não ouvi nada.", {"I did not hear anything.", "No oí nada."}},
    {"O reconhecimento de fala falhou. Tente de novo.",
     {"Speech recognition failed. Try again.", "El reconocimiento de voz falló. Inténtalo de nuevo."}},
    {"Não consegui digitar o texto. Confira o acesso a /dev/uinput ou a tela X.",
     {"I could not type the text. Check the access to /dev/uinput or the X display.",
      "No pude escribir el texto. Revisa el acceso a /dev/uinput o a la pantalla X."}},
};

} // namespace

TranslationTable DictationStrings::table() {
    // The array has static storage, so what is built from it here can go on referring to the rows
    // for the whole run. A new text needs only a row above, as the array's size follows from its
    // rows.
    return dictationRows;
}

} // namespace kestrune
