/*
 * Fills the presets for video calls and for giving a presentation, mostly with the shortcuts of
 * the app or site concerned. Each preset function creates its static on the first call and then
 * returns the same object; the lambda inside passes rows, knob and colours to a PresetBuilder. The
 * lists are layered: otherMeetingPresets() gathers five presets, and all() places that list beside
 * googleMeet() and granola(). Knob functions are written out as KnobFunctionKind::volume, because
 * only KeyControl is opened by a using enum here.
 */
#include "VeskPresets/Factory/FactoryMeetings.hpp"

#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace PresetPalette;
using namespace FactoryNotation;
using enum KeyControl;

} // namespace

// Meet runs in a browser tab, so there is no app to tie the preset to and the user pins it for the
// call. It is the one preset defined here that sets a lighting scheme in place of an accent.
const FactoryPreset& FactoryMeetings::googleMeet() {
    static const FactoryPreset preset = Preset::situation(
        "Google Meet", "google-meet", "", PresetCategory::meetings, {},
        {"Microfone, câmera, mão levantada, chat e legendas na ponta dos dedos. Fixe o perfil durante a "
         "chamada.",
         "Mic, camera, raised hand, chat and captions at your fingertips. Pin the profile during the call.",
         "Micrófono, cámara, mano levantada, chat y subtítulos al alcance. Fija el perfil durante la "
         "llamada."},
        [](PresetBuilder& builder) {
            // These chords work only while the Meet page has the focus. In another tab ⌘D is
            // usually the browser's bookmark command, and ⌘W closes whichever tab is in front,
            // which is why the f12 label says that leaving closes the tab. "Chat" has no bars, as
            // the word is the same in all three languages.
            const Row rows[] = {
                {f1, keys("⌘D"), "Microfone|Microphone|Micrófono", green},
                {f2, keys("⌘E"), "Câmera|Camera|Cámara", blue},
                {f3, keys("⌃⌘H"), "Levantar a mão|Raise hand|Levantar la mano", yellow},
                {f4, keys("⌃⌘C"), "Chat", cyan},
                {f5, keys("⌃⌘P"), "Participantes|People|Participantes", teal},
                {f6, keys("C"), "Legendas|Captions|Subtítulos", purple},
                {f7, keys("⌃⌘T"), "Apresentar|Present|Presentar", indigo},
                {f12, keys("⌘W"), "Sair (fecha a aba)|Leave (closes the tab)|Salir (cierra la pestaña)", red},
                {knobPress, keys("⌘D"), "Microfone|Microphone|Micrófono"},
            };
            // keys has to run before the scheme call below, which reads builder.colors(). With
            // these rows f1 to f7 and f12 have a colour, so eight keys light up; knobPress has
            // none and adds nothing.
            builder.keys(rows);
            // Turning and pressing the knob do unrelated things: turning changes the sound level,
            // while pressing sends ⌘D, the microphone toggle that is also on f1.
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::volume)));
            // The scheme lights exactly the keys that have a colour, in that colour.
            builder.scheme("Reunião|Meeting|Reunión", builder.colors(), OtherKeysLight::off, 6);
        });
    return preset;
}

