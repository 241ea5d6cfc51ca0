/*
 * Holds the English and Spanish wording of the help, the legal notices and the links and support
 * details, and hands it out as one table. A row pairs a lookup key, the source sentence itself,
 * with its two translations. Keys for help texts come from HelpText and those for the notices from
 * the LegalNotice rows, through two small helpers; the rest are written out as literals or taken
 * from a named constant. The rows are constant data with no state behind them, and table() is the
 * one way out of this code.
 */
#include "VeskUI/Help/HelpStrings.hpp"

#include "VeskUI/Help/HelpTopics.hpp"
#include "VeskUI/Help/LegalNotice.hpp"

namespace kestrune {

namespace {

// The raw value of a HelpText serves as its lookup key, so a row names the enumerator instead of
// repeating a long sentence that could drift from it. Rewording the raw value carries the key
// along, but the English and Spanish in the row stay as they were and have to be brought into line
// by hand. It is constexpr because the table that calls it is built at compile time.
constexpr std::string_view helpKey(HelpText text) {
    return rawValue(text);
}

// Takes the key from the text of the notice's own row, so the sentence is written in one place and
// a changed notice still finds its translations. As with the help texts, only the key follows such
// a change; the two translations beside it do not. legalNoticeRow() has to stay usable in a
// constant expression, or the table below no longer compiles.
constexpr std::string_view legalKey(LegalNotice notice) {
    return legalNoticeRow(notice).text;
}

// Each row is the key, then English, then Spanish; both translations are plain strings, so
// swapping them would compile and show the wrong language. Literal keys must match the text given
// to L10n::tr character for character: "Sistema: %@" here is the key FeedbackSummary::text() uses.
// Keep the %@ in both translations, since it marks where the value goes. Long sentences are split
// into adjacent literals that the compiler joins with nothing between them, so a piece needs its
// trailing space. Figures and paths, such as 60 writes per hour, are fixed text to update by hand
// in both languages.
constexpr TranslationEntry helpRows[] = {
    // The frame.
    {helpKey(HelpText::title), {"Help", "Ayuda"}},
    {helpKey(HelpText::searchPrompt), {"Search help", "Buscar en la ayuda"}},
    {helpKey(HelpText::noResults), {"Nothing found", "No se encontró nada"}},
    {helpKey(HelpText::close), {"Close", "Cerrar"}},
    {helpKey(HelpText::sendFeedback),
     {"Send feedback or a suggestion", "Enviar comentarios o una sugerencia"}},
    {helpKey(HelpText::supportProject), {"Support the project", "Apoya el proyecto"}},
    {helpKey(HelpText::copyTechnicalDetails), {"Copy technical details", "Copiar datos técnicos"}},
    {helpKey(HelpText::expanded), {"Open", "Abierta"}},
    {helpKey(HelpText::collapsed), {"Closed", "Cerrada"}},
    {HelpStrings::independenceLine,
     {"Independent project, not affiliated with VESK.", "Proyecto independiente, no afiliado a VESK."}},
    // The questions.
    {helpKey(HelpText::questionGivingAFunction),
     {"How do I give a key a function?", "¿Cómo le doy una función a una tecla?"}},
    {helpKey(HelpText::questionKeysNotResponding),
     {"The keys don't respond: what do I do?", "Las teclas no responden: ¿qué hago?"}},
    {helpKey(HelpText::questionProfiles), {"What are profiles?", "¿Qué son los perfiles?"}},
    {helpKey(HelpText::questionLights),
     {"How do I change the lights and colours?", "¿Cómo cambio las luces y los colores?"}},
    {helpKey(HelpText::questionKnob),
     {"How do the knob and its modes work?", "¿Cómo funcionan la perilla y sus modos?"}},
    {helpKey(HelpText::questionDictation), {"How do I use dictation?", "¿Cómo uso el dictado?"}},
    {helpKey(HelpText::questionRoutines),
     {"What are routines and how do I create one?", "¿Qué son las rutinas y cómo creo una?"}},
    {helpKey(HelpText::questionPresets),
     {"What are presets and how do I share them?", "¿Qué son los presets y cómo los comparto?"}},
    {helpKey(HelpText::questionPrivacy),
     {"My data: what does the app keep, and where does it go?",
      "Mis datos: ¿qué guarda la app y adónde va?"}},
    {helpKey(HelpText::questionUndo),
     {"Something went wrong: how do I undo it?", "Algo salió mal: ¿cómo lo deshago?"}},
    // The answers.
    {helpKey(HelpText::answerGivingAFunction),
     {"In the Keyboard area, click the key in the drawing and pick the action in the panel. It works for "
      "F1–F12, Del, PgUp, PgDn, End and the knob. The change is saved at once.",
      "En el área Teclado, haz clic en la tecla del dibujo y elige la acción en el panel. Vale para F1–F12, "
      "Del, PgUp, PgDn, End y la perilla. El cambio se guarda al instante."}},
    {helpKey(HelpText::answerKeysNotResponding),
     {"Check that the typing permission (/dev/uinput or the X display) and the receiver's (the udev rule) "
      "are granted (Settings → Keyboard). Put the R38 in Windows mode (Fn+W) and, if you use the 2.4G "
      "receiver, keep it plugged in. After updating or rebuilding the app, reopen it; if that doesn't help, "
      "unplug the receiver and plug it back in: access comes from the udev rule the app installs.",
      "Comprueba que el permiso para escribir (/dev/uinput o la pantalla X) y el del receptor (la regla "
      "udev) estén concedidos (Ajustes → Teclado). Pon el R38 en modo Windows (Fn+W) y, si usas el receptor "
      "2.4G, déjalo conectado. Tras actualizar o recompilar la app, ábrela de nuevo; si no basta, desconecta "
      "el receptor y vuelve a conectarlo: el acceso viene de la regla udev que instala la app."}},
    {helpKey(HelpText::answerProfiles),
     {"A profile is a set of functions. The All apps profile applies everywhere; an app profile, or a named "
      "one (for several apps or none), takes over when its app is in front. Whatever a profile doesn't set, "
      "it inherits from All apps.",
      "Un perfil es un conjunto de funciones. El perfil Todas las apps vale en todas partes; un perfil de "
      "app, "
      "o con nombre (para varias apps o ninguna), toma el control cuando su app está al frente. Lo que un "
      "perfil no define, lo hereda de Todas las apps."}},
    {helpKey(HelpText::answerLights),
     {"In the Lights area (2.4G receiver only), pick the effect, brightness, speed and colour. To paint key "
      "by "
      "key, choose the colour in the key's panel and click “Save to keyboard”: per-key mode "
      "replaces the animated effect. Each write goes to the keyboard's permanent memory, capped at 60 per "
      "hour.",
      "En el área Luces (solo con el receptor 2.4G), elige efecto, brillo, velocidad y color. Para pintar "
      "tecla por tecla, elige el color en el panel de la tecla y haz clic en «Guardar en el teclado»: "
      "el "
      "modo por tecla sustituye el efecto animado. Cada grabación va a la memoria permanente del teclado, "
      "con "
      "un tope de 60 por hora."}},
    {helpKey(HelpText::answerKnob),
     {"Each mode gives turning a function: volume, scrolling, zoom, switching tabs and more. Pressing the "
      "knob "
      "moves to the next mode, if that option is on, and holding it can show the keys. To adjust modes and "
      "sensitivity, click the knob in the drawing.",
      "Cada modo da una función al giro: volumen, desplazamiento, zoom, cambiar de pestaña y más. Pulsar la "
      "perilla pasa al siguiente modo, si esa opción está activada, y mantenerla pulsada puede mostrar las "
      "teclas. Para ajustar modos y sensibilidad, haz clic en la perilla del dibujo."}},
    {helpKey(HelpText::answerDictation),
     {"Give a key the “Dictate” action, in the Dictation group: hold to talk and let go to type, or use the "
      "one-tap mode. Speech is recognised on this computer: nothing asks for permission and nothing is sent, "
      "and the app records neither audio nor text; the language is in Settings → Keyboard.",
      "Dale a una tecla la acción «Dictar», del grupo Dictado: mantén para hablar y suelta para escribir, o "
      "usa el modo de un toque. La voz se reconoce en este ordenador: nada pide permiso y nada se envía, y "
      "la "
      "app no graba audio ni texto; el idioma está en Ajustes → Teclado."}},
    {helpKey(HelpText::answerRoutines),
     {"A routine is a sequence of steps: open apps and sites, run a Shortcut or a command, type some text. "
      "Give a key the “Run routine” action, create one with “New routine” and check it with “Test the "
      "routine”. Command steps run with your permissions: only use ones you understand.",
      "Una rutina es una secuencia de pasos: abrir apps y sitios, ejecutar un Atajo o un comando, escribir "
      "un "
      "texto. Dale a una tecla la acción «Ejecutar rutina», créala con «Nueva rutina» y compruébala con "
      "«Probar la rutina». Los pasos de comando se ejecutan con tus permisos: usa solo los que entiendas."}},
    {helpKey(HelpText::answerPresets),
     {"A preset is a set of keys, lights and routines kept in a file. To share one, export it in Settings → "
      "General and send the file; to use someone else's, import it. Importing replaces the current "
      "configuration, and the app first shows what the file opens or runs.",
      "Un preset es un conjunto de teclas, luces y rutinas guardado en un archivo. Para compartirlo, "
      "expórtalo en Ajustes → General y envía el archivo; para usar el de otra persona, impórtalo. Importar "
      "reemplaza la configuración actual, y antes la app muestra lo que el archivo abre o ejecuta."}},
    {helpKey(HelpText::answerPrivacy),
     {"Everything stays on this computer, in ~/.config/Kestrune: the app sends nothing and does not record "
      "what you type, and dictation is recognised here too, with nothing leaving the computer. Export the "
      "configuration in Settings → General to keep a copy; if the file gets damaged, the app offers the "
      "latest backup.",
      "Todo se queda en este ordenador, en ~/.config/Kestrune: la app no envía nada ni graba lo que "
      "escribes, "
      "y el dictado también se reconoce aquí, sin que nada salga del ordenador. Exporta la configuración en "
      "Ajustes → General para tener una copia; si el archivo se daña, la app ofrece la última copia de "
      "seguridad."}},
    {helpKey(HelpText::answerUndo),
     {"Pausing from the tray icon's menu gives the keyboard its original functions back, and so does "
      "quitting "
      "the app. For the lights, remove the key colours and apply again, or choose another effect. If "
      "something persists, use Send feedback below and mention the version (Settings → General → About).",
      "Pausar desde el menú del icono de la bandeja devuelve al teclado sus funciones originales, y salir de "
      "la app también. En las luces, quita los colores de las teclas y aplica de nuevo, o elige otro efecto. "
      "Si algo persiste, usa Enviar comentarios abajo e indica la versión (Ajustes → General → Acerca de)."}},
    // The legal notices.
    {"Avisos legais", {"Legal notices", "Avisos legales"}},
    {legalKey(LegalNotice::independent),
     {"An independent project, not affiliated with the keyboard brand VESK, with the keyboard's manufacturer "
      "or with the other brands mentioned, which belong to their owners.",
      "Proyecto independiente, sin vínculo con la marca de teclados VESK, con el fabricante del teclado ni "
      "con "
      "las otras marcas citadas, que pertenecen a sus dueños."}},
    {legalKey(LegalNotice::asIs),
     {"The app is provided as is, without warranty of any kind.",
      "La app se ofrece tal cual, sin garantía de ningún tipo."}},
    {legalKey(LegalNotice::lightsMemory),
     {"The lights write to the keyboard's permanent memory, which wears out. The app limits the writes.",
      "Las luces graban en la memoria permanente del teclado, que se desgasta. La app limita las "
      "grabaciones."}},
    {legalKey(LegalNotice::dictation),
     {"Dictation recognises speech on this computer and sends nothing. The app records neither audio nor "
      "text.",
      "El dictado reconoce la voz en este ordenador, sin enviar nada. La app no graba audio ni texto."}},
    {legalKey(LegalNotice::permissions),
     {"The app needs the typing permission (/dev/uinput or the X display) and the receiver's (the udev "
      "rule), and does not use them to record what you type.",
      "La app necesita el permiso para escribir (/dev/uinput o la pantalla X) y el del receptor (la regla "
      "udev), y no los usa para registrar lo que escribes."}},
    {legalKey(LegalNotice::community),
     {"The lights protocol came from open community research; no third-party code was copied.",
      "El protocolo de las luces vino de investigación abierta de la comunidad; no se copió código de "
      "terceros."}},
    {legalKey(LegalNotice::free),
     {"The app is free: you pay nothing to use it.", "La app es gratuita: no pagas nada por usarla."}},
    // The help's and the about view's links and support details.
    {"Site", {"Website", "Sitio web"}},
    {"Nenhum teclado escolhido", {"No keyboard chosen", "Ningún teclado elegido"}},
    {"Privacidade", {"Privacy", "Privacidad"}},
    {"Termos", {"Terms", "Términos"}},
    {"App: %@", {"App: %@", "App: %@"}},
    {"Sistema: %@", {"System: %@", "Sistema: %@"}},
    {"Teclado (VID:PID): %@", {"Keyboard (VID:PID): %@", "Teclado (VID:PID): %@"}},
};

} // namespace

// Converts the array to the table type without building anything at run time. The rows have static
// storage and last as long as the program, so the result stays usable even where it refers to them
// instead of copying. A new sentence needs just a row in the array and no change here, but the
// compiler does not ask for one when HelpText or LegalNotice gains an enumerator, so the row has
// to be added along with it.
TranslationTable HelpStrings::table() {
    return helpRows;
}

} // namespace kestrune
