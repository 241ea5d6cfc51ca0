/*
 * Builds the ready-made layouts for a working day and for the note, task, calendar and mail apps,
 * with a second Notion layout for the browser. Each accessor here keeps its result in a
 * function-local static, so the first call builds it and later calls return a reference to the
 * same object. A preset takes its identity and its summary, then a lambda that fills a
 * PresetBuilder with key rows, a knob setup and either an accent or a light scheme. Texts hold
 * Portuguese, English and Spanish in that order, split by bars. The group list at the end joins
 * these presets with the office and web app lists.
 */
#include "VeskPresets/Factory/FactoryWork.hpp"

#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/Factory/FactoryWorkStack.hpp"
#include "VeskPresets/PresetPalette.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"

namespace kestrune {

namespace {

using namespace PresetPalette;
using namespace FactoryNotation;
using enum KeyControl;

// The keys and knob of both Notion presets, the app and the web page.
void notionKeys(PresetBuilder& builder) {
    // A row is the control, its action, its label and, for a key that has one, its colour. A label
    // without bars, such as Notion AI, is one text for all three languages. The doubled backslash
    // on F5 is C++ escaping: the notation that reaches keys() is Command with a single backslash.
    const Row rows[] = {
        {f1, keys("⌘K"), "Buscar|Search|Buscar", cyan},
        {f2, keys("⌘N"), "Nova página|New page|Nueva página", green},
        {f3, keys("⌘["), "Voltar|Back|Atrás", blue},
        {f4, keys("⌘]"), "Avançar|Forward|Adelante", blue},
        {f5, keys("⌘\\"), "Barra lateral|Sidebar|Barra lateral", indigo},
        {f6, keys("⇧⌘M"), "Comentar|Comment|Comentar", yellow},
        {f7, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", green},
        {f8, keys("⇧⌘N"), "Nova janela|New window|Nueva ventana", teal},
        {f9, keys("⇧⌘L"), "Modo escuro|Dark mode|Modo oscuro", pink},
        {f10, keys("⇧⌘J"), "Notion AI", purple},
        {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
    };
    builder.keys(rows);
    // The knob has two modes, tab switching and then vertical scrolling, and the knobPress row
    // above moves from one to the other. Dropping that row would leave this layout with no control
    // assigned to changing the mode.
    builder.knob(PresetKnob::cycling(
        {KnobFunction::switchTabs(TabSwitchStyle::brackets), knob(KnobFunctionKind::scrollVertical)}));
}

} // namespace

// This is a situation, so it names no app of its own: it has the identifier
// dia-a-dia-produto-startup where an app preset has a bundle id. C++ runs the static's initializer
// once even when several threads make the first call together, and the reference stays valid until
// the program's statics are destroyed.
const FactoryPreset& FactoryWork::everyday() {
    static const FactoryPreset preset = Preset::situation(
        "Dia a dia: produto e startup|Daily: product and startup|Día a día: producto y startup",
        "dia-a-dia-produto-startup", "", PresetCategory::work, {},
        {"As teclas F abrem os apps do dia (Spotify, Slack, Claude, Notion, Figma, VS Code…) e a coluna da "
         "direita cuida da tela.",
         "The F keys open the apps of the day (Spotify, Slack, Claude, Notion, Figma, VS Code…) and the "
         "right column handles the screen.",
         "Las teclas F abren las apps del día (Spotify, Slack, Claude, Notion, Figma, VS Code…) y la columna "
         "derecha maneja la pantalla."},
        [](PresetBuilder& builder) {
            // An app row pairs the app's name with its bundle id, and the label after it may be
            // shorter: F8 opens Visual Studio Code but reads VS Code. The ids for Notion,
            // Obsidian, Mail and ChatGPT are repeated by hand in those apps' own presets, so a
            // changed id has to be changed in both places. The colour on F3 is given by its bytes
            // and equals #D97757.
            const Row rows[] = {
                {f1, app("Spotify", "com.spotify.client"), "Spotify", KeyColor::spotifyGreen},
                {f2, app("Slack", "com.tinyspeck.slackmacgap"), "Slack", purple},
                {f3, app("Claude", "com.anthropic.claudefordesktop"), "Claude", KeyColor{0xD9, 0x77, 0x57}},
                {f4, app("ChatGPT", "com.openai.chat"), "ChatGPT", teal},
                {f5, app("Notion", "notion.id"), "Notion", KeyColor::white},
                {f6, app("Obsidian", "md.obsidian"), "Obsidian", indigo},
                {f7, app("Figma", "com.figma.Desktop"), "Figma", pink},
                {f8, app("Visual Studio Code", "com.microsoft.VSCode"), "VS Code", blue},
                {f9, app("Terminal", "com.apple.Terminal"), "Terminal", lime},
                {f10, app("Google Chrome", "com.google.Chrome"), "Chrome", yellow},
                {f11, app("WhatsApp", "net.whatsapp.WhatsApp"), "WhatsApp", green},
                {f12, app("Mail", "com.apple.mail"), "Mail", cyan},
                {forwardDelete, builtin(BuiltinAction::missionControl), "Visão geral|Overview|Vista general",
                 blue},
                {pageUp, builtin(BuiltinAction::showDesktop),
                 "Mostrar a Mesa|Show Desktop|Mostrar el Escritorio", blue},
                {pageDown, builtin(BuiltinAction::screenshot),
                 "Captura de tela|Screenshot|Captura de pantalla", orange},
                {end, builtin(BuiltinAction::lockScreen),
                 "Bloquear a tela|Lock the screen|Bloquear la pantalla", red},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            // The rows have to be in the builder before the scheme is made, because
            // builder.colors() reads the colours back from it. Sixteen rows carry a colour: F1 to
            // F12, forward Delete, Page Up, Page Down and End. The knobPress row has none, so it
            // adds nothing to the scheme.
            builder.keys(rows);
            // Volume comes first here, as these keys belong to no single app and volume works
            // whichever one is in front. The second mode switches tabs in the brackets style, the
            // same one the Notion layouts use.
            builder.knob(PresetKnob::cycling(
                {knob(KnobFunctionKind::volume), KnobFunction::switchTabs(TabSwitchStyle::brackets)}));
            // The scheme lights exactly the keys that have a colour, in that colour.
            builder.scheme("Dia a dia|Daily|Día a día", builder.colors(), OtherKeysLight::off, 6);
        });
    return preset;
}

// The preset is tied to the desktop app through the bundle id notion.id, the same id that F5
// launches in everyday(). The two nullopt arguments leave optional settings unset; appleNotes()
// shows the first of them filled in.
const FactoryPreset& FactoryWork::notion() {
    static const FactoryPreset preset = Preset::app(
        "Notion", "notion.id", "", PresetCategory::work, std::nullopt, std::nullopt,
        {"Buscar, nova página, voltar, barra lateral, comentário e modo escuro. O knob troca de aba.",
         "Search, new page, back, sidebar, comment and dark mode. The knob switches tabs.",
         "Buscar, nueva página, atrás, barra lateral, comentario y modo oscuro. La rueda cambia de pestaña."},
        [](PresetBuilder& builder) {
            // Rows and knob come from the helper shared with notionWeb(), so a shortcut edited
            // there changes in the app and browser layouts together. A key meant for only one of
            // the two has to be added here, outside the helper.
            notionKeys(builder);
            builder.accent("#E6E6E6", ProfileTypeDesign::standard);
        });
    return preset;
}

// The page runs inside a browser, whose bundle id could not tell Notion from any other site, so
// this is a situation with no app attached. That is why the summary asks the user to pin the
// profile while the page is open.
const FactoryPreset& FactoryWork::notionWeb() {
    static const FactoryPreset preset = Preset::situation(
        "Notion (navegador)|Notion (browser)|Notion (navegador)", "notion-navegador", "",
        PresetCategory::work, {},
        {"Os atalhos do Notion no navegador. Fixe o perfil enquanto a página estiver aberta.",
         "Notion's shortcuts in the browser. Pin the profile while the page is open.",
         "Los atajos de Notion en el navegador. Fija el perfil mientras la página esté abierta."},
        [](PresetBuilder& builder) {
            notionKeys(builder);
            // The helper sets no accent, so this line repeats the one in notion(). Change both to
            // keep the two layouts the same colour.
            builder.accent("#E6E6E6", ProfileTypeDesign::standard);
        });
    return preset;
}

// Tied to the app by md.obsidian, the id that F6 launches in everyday(). The summary names both
// knob modes, so a change to the knob below needs the same change in all three languages.
const FactoryPreset& FactoryWork::obsidian() {
    static const FactoryPreset preset = Preset::app(
        "Obsidian", "md.obsidian", "", PresetCategory::work, std::nullopt, std::nullopt,
        {"Alternador rápido, paleta de comandos, nova nota, busca e leitura; o knob troca de aba e rola.",
         "Quick switcher, command palette, new note, search and reading view; the knob switches tabs and "
         "scrolls.",
         "Selector rápido, paleta de comandos, nueva nota, búsqueda y lectura; la rueda cambia de pestaña y "
         "desplaza."},
        [](PresetBuilder& builder) {
            // F7 and F8 have no row, which leaves a gap between the note keys and the tab keys on
            // F9 and F10. F4 and F5 differ only by Shift: with it the search covers all files,
            // without it only the open note.
            const Row rows[] = {
                {f1, keys("⌘O"), "Alternador rápido|Quick switcher|Selector rápido", cyan},
                {f2, keys("⌘P"), "Paleta de comandos|Command palette|Paleta de comandos", purple},
                {f3, keys("⌘N"), "Nova nota|New note|Nueva nota", green},
                {f4, keys("⇧⌘F"), "Buscar em tudo|Search all files|Buscar en todo", blue},
                {f5, keys("⌘F"), "Buscar na nota|Find in note|Buscar en la nota", blue},
                {f6, keys("⌘E"), "Editar ou ler|Edit or read|Editar o leer", indigo},
                {f9, keys("⌘T"), "Nova aba|New tab|Nueva pestaña", green},
                {f10, keys("⌘W"), "Fechar aba|Close tab|Cerrar pestaña", red},
                {knobPress, PresetAction::nextKnobMode(), "Próximo modo|Next mode|Siguiente modo"},
            };
            builder.keys(rows);
            // Tabs are switched in the control style here, not in the brackets style of the Notion
            // layouts. The style has to match the shortcuts the app itself answers to, so it
            // cannot be copied from one preset to another unchecked.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::control), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#7C3AED", ProfileTypeDesign::standard);
        });
    return preset;
}

// The title is translated, and the separate text notas-apple fills the optional argument that
// notion() leaves as nullopt. That text stays the same in every language, unlike the title.
const FactoryPreset& FactoryWork::appleNotes() {
    static const FactoryPreset preset = Preset::app(
        "Notas|Notes|Notas", "com.apple.Notes", "", PresetCategory::work, "notas-apple", std::nullopt,
        {"Nova nota, busca, checklist, título, subtítulo, listas, tabela e link: formate sem tirar a mão do "
         "teclado.",
         "New note, search, checklist, title, subtitle, lists, table and link: format without leaving the "
         "keyboard.",
         "Nueva nota, búsqueda, checklist, título, subtítulo, listas, tabla y enlace: da formato sin soltar "
         "el teclado."},
        [](PresetBuilder& builder) {
            // F4 to F7 set the paragraph style: title, heading, subheading and body text. The
            // first three share purple, and body text, which returns a paragraph to normal, has
            // indigo. The two list keys send digits with Shift and Command, 7 for bullets and 9
            // for numbers, so they do not follow the F key numbers.
            const Row rows[] = {
                {f1, keys("⌘N"), "Nova nota|New note|Nueva nota", green},
                {f2, keys("⌥⌘F"), "Buscar nas notas|Search notes|Buscar en las notas", cyan},
                {f3, keys("⇧⌘L"), "Checklist", yellow},
                {f4, keys("⇧⌘T"), "Título|Title|Título", purple},
                {f5, keys("⇧⌘H"), "Título de seção|Heading|Encabezado", purple},
                {f6, keys("⇧⌘J"), "Subtítulo|Subheading|Subencabezado", purple},
                {f7, keys("⇧⌘B"), "Corpo do texto|Body text|Cuerpo del texto", indigo},
                {f8, keys("⇧⌘7"), "Lista com marcadores|Bulleted list|Lista con viñetas", blue},
                {f9, keys("⇧⌘9"), "Lista numerada|Numbered list|Lista numerada", blue},
                {f10, keys("⌥⌘T"), "Tabela|Table|Tabla", teal},
                {f11, keys("⌘K"), "Adicionar link|Add link|Añadir enlace", cyan},
                {f12, keys("⌃⌘S"), "Barra lateral|Sidebar|Barra lateral", orange},
            };
            builder.keys(rows);
            // The first mode moves through list items, which suits the notes list, and the second
            // scrolls, which suits a long note.
            builder.knob(PresetKnob::cycling(
                {knob(KnobFunctionKind::listItems), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#FFD60A", ProfileTypeDesign::standard);
        });
    return preset;
}

// As in appleNotes(), the title is translated and a fixed text, here lembretes-apple, fills the
// optional argument after the category.
const FactoryPreset& FactoryWork::reminders() {
    static const FactoryPreset preset = Preset::app(
        "Lembretes|Reminders|Recordatorios", "com.apple.reminders", "", PresetCategory::work,
        "lembretes-apple", std::nullopt,
        {"Novo lembrete e lista, concluir, sinalizar, recuar para criar subtarefas e buscar sem o mouse.",
         "New reminder and list, complete, flag, indent to make subtasks and search without the mouse.",
         "Nuevo recordatorio y lista, completar, marcar, sangrar para crear subtareas y buscar sin el "
         "ratón."},
        [](PresetBuilder& builder) {
            // F5 and F6 undo each other: the closing bracket indents a reminder into a subtask and
            // the opening bracket brings it back out. The Notion rows use the same two
            // combinations for forward and back, so a combination has meaning only within its own
            // app. F7 has no row.
            const Row rows[] = {
                {f1, keys("⌘N"), "Novo lembrete|New reminder|Nuevo recordatorio", green},
                {f2, keys("⇧⌘N"), "Nova lista|New list|Nueva lista", teal},
                {f3, keys("⇧⌘C"), "Concluir|Complete|Completar", green},
                {f4, keys("⇧⌘F"), "Sinalizar|Flag|Marcar", orange},
                {f5, keys("⌘]"), "Recuar (subtarefa)|Indent (subtask)|Sangrar (subtarea)", blue},
                {f6, keys("⌘["), "Reduzir recuo|Outdent|Quitar sangría", blue},
                {f8, keys("⌘F"), "Buscar|Search|Buscar", cyan},
                {f9, keys("⌥⌘S"), "Barra lateral|Sidebar|Barra lateral", purple},
            };
            builder.keys(rows);
            // A fixed knob has a single function, so there is no mode to change and the rows above
            // need no knobPress entry.
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::listItems)));
            builder.accent("#FF8A1F", ProfileTypeDesign::standard);
        });
    return preset;
}

// The knob takes a custom pair in place of a ready-made function, because stepping by period is a
// pair of this app's own shortcuts. ShortcutNotation::combo parses each text and value() unwraps
// the result with no fallback, so both texts must be valid notation. The pair runs from previous
// to next, the order of F7 and F8, and the texts are separate copies: changing a shortcut on those
// keys does not change the knob.
const FactoryPreset& FactoryWork::calendar() {
    static const FactoryPreset preset = Preset::app(
        "Calendário|Calendar|Calendario", "com.apple.iCal", "", PresetCategory::work, "calendario-apple",
        std::nullopt,
        {"Dia, semana, mês e ano, hoje, novo evento e busca; o knob passa de um período para o outro.",
         "Day, week, month and year, today, new event and search; the knob steps from one period to the "
         "next.",
         "Día, semana, mes y año, hoy, nuevo evento y búsqueda; la rueda pasa de un periodo a otro."},
        [](PresetBuilder& builder) {
            // The four views lie on consecutive keys whose digit is the F number minus two: F3
            // sends Command 1 for the day and F6 sends Command 4 for the year. A row inserted
            // before F3 would shift the keys but must leave the digits alone, since the app
            // assigns them to the views.
            const Row rows[] = {
                {f1, keys("⌘N"), "Novo evento|New event|Nuevo evento", green},
                {f2, keys("⌘T"), "Hoje|Today|Hoy", red},
                {f3, keys("⌘1"), "Dia|Day|Día", blue},
                {f4, keys("⌘2"), "Semana|Week|Semana", blue},
                {f5, keys("⌘3"), "Mês|Month|Mes", blue},
                {f6, keys("⌘4"), "Ano|Year|Año", blue},
                {f7, keys("⌘←"), "Período anterior|Previous period|Periodo anterior", cyan},
                {f8, keys("⌘→"), "Próximo período|Next period|Siguiente periodo", cyan},
                {f9, keys("⌘F"), "Buscar|Search|Buscar", yellow},
                {f10, keys("⌘R"), "Atualizar|Refresh|Actualizar", teal},
            };
            builder.keys(rows);
            // The knob steps through periods with the same combinations as F7 and F8.
            builder.knob(PresetKnob::fixed(KnobFunction::customPair(ShortcutNotation::combo("⌘←").value(),
                                                                    ShortcutNotation::combo("⌘→").value())));
            builder.accent("#E5392F", ProfileTypeDesign::standard);
        });
    return preset;
}

// The id com.apple.mail is also the one F12 launches in everyday(). The title is Mail in all three
// languages, yet it is still written with bars; a single text without bars, as in notion(), is the
// other form in use.
const FactoryPreset& FactoryWork::mail() {
    static const FactoryPreset preset = Preset::app(
        "Mail|Mail|Mail", "com.apple.mail", "", PresetCategory::work, "mail-apple", std::nullopt,
        {"Responder, encaminhar, enviar, arquivar e marcar como lido a uma tecla; o knob percorre a lista.",
         "Reply, forward, send, archive and mark as read on one key; the knob walks the message list.",
         "Responder, reenviar, enviar, archivar y leer en una tecla; la rueda recorre la lista de mensajes."},
        [](PresetBuilder& builder) {
            // Shift widens the action on two neighbouring keys: F3 replies to the sender, and F4
            // adds Shift to reply to everyone. F10 serves both ways, marking a message read or
            // unread, which is why its label names both states. F9 has no row.
            const Row rows[] = {
                {f1, keys("⌘N"), "Nova mensagem|New message|Nuevo mensaje", green},
                {f2, keys("⇧⌘N"), "Buscar novos e-mails|Get new mail|Buscar correo nuevo", cyan},
                {f3, keys("⌘R"), "Responder|Reply|Responder", blue},
                {f4, keys("⇧⌘R"), "Responder a todos|Reply all|Responder a todos", blue},
                {f5, keys("⇧⌘F"), "Encaminhar|Forward|Reenviar", blue},
                {f6, keys("⇧⌘D"), "Enviar|Send|Enviar", green},
                {f7, keys("⌃⌘A"), "Arquivar|Archive|Archivar", teal},
                {f8, keys("⌘⌫"), "Apagar|Delete|Eliminar", red},
                {f10, keys("⇧⌘U"), "Lido ou não lido|Read or unread|Leído o no leído", yellow},
            };
            builder.keys(rows);
            // The knob walks the message list, so the reply, archive and delete keys can act on
            // each message in turn without the mouse.
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::listItems)));
            builder.accent("#2F80FF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Neither optional argument is filled here, as in notion() and obsidian(). The summary lists what
// the keys do, so it has to follow any change to the rows in all three languages.
const FactoryPreset& FactoryWork::things() {
    static const FactoryPreset preset =
        Preset::app("Things|Things|Things", "com.culturedcode.ThingsMac", "", PresetCategory::work,
                    std::nullopt, std::nullopt,
                    {"Entrada, Hoje, Em breve e Qualquer momento, nova tarefa, concluir e agendar para hoje; "
                     "o knob percorre a lista.",
                     "Inbox, Today, Upcoming and Anytime, new to-do, complete and schedule for today; the "
                     "knob walks the list.",
                     "Entrada, Hoy, Próximamente y Cualquier momento, nueva tarea, completar y agendar para "
                     "hoy; la rueda recorre la lista."},
                    [](PresetBuilder& builder) {
                        // Here the digit is the F number minus one: F2 sends Command 1 for the
                        // Inbox and F5 sends Command 4 for Anytime. F3 and F7 are both yellow
                        // because both concern today: one opens the Today list, the other
                        // schedules the to-do for it.
                        const Row rows[] = {
                            {f1, keys("⌘N"), "Nova tarefa|New to-do|Nueva tarea", green},
                            {f2, keys("⌘1"), "Entrada|Inbox|Entrada", blue},
                            {f3, keys("⌘2"), "Hoje|Today|Hoy", yellow},
                            {f4, keys("⌘3"), "Em breve|Upcoming|Próximamente", red},
                            {f5, keys("⌘4"), "Qualquer momento|Anytime|Cualquier momento", teal},
                            {f6, keys("⌘K"), "Concluir|Complete|Completar", green},
                            {f7, keys("⌘T"), "Agendar para hoje|Schedule for today|Agendar para hoy", yellow},
                            {f8, keys("⌘F"), "Buscar|Search|Buscar", cyan},
                        };
                        builder.keys(rows);
                        builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::listItems)));
                        builder.accent("#2F80FF", ProfileTypeDesign::standard);
                    });
    return preset;
}

// Nine presets from this source come first, followed by two ready lists, the office presets and
// the web apps. The first call also builds whichever of the nine have not been asked for yet. A
// new accessor has to be added to the braces by hand, or it can be called directly but does not
// appear in the group.
const FactoryList& FactoryWork::all() {
    static const FactoryList list = factoryList({everyday(), notion(), notionWeb(), obsidian(), appleNotes(),
                                                 reminders(), calendar(), mail(), things()},
                                                {officePresets(), FactoryWorkStack::work()});
    return list;
}

} // namespace kestrune
