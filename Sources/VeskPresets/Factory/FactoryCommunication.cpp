/*
 * Builds the presets for chat apps, Gmail and two tasks that belong to no single app, each as a
 * constant object made on first use. An accessor hands the names, category and descriptions to
 * Preset::app or Preset::situation, with a lambda that fills a PresetBuilder with key rows, an
 * accent colour and, in all but one preset, a knob. Text comes in Portuguese, English and Spanish,
 * in that order, parted by bars inside a label. The screenshot presets run captureAndSend before
 * adding their own rows, which must leave f1 to f4 alone. The list accessor calls the others, so
 * it builds whatever is not built yet.
 */
#include "VeskPresets/Factory/FactoryCommunication.hpp"

#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace PresetPalette;
using namespace FactoryNotation;
using enum KeyControl;

// Capture an area or the screen to the clipboard, paste, send: the first four keys of five presets.
void captureAndSend(PresetBuilder& builder) {
    // The rows follow the order of use: a capture leaves the picture on the clipboard, f3 pastes
    // it into the message and f4 sends it. On macOS the ⌃ in both shortcuts is what puts the
    // capture on the clipboard. Without it the picture is saved as a file, and f3 would paste
    // whatever was copied earlier.
    const Row rows[] = {
        {f1, keys("⌃⌘⇧4"), "Área → copiar|Area → copy|Área → copiar", cyan},
        {f2, keys("⌃⌘⇧3"), "Tela → copiar|Screen → copy|Pantalla → copiar", cyan},
        {f3, builtin(BuiltinAction::paste), "Colar|Paste|Pegar", blue},
        {f4, keys("↩"), "Enviar|Send|Enviar", green},
    };
    // Each caller follows with a second keys call on the same builder, so the two tables have to
    // name different controls. The callers start at f5, or at f7 for Telegram.
    builder.keys(rows);
}

} // namespace

