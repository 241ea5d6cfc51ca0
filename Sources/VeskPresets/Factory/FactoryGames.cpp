/*
 * Builds the gaming presets, each one a function-local static handed out by reference. An accessor
 * passes a callback to Preset::app or Preset::situation, and the callback fills a PresetBuilder
 * with a table of key rows, then any shared helper rows, then the knob and the accent colour. The
 * helpers in the unnamed namespace take places on the function row, so a preset that calls one has
 * to keep its own rows out of those places. Label strings hold Portuguese, English and Spanish in
 * that order, parted by a bar. The all() accessor calls the others and gathers their presets into
 * one list.
 */
#include "VeskPresets/Factory/FactoryGames.hpp"

#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace FactoryNotation;
using namespace PresetPalette;
using enum KeyControl;
using enum KnobFunctionKind;

// Takes f7 and f8, so a caller's own rows must end at f6 or earlier. The presets that use it stop
// at f1 or f2. Discord and Moonlight bind f7 themselves and leave this helper out.
void brightnessKeys(PresetBuilder& builder) {
    builder.key(f7, builtin(BuiltinAction::brightnessDown), "Menos brilho|Dimmer|Menos brillo", yellow);
    builder.key(f8, builtin(BuiltinAction::brightnessUp), "Mais brilho|Brighter|Más brillo", yellow);
}

// The two places are parameters, while the shortcuts, labels and colours are fixed. On macOS, ⇧⌘4
// starts the area screenshot and ⇧⌘5 opens the capture toolbar, where the recording is then
// started, so the clip key does not begin recording by itself.
void captureKeys(PresetBuilder& builder, KeyControl area, KeyControl clip) {
    builder.key(area, keys("⇧⌘4"), "Print de uma área|Area screenshot|Captura de un área", cyan);
    builder.key(clip, keys("⇧⌘5"), "Gravar clipe|Record a clip|Grabar un clip", red);
}

// What every launcher and streaming preset keeps at the right-hand end of the function row.
void sessionKeys(PresetBuilder& builder) {
    // Together with the two lines below this fills f9 to f12 without a gap. A preset that calls
    // sessionKeys has f1 to f8 for itself, or f1 to f6 if it calls brightnessKeys as well. One
    // that needs f11 free, or wants the game's own full-screen key there, has to call captureKeys
    // directly or bind its keys by hand.
    captureKeys(builder, f9, f10);
    builder.key(f11, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", green);
    builder.key(f12, builtin(BuiltinAction::mute), "Mutar o som|Mute sound|Silenciar sonido", orange);
}

} // namespace

