/*
 * Fills the ready-made presets for media players, video sites, readers and image viewers with
 * keys, a knob function and an accent. Each preset is a function-local static: the first call
 * creates it, once even with several threads, and the returned reference stays valid for the life
 * of the program. Its content sits in a captureless lambda that gives a PresetBuilder the key rows
 * first, then the knob, then the accent. all() calls the preset functions and keeps the results as
 * one list. The using lines in the unnamed namespace reach the whole file, so the tables can use
 * short names.
 */
#include "VeskPresets/Factory/FactoryMedia.hpp"

#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace FactoryNotation;
using namespace PresetPalette;
using enum KeyControl;
using enum KnobFunctionKind;

} // namespace

// Presets are made in two ways. Preset::app takes a bundle identifier after the name, while
// Preset::situation takes a slug such as "youtube" in that place. This is an app preset, and the
// only one of them in this file that passes std::nullopt where the others pass a slug.
const FactoryPreset& FactoryMedia::spotify() {
    // The three descriptions are Portuguese, English and Spanish, in that order. Nothing tags a
    // string with its language, so swapping two of them still compiles and puts the wrong text
    // under a language.
    static const FactoryPreset preset = Preset::app(
        "Spotify", "com.spotify.client", "", PresetCategory::media, std::nullopt, std::nullopt,
        {"Tocar, pular, aleatório, repetir e curtir, com as teclas acesas no verde do Spotify.",
         "Play, skip, shuffle, repeat and like, with the keys lit in Spotify green.",
         "Reproducir, saltar, aleatorio, repetir y me gusta, con las teclas en el verde de Spotify."},
        [](PresetBuilder& builder) {
            // A row gives a control, an action, a label and, optionally, a colour; the knobPress
            // row stops after the label. The label packs three languages into one string split by
            // bars, in the order of the descriptions: "Aleatório|Shuffle|Aleatorio". A label
            // therefore must not contain a bar of its own. The sign in "Volume −" is a true minus,
            // not the ASCII hyphen, so a search for the hyphen misses it.
            const Row rows[] = {
                {f1, builtin(BuiltinAction::previousTrack), "Faixa anterior|Previous track|Pista anterior",
                 KeyColor::spotifyGreen},
                {f2, builtin(BuiltinAction::playPause), "Tocar/pausar|Play/pause|Reproducir/pausar",
                 KeyColor::spotifyGreen},
                {f3, builtin(BuiltinAction::nextTrack), "Próxima faixa|Next track|Siguiente pista",
                 KeyColor::spotifyGreen},
                {f4, keys("⌥S"), "Aleatório|Shuffle|Aleatorio", lime},
                {f5, keys("⌥R"), "Repetir|Repeat|Repetir", lime},
                {f6, keys("⌥⇧B"), "Curtir|Like|Me gusta", pink},
                {f7, builtin(BuiltinAction::mute), "Mudo|Mute|Silenciar", orange},
                {f8, builtin(BuiltinAction::volumeDown), "Volume −|Volume −|Volumen −", KeyColor::white},
                {f9, builtin(BuiltinAction::volumeUp), "Volume +|Volume +|Volumen +", KeyColor::white},
                {knobPress, builtin(BuiltinAction::playPause), "Tocar/pausar|Play/pause|Reproducir/pausar"},
            };
            // The rows array is a local of the lambda and is gone once the lambda returns, so
            // nothing that lives longer may keep a pointer into it.
            builder.keys(rows);
            // A fixed knob has one function, so turning it means volume throughout. Presets whose
            // knob has several functions use PresetKnob::cycling instead.
            builder.knob(PresetKnob::fixed(knob(volume), 1.0));
            // The accent is a hex string with two digits each for red, green and blue: #1DB954 is
            // 29, 185 and 84. It is independent of KeyColor::spotifyGreen on the first three rows,
            // so changing one leaves the other as it was.
            builder.accent("#1DB954", ProfileTypeDesign::standard);
        });
    return preset;
}