// The local static is built the first time the function runs, and the language makes other threads
// wait while that happens. Later calls return the same object, so callers may hold the reference
// for as long as the program runs. The other accessors work the same way.
const FactoryPreset& FactoryCommunication::slack() {
    // The lambda captures nothing, so it depends on no local of this call, whenever it is run.
    static const FactoryPreset preset = Preset::app(
        "Slack", "com.tinyspeck.slackmacgap", "", PresetCategory::communication, std::nullopt, std::nullopt,
        {"Ir para um canal, escrever, buscar, não lidas, atividade e huddle.",
         "Jump to a channel, compose, search, unreads, activity and huddle.",
         "Ir a un canal, redactar, buscar, no leídos, actividad y huddle."},
        [](PresetBuilder& builder) {
            // The twelve F-keys are all taken, so the two unread jumps go on forwardDelete and
            // pageUp as a pair. A label without bars, such as Huddle, gives one text for the three
            // languages. Here ⎋ marks messages as read, while the other chat presets label the
            // same keystroke as cancel.
            const Row rows[] = {
                {f1, keys("⌘K"), "Ir para…|Jump to…|Ir a…", purple},
                {f2, keys("⌘N"), "Nova mensagem|New message|Nuevo mensaje", green},
                {f3, keys("⌘G"), "Buscar|Search|Buscar", cyan},
                {f4, keys("⌘F"), "Buscar aqui|Search here|Buscar aquí", cyan},
                {f5, keys("⇧⌘A"), "Não lidas|Unreads|Sin leer", blue},
                {f6, keys("⇧⌘M"), "Atividade|Activity|Actividad", yellow},
                {f7, keys("⇧⌘H"), "Huddle", pink},
                {f8, keys("⌘O"), "Enviar arquivo|Upload a file|Subir un archivo", lime},
                {f9, keys("⌘."), "Ocultar painel|Hide the sidebar|Ocultar el panel", indigo},
                {f10, keys("⇧⌘Y"), "Definir status|Set a status|Definir estado", teal},
                {f11, keys("⌘["), "Voltar|Back|Atrás", blue},
                {f12, keys("⎋"), "Marcar como lido|Mark as read|Marcar como leído", green},
                {forwardDelete, keys("⌥⇧↑"), "Não lida anterior|Previous unread|Anterior sin leer", orange},
                {pageUp, keys("⌥⇧↓"), "Próxima não lida|Next unread|Siguiente sin leer", orange},
            };
            // A fixed knob has one job, so no knobPress row is needed to change its mode.
            builder.keys(rows);
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::scrollVertical)));
            builder.accent("#9B5CFF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryCommunication::whatsApp() {
    static const FactoryPreset preset = Preset::app(
        "WhatsApp", "net.whatsapp.WhatsApp", "", PresetCategory::communication, std::nullopt, std::nullopt,
        {"Capture a tela, cole e envie com uma tecla cada, e abra nova conversa, busca e emojis.",
         "Capture the screen, paste and send with one key each, and open a new chat, search and emojis.",
         "Captura la pantalla, pega y envía con una tecla cada una, y abre nuevo chat, búsqueda y emojis."},
        [](PresetBuilder& builder) {
            captureAndSend(builder);
            // Starts at f5 because captureAndSend has taken f1 to f4; f8 stays free. The emoji row
            // uses a system command, so it does not rely on a shortcut of the chat app.
            const Row rows[] = {
                {f5, keys("⌘N"), "Nova conversa|New chat|Nuevo chat", green},
                {f6, keys("⌘F"), "Buscar|Search|Buscar", cyan},
                {f7, system(SystemCommand::emojiPalette), "Emojis|Emoji picker|Emojis", amber},
                {f9, keys("⎋"), "Cancelar|Cancel|Cancelar", orange},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::scrollVertical)));
            // The Messages preset uses the same green, so an accent colour cannot serve to tell
            // presets apart.
            builder.accent("#2ECC71", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryCommunication::telegram() {
    static const FactoryPreset preset = Preset::app(
        "Telegram", "ru.keepcoder.Telegram", "", PresetCategory::communication, std::nullopt, std::nullopt,
        {"Capture a tela, cole e envie com uma tecla cada, busque e abra emojis sem tirar a mão do teclado.",
         "Capture the screen, paste and send with one key each, search and open emojis without leaving the "
         "keyboard.",
         "Captura la pantalla, pega y envía con una tecla cada una, busca y abre emojis sin soltar el "
         "teclado."},
        [](PresetBuilder& builder) {
            captureAndSend(builder);
            // f5, f6 and f9 are left free. Search and emojis therefore sit one key further right
            // than in the WhatsApp preset (f7 and f8 instead of f6 and f7), and cancel is on f10
            // instead of f9. Between the two presets only f1 to f4 can be relied on to match.
            const Row rows[] = {
                {f7, keys("⌘F"), "Buscar|Search|Buscar", cyan},
                {f8, system(SystemCommand::emojiPalette), "Emojis|Emoji picker|Emojis", amber},
                {f10, keys("⎋"), "Cancelar|Cancel|Cancelar", orange},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::scrollVertical)));
            builder.accent("#22D3EE", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryCommunication::signal() {
    static const FactoryPreset preset =
        Preset::app("Signal", "org.whispersystems.signal-desktop", "", PresetCategory::communication,
                    std::nullopt, std::nullopt,
                    {"Capture a tela, cole e envie com uma tecla cada, e abra nova conversa, busca e emojis.",
                     "Capture the screen, paste and send with one key each, and open a new conversation, "
                     "search and emojis.",
                     "Captura la pantalla, pega y envía con una tecla cada una, y abre nueva conversación, "
                     "búsqueda y emojis."},
                    [](PresetBuilder& builder) {
                        captureAndSend(builder);
                        // f5, f6, f7 and f9 match the WhatsApp preset, and f8 adds a line break.
                        // It is needed because ↩ on f4 sends at once, so a message of several
                        // lines takes ⇧↩ between them.
                        const Row rows[] = {
                            {f5, keys("⌘N"), "Nova conversa|New conversation|Nueva conversación", green},
                            {f6, keys("⌘F"), "Buscar|Search|Buscar", cyan},
                            {f7, system(SystemCommand::emojiPalette), "Emojis|Emoji picker|Emojis", amber},
                            {f8, keys("⇧↩"), "Nova linha|New line|Nueva línea", purple},
                            {f9, keys("⎋"), "Cancelar|Cancel|Cancelar", orange},
                        };
                        builder.keys(rows);
                        builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::scrollVertical)));
                        builder.accent("#2F80FF", ProfileTypeDesign::standard);
                    });
    return preset;
}

const FactoryPreset& FactoryCommunication::messages() {
    // The app's name differs by language, so it is given in three forms. The two optional
    // arguments, which the other four chat apps leave as std::nullopt, get the Portuguese form,
    // once in lower case and once with a capital.
    static const FactoryPreset preset = Preset::app(
        "Mensagens|Messages|Mensajes", "com.apple.MobileSMS", "", PresetCategory::communication, "mensagens",
        "Mensagens",
        {"Capture a tela, cole e envie com uma tecla cada, e abra nova mensagem, busca, detalhes e emojis.",
         "Capture the screen, paste and send with one key each, and open a new message, search, details and "
         "emojis.",
         "Captura la pantalla, pega y envía con una tecla cada una, y abre nuevo mensaje, búsqueda, detalles "
         "y emojis."},
        [](PresetBuilder& builder) {
            captureAndSend(builder);
            // Details takes f7, which moves the emoji picker to f8; cancel stays on f9 as in the
            // WhatsApp and Signal presets.
            const Row rows[] = {
                {f5, keys("⌘N"), "Nova mensagem|New message|Nuevo mensaje", green},
                {f6, keys("⌘F"), "Buscar|Search|Buscar", cyan},
                {f7, keys("⌥⌘I"), "Detalhes|Details|Detalles", indigo},
                {f8, system(SystemCommand::emojiPalette), "Emojis|Emoji picker|Emojis", amber},
                {f9, keys("⎋"), "Cancelar|Cancel|Cancelar", orange},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::scrollVertical)));
            builder.accent("#2ECC71", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryCommunication::gmail() {
    // Made as a situation and not as an app because Gmail runs inside a browser: there is no
    // bundle identifier of its own to give.
    static const FactoryPreset preset = Preset::situation(
        "Gmail no navegador|Gmail in the browser|Gmail en el navegador", "gmail-no-navegador", "",
        PresetCategory::communication, {},
        {"Escrever, buscar, navegar, arquivar, responder e encaminhar no Gmail. Ligue os atalhos nas "
         "configurações dele.",
         "Compose, search, move around, archive, reply and forward in Gmail. Turn the shortcuts on in its "
         "settings.",
         "Redactar, buscar, moverse, archivar, responder y reenviar en Gmail. Activa los atajos en sus "
         "ajustes."},
        [](PresetBuilder& builder) {
            // Most of these are bare letters, which Gmail obeys only when its keyboard shortcuts
            // are turned on and the cursor is outside a text field; inside one, f7 would simply
            // type an e. Case matters too: f6 sends u to go back to the list, while f11 sends ⇧U
            // to mark as unread.
            const Row rows[] = {
                {f1, keys("c"), "Escrever|Compose|Redactar", green},
                {f2, keys("/"), "Buscar|Search|Buscar", cyan},
                {f3, keys("j"), "Conversa seguinte|Next conversation|Conversación siguiente", blue},
                {f4, keys("k"), "Conversa anterior|Previous conversation|Conversación anterior", blue},
                {f5, keys("o"), "Abrir conversa|Open conversation|Abrir conversación", indigo},
                {f6, keys("u"), "Voltar à lista|Back to the list|Volver a la lista", indigo},
                {f7, keys("e"), "Arquivar|Archive|Archivar", teal},
                {f8, keys("r"), "Responder|Reply|Responder", blue},
                {f9, keys("a"), "Responder a todos|Reply all|Responder a todos", blue},
                {f10, keys("f"), "Encaminhar|Forward|Reenviar", cyan},
                {f11, keys("⇧U"), "Marcar como não lida|Mark as unread|Marcar como no leído", lime},
                {f12, keys("z"), "Desfazer|Undo|Deshacer", amber},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::scrollVertical)));
            builder.accent("#E53935", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryCommunication::sendScreenshots() {
    static const FactoryPreset preset = Preset::situation(
        "Mandar prints|Send screenshots|Enviar capturas", "mandar-prints", "", PresetCategory::communication,
        {},
        {"Capture área ou tela direto para a área de transferência, cole, envie e grave a tela, em qualquer "
         "chat ou e-mail.",
         "Capture an area or the screen straight to the clipboard, paste, send and record the screen, in any "
         "chat or email.",
         "Captura un área o la pantalla directo al portapapeles, pega, envía y graba la pantalla, en "
         "cualquier chat o correo."},
        [](PresetBuilder& builder) {
            captureAndSend(builder);
            // f5 has no ⌃, unlike f1 and f2: it opens the macOS capture toolbar, where a window or
            // a recording can be chosen. f6 differs from the shared f3 in dropping the formatting,
            // so it suits copied text and not a captured picture.
            const Row rows[] = {
                {f5, keys("⌘⇧5"), "Janela ou gravação…|Window or recording…|Ventana o grabación…", red},
                {f6, system(SystemCommand::pastePlainText),
                 "Colar sem formatação|Paste plain text|Pegar sin formato", lime},
                {f7, system(SystemCommand::emojiPalette), "Emojis|Emoji picker|Emojis", amber},
                {f8, keys("⎋"), "Cancelar|Cancel|Cancelar", orange},
                {f9, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", purple},
            };
            builder.keys(rows);
            // No knob is set in this preset, so the knob keeps whatever the builder starts with.
            builder.accent("#22D3EE", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryCommunication::replyByVoice() {
    static const FactoryPreset preset = Preset::situation(
        "Responder por voz|Reply by voice|Responder por voz", "responder-por-voz", "",
        PresetCategory::communication, {},
        {"Dite a resposta, corrija com o botão e envie, em qualquer chat. Segure a tecla ou ligue e "
         "desligue.",
         "Dictate the reply, fix it with the knob and send it, in any chat. Hold the key or switch it on and "
         "off.",
         "Dicta la respuesta, corrígela con la rueda y envíala, en cualquier chat. Mantén la tecla o "
         "actívala y desactívala."},
        [](PresetBuilder& builder) {
            // f1 and f2 start the same dictation in two ways, held or switched on and off. This
            // preset does not use captureAndSend, so send sits on f3 here and not on f4. The
            // knobPress row is what moves the cycling knob below to its next mode; it carries no
            // colour.
            const Row rows[] = {
                {f1, dictate(DictationMode::hold), "Ditar (segure)|Dictate (hold)|Dictar (mantén)", pink},
                {f2, dictate(DictationMode::toggle),
                 "Ditar (liga e desliga)|Dictate (on and off)|Dictar (activa y desactiva)", purple},
                {f3, keys("↩"), "Enviar|Send|Enviar", green},
                {f4, keys("⇧↩"), "Nova linha|New line|Nueva línea", cyan},
                {f5, builtin(BuiltinAction::undo), "Desfazer|Undo|Deshacer", amber},
                {f6, builtin(BuiltinAction::selectAll), "Selecionar tudo|Select all|Seleccionar todo", blue},
                {f7, keys("⌫"), "Apagar|Delete|Borrar", red},
                {f8, system(SystemCommand::emojiPalette), "Emojis|Emoji picker|Emojis", orange},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The modes run in the order of a correction: move by word to the mistake, press,
            // select it by word, then delete with f7 or dictate again. One more press reaches undo
            // and redo. The two text functions need a TextUnit, so they have their own makers,
            // while knob() takes just a kind.
            builder.knob(PresetKnob::cycling({KnobFunction::textCursor(TextUnit::word),
                                              KnobFunction::selectText(TextUnit::word),
                                              knob(KnobFunctionKind::undoRedo)}));
            builder.accent("#FF4FA3", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryList& FactoryCommunication::all() {
    // The names resolve to this struct's own functions first, so signal() here is the preset and
    // not the C library function. A new preset appears in the list only once it is added here, and
    // its place in the braces is its place in the order.
    static const FactoryList list = factoryList(
        {slack(), whatsApp(), telegram(), signal(), messages(), gmail(), sendScreenshots(), replyByVoice()});
    return list;
}

} // namespace kestrune