const FactoryPreset& FactoryMeetings::zoom() {
    // The name repeats "Zoom" for each language in the same barred form the labels use. Both
    // optional arguments are std::nullopt, as in the Teams preset.
    static const FactoryPreset preset = Preset::app(
        "Zoom|Zoom|Zoom", "us.zoom.xos", "", PresetCategory::meetings, std::nullopt, std::nullopt,
        {"Microfone, câmera, compartilhar tela, mão levantada, participantes, chat e gravação a uma tecla.",
         "Mic, camera, share screen, raise hand, participants, chat and recording on one key.",
         "Micrófono, cámara, compartir pantalla, mano levantada, participantes, chat y grabación en una "
         "tecla."},
        [](PresetBuilder& builder) {
            // The knobPress row repeats the microphone chord of f1, so a change to ⇧⌘A has to be
            // made in both rows. This table fills f1 to f11 and has no key for leaving the call,
            // unlike the Meet, Teams and Jitsi presets, which keep one on f12.
            const Row rows[] = {
                {f1, keys("⇧⌘A"), "Microfone|Microphone|Micrófono", green},
                {f2, keys("⇧⌘V"), "Câmera|Camera|Cámara", blue},
                {f3, keys("⇧⌘S"), "Compartilhar tela|Share screen|Compartir pantalla", indigo},
                {f4, keys("⇧⌘T"), "Pausar o compartilhamento|Pause sharing|Pausar el uso compartido", purple},
                {f5, keys("⌥Y"), "Levantar a mão|Raise hand|Levantar la mano", yellow},
                {f6, keys("⌘U"), "Participantes|Participants|Participantes", teal},
                {f7, keys("⇧⌘H"), "Chat", cyan},
                {f8, keys("⇧⌘R"), "Gravar|Record|Grabar", red},
                {f9, keys("⇧⌘W"), "Galeria ou orador|Gallery or speaker|Galería u orador", purple},
                {f10, keys("⇧⌘F"), "Tela cheia|Full screen|Pantalla completa", blue},
                {f11, keys("⌘I"), "Convidar|Invite|Invitar", lime},
                {knobPress, keys("⇧⌘A"), "Microfone|Microphone|Micrófono"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::volume)));
            builder.accent("#2F80FF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryMeetings::teams() {
    // The identifier ends in teams2. Without the digit it would be a different bundle identifier,
    // so the 2 is not a typing slip.
    static const FactoryPreset preset =
        Preset::app("Microsoft Teams|Microsoft Teams|Microsoft Teams", "com.microsoft.teams2", "",
                    PresetCategory::meetings, std::nullopt, std::nullopt,
                    {"Microfone, câmera, mão levantada, compartilhar, desligar, busca e novo chat.",
                     "Mic, camera, raise hand, share, hang up, search and a new chat.",
                     "Micrófono, cámara, mano levantada, compartir, colgar, búsqueda y nuevo chat."},
                    [](PresetBuilder& builder) {
                        // Shift alone separates sharing the screen, ⇧⌘E, from search, ⌘E. The same
                        // ⌘E is the camera in the Meet preset, so rows can't be copied between the
                        // two by chord. Hang up sits on f12, well away from the microphone and
                        // camera keys.
                        const Row rows[] = {
                            {f1, keys("⇧⌘M"), "Microfone|Microphone|Micrófono", green},
                            {f2, keys("⇧⌘O"), "Câmera|Camera|Cámara", blue},
                            {f3, keys("⇧⌘K"), "Levantar a mão|Raise hand|Levantar la mano", yellow},
                            {f4, keys("⇧⌘E"), "Compartilhar tela|Share screen|Compartir pantalla", indigo},
                            {f5, keys("⌘E"), "Buscar|Search|Buscar", cyan},
                            {f10, keys("⌘N"), "Novo chat|New chat|Nuevo chat", lime},
                            {f12, keys("⇧⌘H"), "Desligar|Hang up|Colgar", red},
                            {knobPress, keys("⇧⌘M"), "Microfone|Microphone|Micrófono"},
                        };
                        builder.keys(rows);
                        builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::volume)));
                        builder.accent("#5B6CFF", ProfileTypeDesign::standard);
                    });
    return preset;
}

