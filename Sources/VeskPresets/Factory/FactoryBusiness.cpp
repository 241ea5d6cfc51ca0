/*
 * Builds nine ready-made business presets for the function keys and the knob, each behind its own
 * accessor. An accessor fills a function-local static on its first call and returns the same
 * object afterwards, so callers share one immutable preset. Each build passes a title, a slug, a
 * description in three languages and a lambda, and the lambda gives the builder the key rows, then
 * the knob, then the accent. all() calls the nine accessors and gathers the results into one list,
 * so its first call builds whatever has not been built yet.
 */
#include "VeskPresets/Factory/FactoryBusiness.hpp"

#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace PresetPalette;
using namespace FactoryNotation;
using enum KeyControl;

} // namespace

// Concurrent first calls are settled by the language: one thread runs the initialiser while the
// others wait for it. Later calls only return the reference. The accessors below rely on the same
// rule.
const FactoryPreset& FactoryBusiness::salesPipeline() {
    // The title packs Portuguese, English and Spanish into one string, split by bars in that
    // order; the description gives the same three languages as separate strings. The slug is the
    // Portuguese title in lower case with hyphens for spaces, so "Pipeline de vendas" gives
    // "pipeline-de-vendas". The nine slugs here all differ, and a new preset has to keep it that
    // way.
    static const FactoryPreset preset = Preset::situation(
        "Pipeline de vendas|Sales pipeline|Pipeline de ventas", "pipeline-de-vendas", "",
        PresetCategory::business, {},
        {"HubSpot, Salesforce, Pipedrive, agenda, Meet e propostas em uma tecla. Fixe o perfil durante o dia "
         "de vendas.",
         "HubSpot, Salesforce, Pipedrive, calendar, Meet and proposals on one key. Pin the profile for the "
         "sales day.",
         "HubSpot, Salesforce, Pipedrive, agenda, Meet y propuestas en una tecla. Fija el perfil durante el "
         "día de ventas."},
        [](PresetBuilder& builder) {
            // A row reads key, action, label, colour. A label with bars follows the title's
            // language order, as in "Agenda|Calendar|Calendario", while a product name such as
            // "HubSpot" stands alone because it needs no translation. Each key appears once per
            // table, so a row inserted in the middle means renumbering the ones after it.
            const Row rows[] = {
                {f1, url(WebService::hubspotApp, "/"), "HubSpot", orange},
                {f2, url(WebService::salesforceLogin, "/"), "Salesforce", blue},
                {f3, url(WebService::pipedriveApp, "/"), "Pipedrive", green},
                {f4, url(WebService::calendly, "/app/scheduled_events/user/me"), "Calendly", cyan},
                {f5, url(WebService::gmail, "/"), "Gmail", red},
                {f6, url(WebService::googleCalendar, "/"), "Agenda|Calendar|Calendario", indigo},
                {f7, url(WebService::googleMeet, "/new"),
                 "Nova chamada no Meet|New Meet call|Nueva llamada en Meet", teal},
                {f8, url(WebService::googleDocsEditors, "/spreadsheets/"),
                 "Planilhas|Sheets|Hojas de cálculo", lime},
                {f9, url(WebService::googleDocsEditors, "/presentation/"),
                 "Propostas (Slides)|Proposals (Slides)|Propuestas (Slides)", yellow},
                {f10, url(WebService::linkedIn, "/messaging/"), "LinkedIn", blue},
                {f11, system(SystemCommand::searchSelectionOnGoogle),
                 "Pesquisar a seleção|Search the selection|Buscar la selección", purple},
                {f12, system(SystemCommand::cleanCopiedURL),
                 "Limpar link copiado|Clean copied link|Limpiar enlace copiado", green},
            };
            // The array is local to the lambda and gone when it returns, so nothing kept for later
            // may point into it. Its length comes from its initialiser, so adding or removing a
            // row needs no count changed.
            builder.keys(rows);
            // The knob gets two functions to cycle through, tab switching listed first and
            // vertical scrolling second. That fits a table where ten of the twelve keys open web
            // pages.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::control), knob(KnobFunctionKind::scrollVertical)}));
            // The accent does not identify a preset: customerSupport() and networkAndHiring()
            // share #2F80FF, and calendlyAndCalendar() and growthMetrics() share #22D3EE.
            builder.accent("#FF8A1F", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryBusiness::customerSupport() {
    // The description is a summary and not a key list: searching the selection, the emoji picker
    // and ⌘F have keys below but are not named in it. When a key that it does name changes, the
    // three texts have to change together.
    static const FactoryPreset preset = Preset::situation(
        "Suporte ao cliente|Customer support|Atención al cliente", "suporte-ao-cliente", "",
        PresetCategory::business, {},
        {"Intercom, Zendesk, Gmail e Slack, colar sem formatação, print da área, ditar a resposta e limpar "
         "links.",
         "Intercom, Zendesk, Gmail and Slack, paste plain text, area screenshot, dictate the reply and clean "
         "links.",
         "Intercom, Zendesk, Gmail y Slack, pegar sin formato, captura del área, dictar la respuesta y "
         "limpiar enlaces."},
        [](PresetBuilder& builder) {
            // Eleven rows, so f12 gets nothing from this table. On f6, ⌃⌘⇧4 is the macOS shortcut
            // that copies a chosen screen area to the clipboard; without ⌃ it would save a file,
            // and the label's "copy" would no longer hold. On f11, ⌘F is the usual find shortcut,
            // so what it searches depends on the application in front.
            const Row rows[] = {
                {f1, url(WebService::intercomApp, "/"), "Intercom", blue},
                {f2, url(WebService::zendesk, "/login/"), "Zendesk", green},
                {f3, url(WebService::gmail, "/"), "Gmail", red},
                {f4, app("Slack", "com.tinyspeck.slackmacgap"), "Slack", purple},
                {f5, system(SystemCommand::pastePlainText),
                 "Colar sem formatação|Paste plain text|Pegar sin formato", lime},
                {f6, keys("⌃⌘⇧4"), "Print da área → copiar|Area → copy|Área → copiar", cyan},
                {f7, system(SystemCommand::cleanCopiedURL),
                 "Limpar link copiado|Clean copied link|Limpiar enlace copiado", green},
                {f8, system(SystemCommand::searchSelectionOnGoogle),
                 "Pesquisar a seleção|Search the selection|Buscar la selección", yellow},
                {f9, system(SystemCommand::emojiPalette), "Emojis|Emoji picker|Emojis", amber},
                {f10, dictate(DictationMode::toggle),
                 "Ditar a resposta|Dictate the reply|Dictar la respuesta", pink},
                {f11, keys("⌘F"), "Buscar|Search|Buscar", indigo},
            };
            builder.keys(rows);
            // A fixed knob has a single function and nothing to cycle through. Scrolling is useful
            // both in the web pages and in the Slack application that this table mixes.
            builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::scrollVertical)));
            builder.accent("#2F80FF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryBusiness::stripe() {
    // The name is the same in the three languages but is still written three times, which keeps
    // the title in its three-part form.
    static const FactoryPreset preset = Preset::situation(
        "Stripe|Stripe|Stripe", "stripe", "", PresetCategory::business, {},
        {"Pagamentos, clientes, assinaturas, faturas, saldo, disputas e a documentação do Stripe em uma "
         "tecla.",
         "Payments, customers, subscriptions, invoices, balance, disputes and the Stripe docs on one key.",
         "Pagos, clientes, suscripciones, facturas, saldo, disputas y la documentación de Stripe en una "
         "tecla."},
        [](PresetBuilder& builder) {
            // The first eight rows open the same dashboard service and differ only in their path.
            // f1 and f8 are the closest pair, "/payments" and "/test/payments", where the extra
            // segment leads to test mode. f9 goes to the documentation, which is a separate
            // service, and f10 opens no page at all. f11 and f12 get nothing from this table.
            const Row rows[] = {
                {f1, url(WebService::stripeDashboard, "/payments"), "Pagamentos|Payments|Pagos", green},
                {f2, url(WebService::stripeDashboard, "/customers"), "Clientes|Customers|Clientes", blue},
                {f3, url(WebService::stripeDashboard, "/subscriptions"),
                 "Assinaturas|Subscriptions|Suscripciones", indigo},
                {f4, url(WebService::stripeDashboard, "/invoices"), "Faturas|Invoices|Facturas", cyan},
                {f5, url(WebService::stripeDashboard, "/balance/overview"), "Saldo|Balance|Saldo", lime},
                {f6, url(WebService::stripeDashboard, "/disputes"), "Disputas|Disputes|Disputas", red},
                {f7, url(WebService::stripeDashboard, "/products"), "Produtos|Products|Productos", purple},
                {f8, url(WebService::stripeDashboard, "/test/payments"),
                 "Modo de teste|Test mode|Modo de prueba", amber},
                {f9, url(WebService::stripeDocs, "/"), "Documentação|Docs|Documentación", teal},
                {f10, system(SystemCommand::cleanCopiedURL),
                 "Limpar link copiado|Clean copied link|Limpiar enlace copiado", green},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::control), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#5B6CFF", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryBusiness::financeReview() {
    // The slug drops accents as well as capitals: "Revisão financeira" becomes
    // "revisao-financeira".
    static const FactoryPreset preset = Preset::situation(
        "Revisão financeira|Finance review|Revisión financiera", "revisao-financeira", "",
        PresetCategory::business, {},
        {"Stripe, QuickBooks, Wise, Planilhas, Numbers e Calculadora para fechar o mês sem procurar janela.",
         "Stripe, QuickBooks, Wise, Sheets, Numbers and Calculator to close the month without hunting for "
         "windows.",
         "Stripe, QuickBooks, Wise, Hojas de cálculo, Numbers y Calculadora para cerrar el mes sin buscar "
         "ventanas."},
        [](PresetBuilder& builder) {
            // f1 and f2 use the same dashboard paths as f1 and f5 of stripe(), so a path that
            // changes there has to change here too. Their labels start with "Stripe:" because this
            // table mixes several services, and the two share indigo, which no other row here
            // uses. For the calculator, the first argument of app is the Portuguese name alone;
            // the label carries the three languages. Copy and paste are BuiltinAction values and
            // not shortcuts spelled out with keys().
            const Row rows[] = {
                {f1, url(WebService::stripeDashboard, "/payments"),
                 "Stripe: pagamentos|Stripe: payments|Stripe: pagos", indigo},
                {f2, url(WebService::stripeDashboard, "/balance/overview"),
                 "Stripe: saldo|Stripe: balance|Stripe: saldo", indigo},
                {f3, url(WebService::quickBooksOnline, "/"), "QuickBooks", green},
                {f4, url(WebService::wise, "/"), "Wise", lime},
                {f5, url(WebService::googleDocsEditors, "/spreadsheets/"),
                 "Planilhas|Sheets|Hojas de cálculo", teal},
                {f6, app("Numbers", "com.apple.iWork.Numbers"), "Numbers", cyan},
                {f7, app("Calculadora", "com.apple.calculator"), "Calculadora|Calculator|Calculadora", amber},
                {f8, system(SystemCommand::searchSelectionOnGoogle),
                 "Pesquisar a seleção|Search the selection|Buscar la selección", yellow},
                {f9, builtin(BuiltinAction::copy), "Copiar|Copy|Copiar", purple},
                {f10, builtin(BuiltinAction::paste), "Colar|Paste|Pegar", blue},
            };
            builder.keys(rows);
            // This is the one knob in the group with three functions: zoom follows tab switching
            // and scrolling, which helps with the dense tables of a spreadsheet.
            builder.knob(
                PresetKnob::cycling({KnobFunction::switchTabs(TabSwitchStyle::control),
                                     knob(KnobFunctionKind::scrollVertical), knob(KnobFunctionKind::zoom)}));
            builder.accent("#2ECC71", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryBusiness::calendlyAndCalendar() {
    static const FactoryPreset preset =
        Preset::situation("Calendly e agenda|Calendly and calendar|Calendly y agenda", "calendly-e-agenda",
                          "", PresetCategory::business, {},
                          {"Eventos marcados, tipos de evento e disponibilidade do Calendly, Google Agenda, "
                           "novo evento e chamada no Meet.",
                           "Calendly's booked events, event types and availability, Google Calendar, a new "
                           "event and a Meet call.",
                           "Eventos agendados, tipos de evento y disponibilidad de Calendly, Google "
                           "Calendar, nuevo evento y llamada en Meet."},
                          [](PresetBuilder& builder) {
                              // Nine rows, so f10 to f12 get nothing from this table. f1 to f3
                              // open three pages of Calendly, and f4 and f5 two of Google
                              // Calendar: "/" for the calendar itself and "/calendar/r/eventedit"
                              // for a new event. The path on f1 is also used by f4 of
                              // salesPipeline(), so the two have to be changed together. The label
                              // on f4 repeats "Google Calendar" because a label with bars keeps
                              // all three parts even when two languages agree.
                              const Row rows[] = {
                                  {f1, url(WebService::calendly, "/app/scheduled_events/user/me"),
                                   "Eventos marcados|Booked events|Eventos agendados", blue},
                                  {f2, url(WebService::calendly, "/event_types/user/me"),
                                   "Tipos de evento|Event types|Tipos de evento", indigo},
                                  {f3, url(WebService::calendly, "/app/availability"),
                                   "Disponibilidade|Availability|Disponibilidad", teal},
                                  {f4, url(WebService::googleCalendar, "/"),
                                   "Google Agenda|Google Calendar|Google Calendar", cyan},
                                  {f5, url(WebService::googleCalendar, "/calendar/r/eventedit"),
                                   "Novo evento|New event|Nuevo evento", green},
                                  {f6, url(WebService::googleMeet, "/new"),
                                   "Nova chamada no Meet|New Meet call|Nueva llamada en Meet", lime},
                                  {f7, url(WebService::gmail, "/"), "Gmail", red},
                                  {f8, app("Zoom", "us.zoom.xos"), "Zoom", blue},
                                  {f9, system(SystemCommand::cleanCopiedURL),
                                   "Limpar link copiado|Clean copied link|Limpiar enlace copiado", green},
                              };
                              builder.keys(rows);
                              // Together with customerSupport(), one of the two presets whose knob
                              // does not cycle; the other seven list two or three functions.
                              builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::scrollVertical)));
                              builder.accent("#22D3EE", ProfileTypeDesign::standard);
                          });
    return preset;
}

const FactoryPreset& FactoryBusiness::contractsAndProposals() {
    static const FactoryPreset preset = Preset::situation(
        "Contratos e propostas|Contracts and proposals|Contratos y propuestas", "contratos-e-propostas", "",
        PresetCategory::business, {},
        {"DocuSign, PandaDoc, Dropbox Sign, Docs, Slides e Drive, com novo documento ou apresentação em uma "
         "tecla.",
         "DocuSign, PandaDoc, Dropbox Sign, Docs, Slides and Drive, with a new document or deck on one key.",
         "DocuSign, PandaDoc, Dropbox Sign, Docs, Slides y Drive, con nuevo documento o presentación en una "
         "tecla."},
        [](PresetBuilder& builder) {
            // f5 and f6 pass no path, because the service value itself stands for the new document
            // or deck; the other url rows here give a path even when it is only "/". f4 reaches
            // Google Docs through googleDocsEditors, the service that salesPipeline() uses with
            // "/spreadsheets/" and "/presentation/", so the path alone picks the editor. f12 is
            // ⌘P, the usual macOS print shortcut, and so acts on the application in front.
            const Row rows[] = {
                {f1, url(WebService::docuSignApp, "/"), "DocuSign", amber},
                {f2, url(WebService::pandaDocApp, "/"), "PandaDoc", green},
                {f3, url(WebService::dropboxSignApp, "/"), "Dropbox Sign", blue},
                {f4, url(WebService::googleDocsEditors, "/document/"), "Google Docs", cyan},
                {f5, url(WebService::newGoogleDoc), "Novo documento|New document|Nuevo documento", green},
                {f6, url(WebService::newGoogleSlides), "Nova apresentação|New deck|Nueva presentación",
                 yellow},
                {f7, url(WebService::googleDrive, "/"), "Drive", indigo},
                {f8, url(WebService::gmail, "/"), "Gmail", red},
                {f9, system(SystemCommand::pastePlainText),
                 "Colar sem formatação|Paste plain text|Pegar sin formato", lime},
                {f10, system(SystemCommand::searchSelectionOnGoogle),
                 "Pesquisar a seleção|Search the selection|Buscar la selección", purple},
                {f11, system(SystemCommand::cleanCopiedURL),
                 "Limpar link copiado|Clean copied link|Limpiar enlace copiado", teal},
                {f12, keys("⌘P"), "Imprimir ou salvar em PDF|Print or save as PDF|Imprimir o guardar en PDF",
                 orange},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::control), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#FFB000", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryBusiness::founderDay() {
    // Punctuation is left out of the slug too: "Fundador: abrir o dia" loses its colon and becomes
    // "fundador-abrir-o-dia".
    static const FactoryPreset preset = Preset::situation(
        "Fundador: abrir o dia|Founder: start the day|Fundador: empezar el día", "fundador-abrir-o-dia", "",
        PresetCategory::business, {},
        {"Slack, Notion, Figma, Zoom, Calendário, Mail, VS Code, Terminal, Chrome e Spotify abertos com uma "
         "tecla cada.",
         "Slack, Notion, Figma, Zoom, Calendar, Mail, VS Code, Terminal, Chrome and Spotify, each opened on "
         "one key.",
         "Slack, Notion, Figma, Zoom, Calendario, Mail, VS Code, Terminal, Chrome y Spotify, cada uno con "
         "una tecla."},
        [](PresetBuilder& builder) {
            // f1 to f10 name applications by bundle identifier, and these ten are the ones the
            // description lists; f11 and f12 open web pages and are not mentioned there. The first
            // argument of app is a name of its own and may differ from the label: "Visual Studio
            // Code" is labelled "VS Code", and "Calendário" has a label in three languages. Notion
            // and Spotify take their colours from KeyColor by qualified name, while the other rows
            // use plain colour names.
            const Row rows[] = {
                {f1, app("Slack", "com.tinyspeck.slackmacgap"), "Slack", purple},
                {f2, app("Notion", "notion.id"), "Notion", KeyColor::white},
                {f3, app("Figma", "com.figma.Desktop"), "Figma", pink},
                {f4, app("Zoom", "us.zoom.xos"), "Zoom", blue},
                {f5, app("Calendário", "com.apple.iCal"), "Calendário|Calendar|Calendario", red},
                {f6, app("Mail", "com.apple.mail"), "Mail", cyan},
                {f7, app("Visual Studio Code", "com.microsoft.VSCode"), "VS Code", indigo},
                {f8, app("Terminal", "com.apple.Terminal"), "Terminal", green},
                {f9, app("Google Chrome", "com.google.Chrome"), "Chrome", yellow},
                {f10, app("Spotify", "com.spotify.client"), "Spotify", KeyColor::spotifyGreen},
                {f11, url(WebService::gmail, "/"), "Gmail", orange},
                {f12, url(WebService::googleMeet, "/new"),
                 "Nova chamada no Meet|New Meet call|Nueva llamada en Meet", teal},
            };
            builder.keys(rows);
            // Ten of these keys open applications, so the knob moves through application windows
            // and spaces. It is the only knob in the group without vertical scrolling.
            builder.knob(
                PresetKnob::cycling({knob(KnobFunctionKind::appWindows), knob(KnobFunctionKind::spaces)}));
            builder.accent("#FF4FA3", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryBusiness::growthMetrics() {
    static const FactoryPreset preset = Preset::situation(
        "Métricas e crescimento|Metrics and growth|Métricas y crecimiento", "metricas-e-crescimento", "",
        PresetCategory::business, {},
        {"Analytics, Looker Studio, Search Console, Stripe, Amplitude, Mixpanel, Trends e Product Hunt em "
         "uma tecla.",
         "Analytics, Looker Studio, Search Console, Stripe, Amplitude, Mixpanel, Trends and Product Hunt on "
         "one key.",
         "Analytics, Looker Studio, Search Console, Stripe, Amplitude, Mixpanel, Trends y Product Hunt en "
         "una tecla."},
        [](PresetBuilder& builder) {
            // f4 opens the root of the Stripe dashboard, where stripe() and financeReview() go
            // straight to named pages. Colours may repeat within a table: orange is on f1 and f9,
            // green on f7 and f12, so a colour alone does not tell two keys apart. Sheets, Hacker
            // News and the two system commands have keys but are not named in the description.
            const Row rows[] = {
                {f1, url(WebService::googleAnalytics, "/"), "Google Analytics", orange},
                {f2, url(WebService::lookerStudio, "/"), "Looker Studio", blue},
                {f3, url(WebService::googleSearchConsole, "/search-console"), "Search Console", cyan},
                {f4, url(WebService::stripeDashboard, "/"), "Stripe", indigo},
                {f5, url(WebService::amplitudeApp, "/"), "Amplitude", purple},
                {f6, url(WebService::mixpanel, "/"), "Mixpanel", pink},
                {f7, url(WebService::googleDocsEditors, "/spreadsheets/"),
                 "Planilhas|Sheets|Hojas de cálculo", green},
                {f8, url(WebService::googleTrends, "/"), "Google Trends", teal},
                {f9, url(WebService::productHunt, "/"), "Product Hunt", orange},
                {f10, url(WebService::hackerNews, "/"), "Hacker News", amber},
                {f11, system(SystemCommand::searchSelectionOnGoogle),
                 "Pesquisar a seleção|Search the selection|Buscar la selección", yellow},
                {f12, system(SystemCommand::cleanCopiedURL),
                 "Limpar link copiado|Clean copied link|Limpiar enlace copiado", green},
            };
            builder.keys(rows);
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::control), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#22D3EE", ProfileTypeDesign::standard);
        });
    return preset;
}

const FactoryPreset& FactoryBusiness::networkAndHiring() {
    static const FactoryPreset preset = Preset::situation(
        "Rede e recrutamento|Network and hiring|Red y reclutamiento", "rede-e-recrutamento", "",
        PresetCategory::business, {},
        {"Feed, mensagens, rede, vagas e notificações do LinkedIn, mais pesquisar um nome e mandar um link "
         "limpo.",
         "LinkedIn feed, messages, network, jobs and notifications, plus searching a name and sending a "
         "clean link.",
         "Feed, mensajes, red, empleos y notificaciones de LinkedIn, además de buscar un nombre y enviar un "
         "enlace limpio."},
        [](PresetBuilder& builder) {
            // f1 to f5 open five sections of LinkedIn through one service value, so only the paths
            // differ. f2 uses the same "/messaging/" path as f10 of salesPipeline(). f9 and f10
            // are the name search and the clean link that the description promises, and both need
            // something prepared first: f9 a selection, f10 a copied link.
            const Row rows[] = {
                {f1, url(WebService::linkedIn, "/feed/"), "Feed", blue},
                {f2, url(WebService::linkedIn, "/messaging/"), "Mensagens|Messages|Mensajes", green},
                {f3, url(WebService::linkedIn, "/mynetwork/"), "Minha rede|My network|Mi red", indigo},
                {f4, url(WebService::linkedIn, "/jobs/"), "Vagas|Jobs|Empleos", orange},
                {f5, url(WebService::linkedIn, "/notifications/"),
                 "Notificações|Notifications|Notificaciones", purple},
                {f6, url(WebService::gmail, "/"), "Gmail", red},
                {f7, url(WebService::googleCalendar, "/"), "Agenda|Calendar|Calendario", cyan},
                {f8, url(WebService::googleMeet, "/new"),
                 "Nova chamada no Meet|New Meet call|Nueva llamada en Meet", teal},
                {f9, system(SystemCommand::searchSelectionOnGoogle),
                 "Pesquisar a seleção|Search the selection|Buscar la selección", yellow},
                {f10, system(SystemCommand::cleanCopiedURL),
                 "Limpar link copiado|Clean copied link|Limpiar enlace copiado", green},
                {f11, system(SystemCommand::pastePlainText),
                 "Colar sem formatação|Paste plain text|Pegar sin formato", lime},
                {f12, keys("⌃⌘⇧4"), "Print da área → copiar|Area → copy|Área → copiar", pink},
            };
            builder.keys(rows);
            // The same two functions in the same order as in salesPipeline(), stripe(),
            // contractsAndProposals() and growthMetrics(). The pair is written out in each of
            // them, so changing it for all means five edits.
            builder.knob(PresetKnob::cycling(
                {KnobFunction::switchTabs(TabSwitchStyle::control), knob(KnobFunctionKind::scrollVertical)}));
            builder.accent("#2F80FF", ProfileTypeDesign::standard);
        });
    return preset;
}

// Nothing else here gathers the presets, so a new accessor has to be added to this call by hand or
// its preset is missing from the list. The order of the calls in the braces is the order in which
// the presets are handed over.
const FactoryList& FactoryBusiness::all() {
    // The accessors run inside the list's own initialiser, so each preset is complete before the
    // list is. Function-local statics are destroyed in the reverse order of their completion, so
    // at exit the list goes before the presets, which matters if it refers to them instead of
    // holding copies.
    static const FactoryList list =
        factoryList({salesPipeline(), customerSupport(), stripe(), financeReview(), calendlyAndCalendar(),
                     contractsAndProposals(), founderDay(), growthMetrics(), networkAndHiring()});
    return list;
}

} // namespace kestrune