const FactoryPreset& FactoryGames::steam() {
    // The static is built on the first call and only then; the language makes that safe when
    // several threads call at once. Later calls return the same object, so callers may hold on to
    // the reference while the program runs. The other accessors rely on the same rule.
    static const FactoryPreset preset = Preset::app(
        "Steam", "com.valvesoftware.steam", "", PresetCategory::games, "steam", std::nullopt,
        {"Overlay e captura do Steam, loja e comunidade, mais print, gravação de tela e mudo.",
         "Steam overlay and screenshot, store and community, plus screenshot, recorder and mute.",
         "Overlay y captura de Steam, tienda y comunidad, más captura, grabación de pantalla y silencio."},
        [](PresetBuilder& builder) {
            // The key pressed and the key named in the action are separate things. Here f2 carries
            // F12, Steam's default screenshot key, because sessionKeys gives the physical f12 to
            // mute. Moving the screenshot to f12 would collide with that helper. Both shortcuts
            // are Steam's defaults, so they do not follow a user who changes them in Steam's
            // settings.
            const Row rows[] = {
                {f1, keys("⇧⇥"), "Overlay do Steam|Steam overlay|Overlay de Steam", blue},
                {f2, keys("F12"),
                 "Captura do jogo (Steam)|In-game screenshot (Steam)|Captura del juego (Steam)", cyan},
                {f3, url(WebService::steamStore, "/"), "Loja|Store|Tienda", green},
                {f4, url(WebService::steamCommunity, "/"), "Comunidade|Community|Comunidad", indigo},
            };
            builder.keys(rows);
            // The rows above use f1 to f4 and this call uses f9 to f12, so no key is set twice and
            // f5 to f8 are not bound by this preset. Further Steam rows belong in that gap.
            sessionKeys(builder);
            // A fixed knob has a single function, so the table needs no row on knobPress to change
            // modes. Discord is the one that needs such a row.
            builder.knob(PresetKnob::fixed(knob(volume), 1.0));
            builder.accent("#66C0F4", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryGames::discord() {
    static const FactoryPreset preset = Preset::app(
        "Discord", "com.hnc.Discord", "", PresetCategory::games, "discord", std::nullopt,
        {"Ir para…, mutar, ensurdecer, canais e servidores acima e abaixo, não lidos e lista de atalhos.",
         "Jump to…, mute, deafen, channels and servers up and down, unread and the list of shortcuts.",
         "Ir a…, silenciar, ensordecer, canales y servidores arriba y abajo, no leídos y lista de atajos."},
        [](PresetBuilder& builder) {
            // Ten function keys are used, which is why none of the shared helpers is called:
            // captureKeys on f9 and f10 would hit the server key and the shortcut list, and
            // brightnessKeys would hit the unread and server keys. The arrow chords build on one
            // another: ⌥ with an arrow moves by channel, adding ⇧ limits it to unread ones, and
            // adding ⌘ instead moves by server. Each up and down pair shares a colour, so change
            // both rows together.
            const Row rows[] = {
                {f1, keys("⌘K"), "Ir para…|Jump to…|Ir a…", blue},
                {f2, keys("⇧⌘M"), "Mutar microfone|Mute microphone|Silenciar micrófono", red},
                {f3, keys("⇧⌘D"), "Ensurdecer|Deafen|Ensordecer", orange},
                {f4, keys("⌥↑"), "Canal acima|Channel up|Canal arriba", indigo},
                {f5, keys("⌥↓"), "Canal abaixo|Channel down|Canal abajo", indigo},
                {f6, keys("⌥⇧↑"), "Não lido acima|Unread above|No leído arriba", yellow},
                {f7, keys("⌥⇧↓"), "Não lido abaixo|Unread below|No leído abajo", yellow},
                {f8, keys("⌘⌥↑"), "Servidor acima|Server up|Servidor arriba", purple},
                {f9, keys("⌘⌥↓"), "Servidor abaixo|Server down|Servidor abajo", purple},
                {f10, keys("⌘/"), "Lista de atalhos|Shortcut list|Lista de atajos", cyan},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // The order of the list is volume, then vertical scrolling. The knobPress row above is
            // the other half of this line: its nextKnobMode action is how the user gets from one
            // function to the other. If that row is dropped, this preset offers no key for
            // reaching the second mode.
            builder.knob(PresetKnob::cycling({knob(volume), knob(scrollVertical)}));
            builder.accent("#5865F2", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryGames::epicGames() {
    static const FactoryPreset preset = Preset::app(
        "Epic Games Launcher", "com.epicgames.EpicGamesLauncher", "", PresetCategory::games, "epic-games",
        std::nullopt,
        {"Loja e jogos grátis da Epic no navegador, mais print, gravação de tela, tela cheia e mudo.",
         "Epic's store and free games in the browser, plus screenshot, recorder, full screen and mute.",
         "Tienda y juegos gratis de Epic en el navegador, más captura, grabación, pantalla completa y "
         "silencio."},
        [](PresetBuilder& builder) {
            // The rows open web pages rather than send shortcuts to the launcher, so they do not
            // depend on which window has the focus. The second argument of url is the path on the
            // chosen service: "/" is its front page, and "/free-games" goes straight to that
            // section.
            const Row rows[] = {
                {f1, url(WebService::epicGamesStore, "/"), "Loja da Epic|Epic store|Tienda de Epic", blue},
                {f2, url(WebService::epicGamesStore, "/free-games"), "Jogos grátis|Free games|Juegos gratis",
                 green},
            };
            builder.keys(rows);
            // Since the rows end at f2, there is room for brightnessKeys here too, but this preset
            // does not call it and f3 to f8 are not bound.
            sessionKeys(builder);
            builder.knob(PresetKnob::fixed(knob(volume), 1.0));
            builder.accent("#8E8E93", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryGames::battleNet() {
    static const FactoryPreset preset = Preset::app(
        "Battle.net", "net.battle.app", "", PresetCategory::games, "battle-net", std::nullopt,
        {"Loja e conta da Blizzard no navegador, mais print, gravação de tela, tela cheia e mudo.",
         "Blizzard's shop and account in the browser, plus screenshot, recorder, full screen and mute.",
         "Tienda y cuenta de Blizzard en el navegador, más captura, grabación, pantalla completa y "
         "silencio."},
        [](PresetBuilder& builder) {
            // The table begins at f2, so f1 is not bound by this preset. The shop and the account
            // are separate WebService values, not two paths on one service as with Epic's store,
            // so each takes "/" as its path.
            const Row rows[] = {
                {f2, url(WebService::blizzardShop, "/"), "Loja da Blizzard|Blizzard shop|Tienda de Blizzard",
                 cyan},
                {f3, url(WebService::blizzardAccount, "/"), "Minha conta|My account|Mi cuenta", indigo},
            };
            builder.keys(rows);
            sessionKeys(builder);
            builder.knob(PresetKnob::fixed(knob(volume), 1.0));
            builder.accent("#148EFF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryGames::geforceNow() {
    // The service is opened in the browser, so there is no application identifier to pass, unlike
    // the Preset::app calls, which give one such as "com.hnc.Discord". The name is still written
    // three times because this label follows the three-language pattern even when the text is the
    // same in all of them.
    static const FactoryPreset preset =
        Preset::situation("GeForce NOW|GeForce NOW|GeForce NOW", "geforce-now", "", PresetCategory::games, {},
                          {"Abre o GeForce NOW no navegador, com print, gravação de tela, tela cheia, brilho "
                           "e mudo à mão.",
                           "Opens GeForce NOW in the browser, with screenshot, recorder, full screen, "
                           "brightness and mute at hand.",
                           "Abre GeForce NOW en el navegador, con captura, grabación, pantalla completa, "
                           "brillo y silencio a mano."},
                          [](PresetBuilder& builder) {
                              const Row rows[] = {
                                  {f1, url(WebService::geforceNowPlay, "/"),
                                   "Abrir o GeForce NOW|Open GeForce NOW|Abrir GeForce NOW", green},
                              };
                              builder.keys(rows);
                              // With one row of its own, this preset can take both helpers: f1
                              // from the table, f7 and f8 from this call, f9 to f12 from the next.
                              // The three groups do not meet, and f2 to f6 remain for new rows.
                              brightnessKeys(builder);
                              sessionKeys(builder);
                              builder.knob(PresetKnob::fixed(knob(volume), 1.0));
                              builder.accent("#76B900", ProfileTypeDesign::standard);
                          });
    return preset;
}

const FactoryPreset& FactoryGames::xboxCloud() {
    static const FactoryPreset preset = Preset::situation(
        "Xbox Cloud Gaming|Xbox Cloud Gaming|Xbox Cloud Gaming", "xbox-cloud", "", PresetCategory::games, {},
        {"Abre o Xbox na nuvem e o Game Pass no navegador, com print, gravação de tela, tela cheia, brilho e "
         "mudo.",
         "Opens Xbox cloud play and Game Pass in the browser, with screenshot, recorder, full screen, "
         "brightness, mute.",
         "Abre Xbox en la nube y Game Pass en el navegador, con captura, grabación, pantalla completa, "
         "brillo y silencio."},
        [](PresetBuilder& builder) {
            // Both keys use the same service and differ only in the path, "/play" against
            // "/xbox-game-pass". If the site moves one of these pages, only that path has to
            // change.
            const Row rows[] = {
                {f1, url(WebService::xbox, "/play"), "Jogar na nuvem|Play in the cloud|Jugar en la nube",
                 green},
                {f2, url(WebService::xbox, "/xbox-game-pass"), "Game Pass|Game Pass|Game Pass", lime},
            };
            builder.keys(rows);
            brightnessKeys(builder);
            sessionKeys(builder);
            builder.knob(PresetKnob::fixed(knob(volume), 1.0));
            builder.accent("#107C10", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryGames::minecraft() {
    static const FactoryPreset preset = Preset::situation(
        "Minecraft (Java)|Minecraft (Java)|Minecraft (Java)", "minecraft-java", "", PresetCategory::games, {},
        {"Teclas padrão do Minecraft Java: HUD, captura, debug (F3), câmera, tela cheia, chat, comando e "
         "inventário.",
         "Minecraft Java's default keys: HUD, screenshot, debug (F3), camera, full screen, chat, command, "
         "inventory.",
         "Teclas por defecto de Minecraft Java: HUD, captura, debug (F3), cámara, pantalla completa, chat, "
         "comando e inventario."},
        [](PresetBuilder& builder) {
            // The function keys here keep their own numbers, f1 to F1, f3 to F3 and so on, so they
            // match what Minecraft players already know. That rules out the shared helpers:
            // sessionKeys would put the system's full-screen action on f11, where the game expects
            // its own F11, and nothing would be gained on the other keys. Chat, command, inventory
            // and pause normally sit on T, /, E and Escape, and are copied to the right-hand
            // column. These are the game's default bindings, so a player who changes them in the
            // options must change the rows too.
            const Row rows[] = {
                {f1, keys("F1"), "Ocultar a interface (HUD)|Hide the HUD|Ocultar el HUD", lime},
                {f2, keys("F2"), "Captura de tela do jogo|In-game screenshot|Captura del juego", cyan},
                {f3, keys("F3"), "Tela de debug|Debug screen|Pantalla de depuración", yellow},
                {f5, keys("F5"),
                 "Câmera (1ª ou 3ª pessoa)|Camera (first or third person)|Cámara (1.ª o 3.ª persona)", green},
                {f11, keys("F11"), "Tela cheia|Full screen|Pantalla completa", teal},
                {forwardDelete, keys("T"), "Chat|Chat|Chat", blue},
                {pageUp, keys("/"), "Comando|Command|Comando", purple},
                {pageDown, keys("E"), "Inventário|Inventory|Inventario", orange},
                {end, keys("⎋"), "Pausar o jogo|Pause the game|Pausar el juego", red},
            };
            builder.keys(rows);
            // In Minecraft the scroll wheel moves along the hotbar, so a scrolling knob picks the
            // held item. That is why this preset does not use the volume knob that most game
            // presets share.
            builder.knob(PresetKnob::fixed(knob(scrollVertical), 1.0));
            builder.accent("#62B947", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryGames::twitch() {
    static const FactoryPreset preset = Preset::situation(
        "Twitch (web)|Twitch (web)|Twitch (web)", "twitch", "", PresetCategory::games, {},
        {"Seguindo, navegar e painel da Twitch; modo teatro do player (com ele em foco).",
         "Twitch following, browse and dashboard; the player's theatre mode (player in focus).",
         "Siguiendo, explorar y panel de Twitch; modo cine del reproductor (en foco)."},
        [](PresetBuilder& builder) {
            // The ⌥T shortcut belongs to Twitch's web player and works only while the player has
            // the focus, as the description tells the user; the three links above it work
            // regardless. Mute is written out as a row because sessionKeys, which would supply it,
            // is not called here.
            const Row rows[] = {
                {f1, url(WebService::twitch, "/directory/following"), "Seguindo|Following|Siguiendo", purple},
                {f2, url(WebService::twitch, "/directory"), "Navegar|Browse|Explorar", indigo},
                {f3, url(WebService::twitchDashboard, "/"),
                 "Painel do streamer|Creator dashboard|Panel del streamer", pink},
                {f7, keys("⌥T"), "Modo teatro|Theatre mode|Modo cine", cyan},
                {f12, builtin(BuiltinAction::mute), "Mutar o som|Mute sound|Silenciar sonido", orange},
            };
            builder.keys(rows);
            // Calling captureKeys alone gives f9 and f10 and leaves f11 unbound. Replacing it with
            // sessionKeys would add a full-screen key on f11 and set f12 a second time, so the
            // mute row above would have to go.
            captureKeys(builder, f9, f10);
            builder.knob(PresetKnob::fixed(knob(volume), 1.0));
            builder.accent("#9146FF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryGames::parsec() {
    static const FactoryPreset preset =
        Preset::app("Parsec", "tv.parsec.www", "", PresetCategory::games, "parsec", std::nullopt,
                    {"Parsec no navegador, mais print, gravação de tela, tela cheia, brilho e mudo "
                     "para jogar à distância.",
                     "Parsec in the browser, plus screenshot, recorder, full screen, brightness and mute for "
                     "remote play.",
                     "Parsec en el navegador, más captura, grabación, pantalla completa, brillo y silencio "
                     "para jugar a distancia."},
                    [](PresetBuilder& builder) {
                        // The preset is tied to the desktop application by its identifier, yet its
                        // one row opens the web version. The remaining keys come from the helpers
                        // and act on the local Mac, not on the remote machine's settings.
                        const Row rows[] = {
                            {f1, url(WebService::parsecWeb, "/"),
                             "Parsec no navegador|Parsec in the browser|Parsec en el navegador", purple},
                        };
                        builder.keys(rows);
                        brightnessKeys(builder);
                        sessionKeys(builder);
                        builder.knob(PresetKnob::fixed(knob(volume), 1.0));
                        builder.accent("#9B5CFF", ProfileTypeDesign::standard);
                    });
    return preset;
}

const FactoryPreset& FactoryGames::moonlight() {
    static const FactoryPreset preset = Preset::app(
        "Moonlight", "com.moonlight-stream.Moonlight", "", PresetCategory::games, "moonlight-game-stream",
        std::nullopt,
        {"Sair da transmissão, capturar o mouse, tela cheia, estatísticas, modo do mouse, colar texto e "
         "minimizar.",
         "Quit the stream, capture the mouse, full screen, performance stats, mouse mode, paste text and "
         "minimise.",
         "Salir de la transmisión, capturar el ratón, pantalla completa, estadísticas, modo del ratón, pegar "
         "texto y minimizar."},
        [](PresetBuilder& builder) {
            // The chords share the ⌃⌥⇧ prefix that Moonlight keeps for itself during a stream, so
            // the client acts on them instead of passing them to the remote PC. Some are switches:
            // ⌃⌥⇧Z captures the mouse and, pressed again, lets it go, and ⌃⌥⇧X moves between full
            // screen and a window. As f7 is taken here, brightnessKeys cannot be added without
            // moving the minimise row.
            const Row rows[] = {
                {f1, keys("⌃⌥⇧Q"), "Sair da transmissão|Quit the stream|Salir de la transmisión", red},
                {f2, keys("⌃⌥⇧Z"), "Capturar o mouse|Capture the mouse|Capturar el ratón", blue},
                {f3, keys("⌃⌥⇧X"), "Tela cheia ou janela|Full screen or window|Pantalla completa o ventana",
                 green},
                {f4, keys("⌃⌥⇧S"), "Estatísticas de desempenho|Performance stats|Estadísticas de rendimiento",
                 cyan},
                {f5, keys("⌃⌥⇧M"), "Modo do mouse|Mouse mode|Modo del ratón", indigo},
                {f6, keys("⌃⌥⇧V"), "Colar texto no PC|Paste text on the PC|Pegar texto en el PC", yellow},
                {f7, keys("⌃⌥⇧D"), "Minimizar a janela|Minimise the window|Minimizar la ventana", purple},
                {f12, builtin(BuiltinAction::mute), "Mutar o som|Mute sound|Silenciar sonido", orange},
            };
            builder.keys(rows);
            // Full screen is already on f3 through Moonlight's own chord, so only the capture pair
            // is taken from the helpers, and f11 is not bound.
            captureKeys(builder, f9, f10);
            builder.knob(PresetKnob::fixed(knob(volume), 1.0));
            builder.accent("#F5A623", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryGames::appleGames() {
    // This is the only application preset here whose display name differs by language, and the
    // only one that passes a value, "Games", where the others pass std::nullopt.
    static const FactoryPreset preset = Preset::app(
        "Jogos (app da Apple)|Games (Apple app)|Juegos (app de Apple)", "com.apple.games", "",
        PresetCategory::games, "apple-games", "Games",
        {"App Jogos e Apple Arcade: print, gravação de tela, tela cheia, mudo, brilho e Mostrar Mesa.",
         "The Games app and Apple Arcade: screenshot, recorder, full screen, mute, brightness and Show "
         "Desktop.",
         "La app Juegos y Apple Arcade: captura, grabación, pantalla completa, silencio, brillo y Mostrar "
         "escritorio."},
        [](PresetBuilder& builder) {
            const Row rows[] = {
                {f1, builtin(BuiltinAction::showDesktop), "Mostrar Mesa|Show Desktop|Mostrar escritorio",
                 purple},
            };
            builder.keys(rows);
            brightnessKeys(builder);
            sessionKeys(builder);
            builder.knob(PresetKnob::fixed(knob(volume), 1.0));
            builder.accent("#FF375F", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryGames::generic() {
    static const FactoryPreset preset = Preset::situation(
        "Jogos (genérico)|Games (generic)|Juegos (genérico)", "jogos-generico", "", PresetCategory::games, {},
        {"Para qualquer jogo: prints, gravar clipe, tela cheia, mudo, brilho, Mostrar Mesa e "
         "minimizar.",
         "For any game: screenshots, record a clip, full screen, mute, brightness, Show Desktop and "
         "minimise.",
         "Para cualquier juego: capturas, grabar un clip, pantalla completa, silencio, brillo, "
         "escritorio y minimizar."},
        [](PresetBuilder& builder) {
            // The system actions are packed side by side on f1 to f9 instead of using the helpers'
            // places. The same actions therefore sit on other keys than in the launcher presets:
            // brightness up is f7 here but f8 in brightnessKeys. Adding that helper would set f7
            // and f8 again, with brightness down landing on the key that now means up. The capture
            // chords repeat those in captureKeys, so a change to one should be made in both.
            const Row rows[] = {
                {f1, keys("⇧⌘3"), "Print da tela inteira|Full-screen screenshot|Captura de pantalla entera",
                 blue},
                {f2, keys("⇧⌘4"), "Print de uma área|Area screenshot|Captura de un área", cyan},
                {f3, keys("⇧⌘5"), "Gravar clipe|Record a clip|Grabar un clip", red},
                {f4, builtin(BuiltinAction::fullScreen), "Tela cheia|Full screen|Pantalla completa", green},
                {f5, builtin(BuiltinAction::mute), "Mutar o som|Mute sound|Silenciar sonido", orange},
                {f6, builtin(BuiltinAction::brightnessDown), "Menos brilho|Dimmer|Menos brillo", yellow},
                {f7, builtin(BuiltinAction::brightnessUp), "Mais brilho|Brighter|Más brillo", yellow},
                {f8, builtin(BuiltinAction::showDesktop), "Mostrar Mesa|Show Desktop|Mostrar escritorio",
                 purple},
                {f9, builtin(BuiltinAction::minimize), "Minimizar|Minimise|Minimizar", pink},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::fixed(knob(volume), 1.0));
            builder.accent("#E53935", ProfileTypeDesign::standard);
            // These colours light the keys and are separate from the colours in the rows: f4 is
            // green in its row but pink in this map. They run from red through pink, purple and
            // indigo to blue, two keys to a colour, with f9 alone at the end. The map covers the
            // same nine keys as the table, so a new row needs an entry here as well, or its key
            // falls under OtherKeysLight::off.
            const KeyColorMap schemeColors{{f1, red},    {f2, red},    {f3, pink},   {f4, pink}, {f5, purple},
                                           {f6, purple}, {f7, indigo}, {f8, indigo}, {f9, blue}};
            // The scheme has the same name as the Gamer style in FactoryLights but its own
            // colours: that one ends in purple and also lights the right-hand column.
            builder.scheme("Gamer|Gamer|Gamer", schemeColors, OtherKeysLight::off, 8);
        });
    return preset;
}

const FactoryList& FactoryGames::all() {
    // The initialiser calls every accessor, so the first call to all() builds whichever presets
    // have not been asked for yet. None of them may call all() in return, because entering a
    // static's initialiser again while it is running is undefined behaviour. A new accessor has to
    // be added here to be part of the list; the generic preset is kept last, after the specific
    // ones.
    static const FactoryList list =
        factoryList({steam(), discord(), epicGames(), battleNet(), geforceNow(), xboxCloud(), minecraft(),
                     twitch(), parsec(), moonlight(), appleGames(), generic()});
    return list;
}

} // namespace kestrune