const FactoryPreset& FactoryMeetings::jitsiMeet() {
    static const FactoryPreset preset = Preset::situation(
        "Jitsi Meet|Jitsi Meet|Jitsi Meet", "jitsi-meet", "", PresetCategory::meetings, {},
        {"Microfone, câmera, compartilhar tela, mão levantada, chat e grade, com as letras do próprio Jitsi.",
         "Mic, camera, share screen, raise hand, chat and tile view, with Jitsi's own letter shortcuts.",
         "Micrófono, cámara, compartir pantalla, mano levantada, chat y cuadrícula, con las letras del "
         "propio Jitsi."},
        [](PresetBuilder& builder) {
            // Tile view is a bare W and leaving is ⌘W, so a stray Command symbol in the f6 row
            // would make that key close the tab. The letters act as shortcuts only outside the
            // chat field; while a message is being typed they are plain text.
            const Row rows[] = {
                {f1, keys("M"), "Microfone|Microphone|Micrófono", green},
                {f2, keys("V"), "Câmera|Camera|Cámara", blue},
                {f3, keys("D"), "Compartilhar tela|Share screen|Compartir pantalla", indigo},
                {f4, keys("R"), "Levantar a mão|Raise hand|Levantar la mano", yellow},
                {f5, keys("C"), "Chat", cyan},
                {f6, keys("W"), "Grade de participantes|Tile view|Cuadrícula", teal},
                {f12, keys("⌘W"), "Sair (fecha a aba)|Leave (closes the tab)|Salir (cierra la pestaña)", red},
                {knobPress, keys("M"), "Microfone|Microphone|Micrófono"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::volume)));
            builder.accent("#2F80FF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryMeetings::anyMeeting() {
    // The slug follows the Portuguese name, without accents and brackets: "Reunião (qualquer app)"
    // becomes "reuniao-qualquer-app".
    static const FactoryPreset preset = Preset::situation(
        "Reunião (qualquer app)|Meeting (any app)|Reunión (cualquier app)", "reuniao-qualquer-app", "",
        PresetCategory::meetings, {},
        {"Para qualquer chamada: silenciar o som, volume, limpar a Mesa antes de compartilhar, trocar de "
         "janela e tela cheia.",
         "For any call: mute the sound, volume, clear the Desktop before sharing, switch windows and full "
         "screen.",
         "Para cualquier llamada: silenciar el sonido, volumen, despejar el Escritorio, cambiar de ventana y "
         "pantalla completa."},
        [](PresetBuilder& builder) {
            // Every row uses a builtin action and none a typed shortcut, because the preset can't
            // know which call app is in front. For the same reason there is no microphone key:
            // mute on f1 and on the knob press silences the sound the user hears, and the others
            // on the call still hear the user.
            const Row rows[] = {
                {f1, builtin(BuiltinAction::mute), "Silenciar o som|Mute sound|Silenciar sonido", orange},
                {f2, builtin(BuiltinAction::volumeDown), "Volume −|Volume −|Volumen −", blue},
                {f3, builtin(BuiltinAction::volumeUp), "Volume +|Volume +|Volumen +", blue},
                {f4, builtin(BuiltinAction::showDesktop),
                 "Limpar a Mesa|Clear the Desktop|Despejar el Escritorio", teal},
                {f5, builtin(BuiltinAction::screenshot), "Captura de tela|Screenshot|Captura de pantalla",
                 pink},
                {f6, builtin(BuiltinAction::missionControl), "Visão geral|Overview|Vista general", indigo},
                {f7, builtin(BuiltinAction::appWindows), "Janelas do app|App windows|Ventanas de la app",
                 indigo},
                {f8, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", cyan},
                {f9, builtin(BuiltinAction::copy), "Copiar|Copy|Copiar", purple},
                {f10, builtin(BuiltinAction::paste), "Colar|Paste|Pegar", purple},
                {f12, builtin(BuiltinAction::closeWindow),
                 "Fechar a janela|Close the window|Cerrar la ventana", red},
                {knobPress, builtin(BuiltinAction::mute), "Silenciar o som|Mute sound|Silenciar sonido"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::volume)));
            builder.accent("#14B8A6", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryMeetings::presentation() {
    static const FactoryPreset preset = Preset::situation(
        "Apresentação|Presenting|Presentación", "apresentacao", "", PresetCategory::meetings, {},
        {"Iniciar, avançar, voltar, tela preta e branca e sair, para Keynote, PowerPoint e Google Slides.",
         "Start, next, previous, black and white screen and exit, for Keynote, PowerPoint and Google Slides.",
         "Iniciar, avanzar, volver, pantalla negra y blanca y salir, para Keynote, PowerPoint y Google "
         "Slides."},
        [](PresetBuilder& builder) {
            // Moving between slides, blanking the screen and ending the show use keys that the
            // three programs share. Starting a show differs, so f6 to f8 each hold one way to do
            // it and name the program in the label. The split Spanish text on f6 is one label,
            // joined by the compiler. B blanks the screen and brings it back, so f3 and the knob
            // press both work as toggles.
            const Row rows[] = {
                {f1, keys("←"), "Slide anterior|Previous slide|Diapositiva anterior", purple},
                {f2, keys("→"), "Próximo slide|Next slide|Siguiente diapositiva", purple},
                {f3, keys("B"), "Tela preta|Black screen|Pantalla negra", KeyColor::white},
                {f4, keys("W"), "Tela branca|White screen|Pantalla blanca", yellow},
                {f5, keys("⎋"), "Sair do show|End the show|Salir del show", red},
                {f6, keys("⇧⌘↩"),
                 "Do início (PowerPoint, Slides)|From start (PowerPoint, Slides)|Desde el inicio (PPT, "
                 "Slides)",
                 green},
                {f7, keys("⌘↩"), "Do slide atual (Slides)|From this slide (Slides)|Desde esta (Slides)",
                 green},
                {f8, keys("⌥⌘P"), "Apresentar (Keynote)|Play (Keynote)|Presentar (Keynote)", green},
                {f12, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", cyan},
                {knobPress, keys("B"), "Tela preta|Black screen|Pantalla negra"},
            };
            builder.keys(rows);
            // The knob is fixed on frameStep, the function the video presets pair with volume.
            // Volume is left out here, so turning the knob during a talk can't change the sound by
            // accident.
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::frameStep)));
            builder.accent("#E5392F", ProfileTypeDesign::standard);
        });
    return preset;
}

// Groups the presets that all() takes in as a block. Adding a new meeting preset here is enough
// for it to reach all() as well.
const FactoryList& FactoryMeetings::otherMeetingPresets() {
    static const FactoryList list = factoryList({zoom(), teams(), jitsiMeet(), anyMeeting(), presentation()});
    return list;
}

const FactoryList& FactoryMeetings::all() {
    // The first braces hold single presets and the second hold whole lists, so a preset belongs in
    // the first and a FactoryList in the second. Naming zoom() or another member of the nested
    // list in the first braces too would enter it twice.
    static const FactoryList list = factoryList({googleMeet(), granola()}, {otherMeetingPresets()});
    return list;
}

} // namespace kestrune