// Two kinds of action are mixed here. builtin() names a BuiltinAction, while keys() spells out a
// shortcut in macOS symbols, so "⌥⌘M" is Option+Command+M. Such a shortcut has a meaning only in
// the app that receives it and can't be carried over to another preset unchecked.
const FactoryPreset& FactoryMedia::appleMusic() {
    // The slug is the name in lower case with a hyphen for the space: "Apple Music" gives
    // "apple-music". It is written by hand, so renaming the preset does not change it.
    static const FactoryPreset preset = Preset::app(
        "Apple Music", "com.apple.Music", "", PresetCategory::media, "apple-music", std::nullopt,
        {"Tocar, pular, mini player e volume; o knob troca entre volume e faixas.",
         "Play, skip, the mini player and volume; the knob switches between volume and tracks.",
         "Reproducir, saltar, mini reproductor y volumen; la perilla alterna entre volumen y pistas."},
        [](PresetBuilder& builder) {
            // Each row names its own control, so the table can skip f4 and f5, and removing a row
            // does not shift the ones below it.
            const Row rows[] = {
                {f1, builtin(BuiltinAction::previousTrack), "Faixa anterior|Previous track|Pista anterior",
                 red},
                {f2, builtin(BuiltinAction::playPause), "Tocar/pausar|Play/pause|Reproducir/pausar", green},
                {f3, builtin(BuiltinAction::nextTrack), "Próxima faixa|Next track|Siguiente pista", red},
                {f6, keys("⌥⌘M"), "Mini player|Mini player|Mini reproductor", purple},
                {f7, builtin(BuiltinAction::mute), "Mudo|Mute|Silenciar", orange},
                {f8, builtin(BuiltinAction::volumeDown), "Volume −|Volume −|Volumen −", KeyColor::white},
                {f9, builtin(BuiltinAction::volumeUp), "Volume +|Volume +|Volumen +", KeyColor::white},
                {knobPress, builtin(BuiltinAction::playPause), "Tocar/pausar|Play/pause|Reproducir/pausar"},
            };
            builder.keys(rows);
            // The list has to agree with the description, which promises volume and tracks in
            // three languages; change them together. The short names volume and mediaTrack come
            // from the using enum at the top. Class scope is searched before that, so a
            // FactoryMedia member called volume would hide the enumerator here.
            builder.knob(PresetKnob::cycling({knob(volume), knob(mediaTrack)}));
            builder.accent("#FA243C", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryMedia::podcasts() {
    static const FactoryPreset preset = Preset::app(
        "Podcasts", "com.apple.podcasts", "", PresetCategory::media, "podcasts", std::nullopt,
        {"Tocar e pausar, voltar e avançar com as teclas de mídia, mudo e volume nos Podcasts.",
         "Play and pause, back and forward with the media keys, mute and volume in Podcasts.",
         "Reproducir y pausar, atrás y adelante con las teclas multimedia, silencio y volumen en Podcasts."},
        [](PresetBuilder& builder) {
            // Play/pause is the space key here, not the builtin playPause of the two music
            // presets. The knobPress row repeats it, so f2 and the knob act alike only as long as
            // both rows are edited together. f1 and f3 keep the builtin track actions under the
            // labels Back and Forward, since a label is free text that does not affect the action.
            const Row rows[] = {
                {f1, builtin(BuiltinAction::previousTrack), "Voltar|Back|Atrás", purple},
                {f2, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar", green},
                {f3, builtin(BuiltinAction::nextTrack), "Avançar|Forward|Adelante", purple},
                {f4, builtin(BuiltinAction::mute), "Mudo|Mute|Silenciar", orange},
                {f5, builtin(BuiltinAction::volumeDown), "Volume −|Volume −|Volumen −", KeyColor::white},
                {f6, builtin(BuiltinAction::volumeUp), "Volume +|Volume +|Volumen +", KeyColor::white},
                {knobPress, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar"},
            };
            builder.keys(rows);
            // The 1.0 is written out in the presets of this file that have a fixed knob. The
            // argument is optional, as the meeting presets call fixed with the function alone.
            builder.knob(PresetKnob::fixed(knob(volume), 1.0));
            builder.accent("#B150E2", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryMedia::appleTV() {
    // The Spanish description is two adjacent literals that the compiler joins into one, so the
    // space after "el" has to stay inside the quotes. A comma between the two would turn them into
    // a third and a fourth description.
    static const FactoryPreset preset = Preset::app(
        "TV", "com.apple.TV", "", PresetCategory::media, "apple-tv", std::nullopt,
        {"Tocar e pausar, tela cheia, mudo e volume no app TV; o knob ajusta o volume.",
         "Play and pause, full screen, mute and volume in the TV app; the knob sets the volume.",
         "Reproducir y pausar, pantalla completa, silencio y volumen en la app TV; la perilla ajusta el "
         "volumen."},
        [](PresetBuilder& builder) {
            // Mute and volume have no fixed place across presets: they are on f3 to f5 here, f4 to
            // f6 for podcasts and f7 to f9 for the two music apps. Look up the row before copying
            // a key number from another preset.
            const Row rows[] = {
                {f1, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar", green},
                {f2, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", blue},
                {f3, builtin(BuiltinAction::mute), "Mudo|Mute|Silenciar", orange},
                {f4, builtin(BuiltinAction::volumeDown), "Volume −|Volume −|Volumen −", KeyColor::white},
                {f5, builtin(BuiltinAction::volumeUp), "Volume +|Volume +|Volumen +", KeyColor::white},
                {knobPress, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::fixed(knob(volume), 1.0));
            builder.accent("#8E8E93", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryMedia::iina() {
    static const FactoryPreset preset = Preset::app(
        "IINA", "com.colliderli.iina", "", PresetCategory::media, "iina", std::nullopt,
        {"Tocar, voltar e avançar, velocidade, tela cheia e mudo no IINA; o knob corre pelo vídeo.",
         "Play, seek back and forward, speed, full screen and mute in IINA; the knob scrubs the video.",
         "Reproducir, retroceder y avanzar, velocidad, pantalla completa y silencio en IINA; la perilla "
         "recorre el vídeo."},
        [](PresetBuilder& builder) {
            // Full screen and mute use the player's own F and M, while the volume rows stay on
            // builtin actions. A bare letter is a shortcut only while the player takes the key;
            // with the cursor in a text field it is typed as text.
            const Row rows[] = {
                {f1, keys("←"), "Voltar|Seek back|Retroceder", blue},
                {f2, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar", green},
                {f3, keys("→"), "Avançar|Seek forward|Avanzar", blue},
                {f4, keys("⌘["), "Mais devagar|Slower|Más lento", purple},
                {f5, keys("⌘]"), "Mais rápido|Faster|Más rápido", purple},
                {f6, keys("F"), "Tela cheia|Full screen|Pantalla completa", cyan},
                {f7, keys("M"), "Mudo|Mute|Silenciar", orange},
                {f8, builtin(BuiltinAction::volumeDown), "Volume −|Volume −|Volumen −", KeyColor::white},
                {f9, builtin(BuiltinAction::volumeUp), "Volume +|Volume +|Volumen +", KeyColor::white},
                {knobPress, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar"},
            };
            builder.keys(rows);
            // The knob has two functions, but its press stays on play/pause, so no row in this
            // table changes the knob mode. The reading and picture presets further down bind the
            // press to nextKnobMode for that.
            builder.knob(PresetKnob::cycling({knob(frameStep), knob(volume)}));
            builder.accent("#7C5CFF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryMedia::vlc() {
    static const FactoryPreset preset = Preset::app(
        "VLC", "org.videolan.vlc", "", PresetCategory::media, "vlc", std::nullopt,
        {"Tocar, parar, anterior e próximo, tela cheia, legendas, faixa de áudio e volume no VLC.",
         "Play, stop, previous and next, full screen, subtitles, audio track and volume in VLC.",
         "Reproducir, parar, anterior y siguiente, pantalla completa, subtítulos, pista de audio y volumen "
         "en VLC."},
        [](PresetBuilder& builder) {
            // Mute and volume are VLC's own shortcuts, not builtin actions, so they act on the
            // player's volume. Mute "⌥⌘↓" and volume down "⌘↓" differ only by Option; losing that
            // symbol would turn the mute key into a second volume down key.
            const Row rows[] = {
                {f1, keys("⌘←"), "Anterior|Previous|Anterior", blue},
                {f2, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar", green},
                {f3, keys("⌘→"), "Próximo|Next|Siguiente", blue},
                {f4, keys("⌘."), "Parar|Stop|Parar", red},
                {f5, keys("⌘F"), "Tela cheia|Full screen|Pantalla completa", cyan},
                {f6, keys("S"), "Legendas|Subtitles|Subtítulos", purple},
                {f7, keys("L"), "Faixa de áudio|Audio track|Pista de audio", purple},
                {f8, keys("⌥⌘↓"), "Mudo|Mute|Silenciar", orange},
                {f9, keys("⌘↓"), "Volume −|Volume −|Volumen −", KeyColor::white},
                {f10, keys("⌘↑"), "Volume +|Volume +|Volumen +", KeyColor::white},
                {knobPress, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar"},
            };
            builder.keys(rows);
            // The knob's volume is a KnobFunctionKind and is not tied to the ⌘↓ and ⌘↑ rows above,
            // so editing those rows leaves the knob unchanged.
            builder.knob(PresetKnob::cycling({knob(volume), knob(mediaTrack)}));
            builder.accent("#FF8800", ProfileTypeDesign::standard);
        });
    return preset;
}

// A website has no bundle identifier of its own, and the browser's would cover every other page
// too. That is why this is a situation preset and why its description asks the user to pin the
// profile in the browser.
const FactoryPreset& FactoryMedia::youtube() {
    static const FactoryPreset preset =
        Preset::situation("YouTube", "youtube", "", PresetCategory::media, {},
                          {"As teclas do player: pausar, ±10 s, velocidade, legendas, tela cheia e mudo. "
                           "Fixe o perfil no navegador.",
                           "The player's own keys: pause, ±10 s, speed, captions, full screen and mute. Pin "
                           "the profile in the browser.",
                           "Las teclas del reproductor: pausar, ±10 s, velocidad, subtítulos, pantalla "
                           "completa y silencio. Fija el perfil."},
                          [](PresetBuilder& builder) {
                              // YouTube takes < and > for slower and faster. "⇧," and "⇧." produce
                              // them on layouts that have those signs above the comma and the full
                              // stop, such as the US one. The single letters reach the player only
                              // while the search box or a comment field does not have the focus.
                              const Row rows[] = {
                                  {f1, keys("J"), "Voltar 10 s|Back 10 s|Atrás 10 s", blue},
                                  {f2, keys("K"), "Tocar/pausar|Play/pause|Reproducir/pausar", green},
                                  {f3, keys("L"), "Avançar 10 s|Forward 10 s|Adelante 10 s", blue},
                                  {f4, keys("⇧,"), "Mais devagar|Slower|Más lento", purple},
                                  {f5, keys("⇧."), "Mais rápido|Faster|Más rápido", purple},
                                  {f6, keys("C"), "Legendas|Captions|Subtítulos", yellow},
                                  {f7, keys("M"), "Mudo|Mute|Silenciar", orange},
                                  {f8, keys("F"), "Tela cheia|Full screen|Pantalla completa", cyan},
                                  {f10, keys("I"), "Mini player|Mini player|Mini reproductor", cyan},
                                  {f11, keys("⇧P"), "Vídeo anterior|Previous video|Vídeo anterior", red},
                                  {f12, keys("⇧N"), "Próximo vídeo|Next video|Siguiente vídeo", red},
                                  {knobPress, keys("K"), "Tocar/pausar|Play/pause|Reproducir/pausar"},
                              };
                              builder.keys(rows);
                              // The video presets with this pair list frameStep before volume,
                              // while Apple Music and VLC put volume first and pair it with
                              // mediaTrack. Keep the order in mind when copying a knob line
                              // between presets.
                              builder.knob(PresetKnob::cycling({knob(frameStep), knob(volume)}));
                              builder.accent("#FF0033", ProfileTypeDesign::standard);
                          });
    return preset;
}

const FactoryPreset& FactoryMedia::netflix() {
    static const FactoryPreset preset =
        Preset::situation("Netflix", "netflix", "", PresetCategory::media, {},
                          {"Pausar, ±10 s, volume, tela cheia e mudo com as teclas do player da Netflix. "
                           "Fixe o perfil no navegador.",
                           "Pause, ±10 s, volume, full screen and mute with the Netflix player's keys. Pin "
                           "the profile in the browser.",
                           "Pausar, ±10 s, volumen, pantalla completa y silencio con las teclas de Netflix. "
                           "Fija el perfil en el navegador."},
                          [](PresetBuilder& builder) {
                              // The "10 s" in the labels describes the jump made by the Netflix
                              // player; nothing here sets that length. Volume goes through the ↓
                              // and ↑ keys, which the page handles itself, so these two rows need
                              // the player to have the focus, unlike the builtin volume rows used
                              // for IINA.
                              const Row rows[] = {
                                  {f1, keys("←"), "Voltar 10 s|Back 10 s|Atrás 10 s", blue},
                                  {f2, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar", green},
                                  {f3, keys("→"), "Avançar 10 s|Forward 10 s|Adelante 10 s", blue},
                                  {f4, keys("F"), "Tela cheia|Full screen|Pantalla completa", cyan},
                                  {f5, keys("M"), "Mudo|Mute|Silenciar", orange},
                                  {f6, keys("↓"), "Volume −|Volume −|Volumen −", KeyColor::white},
                                  {f7, keys("↑"), "Volume +|Volume +|Volumen +", KeyColor::white},
                                  {knobPress, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar"},
                              };
                              builder.keys(rows);
                              builder.knob(PresetKnob::cycling({knob(frameStep), knob(volume)}));
                              builder.accent("#E50914", ProfileTypeDesign::standard);
                          });
    return preset;
}

const FactoryPreset& FactoryMedia::kindle() {
    static const FactoryPreset preset = Preset::app(
        "Kindle", "com.amazon.Kindle", "", PresetCategory::media, "kindle", std::nullopt,
        {"Virar página para um lado e para o outro, buscar e tela cheia; o knob vira as páginas.",
         "Turn the page either way, search and full screen; the knob turns the pages.",
         "Pasar página hacia un lado y hacia el otro, buscar y pantalla completa; la perilla pasa las "
         "páginas."},
        [](PresetBuilder& builder) {
            // A reader has nothing to play or pause, so the knob press is used for nextKnobMode
            // and the user can change the knob's function without leaving it. This row belongs
            // with the cycling list below: with a fixed knob there would be no other mode to go
            // to.
            const Row rows[] = {
                {f1, keys("←"), "Página anterior|Previous page|Página anterior", blue},
                {f2, keys("→"), "Próxima página|Next page|Página siguiente", blue},
                {f3, keys("⌘F"), "Buscar|Search|Buscar", yellow},
                {f4, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // arrowPair() already yields a list element of the kind knob(scrollVertical) does, so
            // it is not wrapped in knob(). It stands for the page turning that the description
            // promises, beside the f1 and f2 arrow rows.
            builder.knob(PresetKnob::cycling({arrowPair(), knob(scrollVertical)}));
            builder.accent("#F59E0B", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryMedia::books() {
    // The bundle identifier can't be derived from the name: the preset is called "Livros", yet the
    // app identifies itself as com.apple.iBooksX. The slug follows the Portuguese name instead.
    static const FactoryPreset preset = Preset::app(
        "Livros", "com.apple.iBooksX", "", PresetCategory::media, "livros", std::nullopt,
        {"Virar página, buscar, marcar a página, tamanho do texto e tela cheia nos Livros.",
         "Turn the page, search, bookmark, text size and full screen in Books.",
         "Pasar página, buscar, marcar la página, tamaño del texto y pantalla completa en Libros."},
        [](PresetBuilder& builder) {
            // The text size rows reuse the builtin zoomIn and zoomOut actions under labels of
            // their own. The same two actions are labelled "Zoom +" and "Zoom −" in the photo
            // preset, so a change to the actions touches both uses.
            const Row rows[] = {
                {f1, keys("←"), "Página anterior|Previous page|Página anterior", blue},
                {f2, keys("→"), "Próxima página|Next page|Página siguiente", blue},
                {f3, keys("⌘F"), "Buscar|Search|Buscar", yellow},
                {f4, keys("⌘D"), "Marcar página|Bookmark|Marcar página", pink},
                {f5, builtin(BuiltinAction::zoomIn), "Texto maior|Bigger text|Texto más grande", green},
                {f6, builtin(BuiltinAction::zoomOut), "Texto menor|Smaller text|Texto más pequeño", green},
                {f7, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling({arrowPair(), knob(scrollVertical)}));
            builder.accent("#FF9500", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryMedia::photos() {
    static const FactoryPreset preset = Preset::app(
        "Fotos", "com.apple.Photos", "", PresetCategory::media, "fotos", std::nullopt,
        {"Favoritar, editar, melhorar, girar e ver informações; o knob passa de foto em foto.",
         "Favourite, edit, enhance, rotate and see the info; the knob steps from photo to photo.",
         "Favorito, editar, mejorar, girar y ver la información; la perilla pasa de foto en foto."},
        [](PresetBuilder& builder) {
            // The "." in the first row is the full stop key itself, the Photos shortcut for a
            // favourite, and not an empty entry waiting to be filled in. Likewise "↩" is the
            // Return key.
            const Row rows[] = {
                {f1, keys("."), "Favoritar|Favourite|Favorito", pink},
                {f2, keys("↩"), "Editar|Edit|Editar", purple},
                {f3, keys("⌘E"), "Melhorar|Enhance|Mejorar", purple},
                {f4, keys("⌘R"), "Girar|Rotate|Girar", blue},
                {f5, keys("⌘I"), "Informações|Info|Información", cyan},
                {f6, keys("⌘D"), "Duplicar|Duplicate|Duplicar", green},
                {f7, builtin(BuiltinAction::zoomIn), "Zoom +|Zoom in|Zoom +", yellow},
                {f8, builtin(BuiltinAction::zoomOut), "Zoom −|Zoom out|Zoom −", yellow},
                {f9, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa",
                 KeyColor::white},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The knob needs one zoom entry where the keys need two rows: a knob function covers
            // both directions of turning, while a key has a single action, hence zoomIn on f7 and
            // zoomOut on f8.
            builder.knob(PresetKnob::cycling({arrowPair(), knob(zoom)}));
            builder.accent("#FF6B6B", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryMedia::preview() {
    // The slug drops accents and the hyphen of the Portuguese name: "Pré-visualização" becomes
    // "previsualizacao". It stays plain ASCII even though the name shown does not.
    static const FactoryPreset preset = Preset::app(
        "Pré-visualização", "com.apple.Preview", "", PresetCategory::media, "previsualizacao", std::nullopt,
        {"Ajustar à janela, tamanho real, zoom e tela cheia em imagens e PDFs; o knob dá zoom e rola.",
         "Fit to the window, actual size, zoom and full screen on images and PDFs; the knob zooms and "
         "scrolls.",
         "Ajustar a la ventana, tamaño real, zoom y pantalla completa en imágenes y PDF; la perilla hace "
         "zoom y desplaza."},
        [](PresetBuilder& builder) {
            // The table leaves out f3 to f6, which puts zoom in, zoom out and full screen on f7,
            // f8 and f9, the same places as in the photo preset. Closing the gap would break that
            // match.
            const Row rows[] = {
                {f1, keys("⌥⌘9"), "Ajustar à janela|Zoom to fit|Ajustar a la ventana", blue},
                {f2, keys("⌥⌘0"), "Tamanho real|Actual size|Tamaño real", blue},
                {f7, builtin(BuiltinAction::zoomIn), "Zoom +|Zoom in|Zoom +", cyan},
                {f8, builtin(BuiltinAction::zoomOut), "Zoom −|Zoom out|Zoom −", cyan},
                {f9, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa",
                 KeyColor::white},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // This is the only knob in the file with three functions. More modes mean more presses
            // to reach a given one, so the order of the list matters more here.
            builder.knob(PresetKnob::cycling({knob(zoom), knob(scrollVertical), knob(page)}));
            builder.accent("#4F9DFF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryMedia::quickTime() {
    static const FactoryPreset preset = Preset::app(
        "QuickTime Player", "com.apple.QuickTimePlayerX", "", PresetCategory::media, "quicktime-player",
        std::nullopt,
        {"Tocar, aparar, dividir, girar e tela cheia; o knob avança quadro a quadro.",
         "Play, trim, split, rotate and full screen; the knob moves frame by frame.",
         "Reproducir, recortar, dividir, girar y pantalla completa; la perilla avanza cuadro a cuadro."},
        [](PresetBuilder& builder) {
            // The two rotate shortcuts differ only in L and R, after the English words left and
            // right. The Portuguese and Spanish labels give no hint of that, so check the letter
            // and not the label when editing them.
            const Row rows[] = {
                {f1, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar", green},
                {f2, keys("⌘T"), "Aparar|Trim|Recortar", purple},
                {f3, keys("⌘Y"), "Dividir clipe|Split clip|Dividir clip", purple},
                {f4, keys("⇧⌘L"), "Girar à esquerda|Rotate left|Girar a la izquierda", blue},
                {f5, keys("⇧⌘R"), "Girar à direita|Rotate right|Girar a la derecha", blue},
                {f6, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", cyan},
                {knobPress, keys("␣"), "Tocar/pausar|Play/pause|Reproducir/pausar"},
            };
            builder.keys(rows);
            // frameStep is the function the description speaks of, moving frame by frame; volume
            // is an extra that the text does not mention.
            builder.knob(PresetKnob::cycling({knob(frameStep), knob(volume)}));
            builder.accent("#3B82F6", ProfileTypeDesign::standard);
        });
    return preset;
}

// A preset function that is missing from this list still works when called directly, but its
// preset is not part of all(). No preset function may call all() while it is being set up, because
// that would re-enter the initialisation of this static, which is undefined behaviour in C++.
const FactoryList& FactoryMedia::all() {
    // Elements in braces are evaluated from left to right, so the first call creates the presets
    // that do not exist yet in the order written here. Presets already created by an earlier
    // direct call are only looked up.
    static const FactoryList list =
        factoryList({spotify(), appleMusic(), podcasts(), appleTV(), iina(), vlc(), youtube(), netflix(),
                     kindle(), books(), photos(), preview(), quickTime()});
    return list;
}

} // namespace kestrune
