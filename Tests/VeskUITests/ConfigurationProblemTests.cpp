/*
 * Checks what the user reads and can do when the saved configuration cannot be used. The first
 * tests build the presentation directly from a problem, an optional backup and a calendar, and
 * compare its texts under the language scope that is open. The others report a problem through the
 * store's runtime and watch the banner, the settings section or bare notices follow it; their
 * buttons act through the store on the fixture's services, whose answers are set before the click.
 */
#include "Platform/Time/CalendarStyles.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Configuration/ConfigurationStoreError.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Settings/ConfigurationProblemPresentation.hpp"
#include "VeskUI/Settings/Views/ConfigurationProblemNotice.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// The reason is a whole sentence with its full stop, because the detail text puts it first and
// goes on from there.
const ConfigurationLoadProblem unreadableFile{
    ConfigurationLoadProblem::Unreadable{"/home/ana/.config/Kestrune/config.json não é um arquivo comum."}};
const ConfigurationLoadProblem newerFile{ConfigurationLoadProblem::NewerVersion{12}};

TEST(ConfigurationProblemPresentationTest, SaysWhyAndWhatCanBeRestored) {
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    const ZonedCalendar calendar = *ZonedCalendar::named("UTC");
    // No backup at all: the line says so and restoring is off, yet the restore label is still
    // filled in.
    const ConfigurationProblemPresentation none(unreadableFile, std::nullopt, calendar);
    EXPECT_EQ(none.title, "Não consegui ler sua configuração");
    // Which file and why, then what that means for the session.
    EXPECT_EQ(none.detail, "/home/ana/.config/Kestrune/config.json não é um arquivo comum. Estou usando a "
                           "configuração padrão só nesta sessão; suas mudanças não serão salvas.");
    EXPECT_EQ(none.backupLine, "Não há nenhuma cópia que esta versão consiga ler.");
    EXPECT_FALSE(none.canRestore);
    EXPECT_EQ(none.restoreLabel, "Restaurar cópia");

    // A backup without a date is a third state besides none and dated: it can be restored, but its
    // line and label leave the date out.
    const ConfigurationProblemPresentation undated(newerFile, RestorableBackup{}, calendar);
    EXPECT_EQ(undated.title, "Sua configuração é de uma versão mais nova do Kestrune");
    EXPECT_EQ(undated.backupLine, "Há uma cópia que dá para restaurar.");
    EXPECT_TRUE(undated.canRestore);
    EXPECT_EQ(undated.restoreLabel, "Restaurar cópia");
}

// Another user's file is refused in words that say so, in each language.
TEST(ConfigurationProblemPresentationTest, SaysAFileOfAnotherUserIsNotUsed) {
    UIStrings::bootstrap();
    const ZonedCalendar calendar = *ZonedCalendar::named("UTC");
    const struct {
        AppLanguage language;
        std::string title;
        std::string detail;
    } cases[] = {
        {AppLanguage::portuguese, "Sua configuração é de outro usuário",
         "O arquivo config.json pertence a outro usuário deste computador, então não o uso. Estou usando a "
         "configuração padrão só nesta sessão; suas mudanças não serão salvas."},
        {AppLanguage::english, "Your configuration belongs to another user",
         "The config.json file belongs to another user of this computer, so I don't use it. I'm using the "
         "default configuration for this session only; your changes won't be saved."},
        {AppLanguage::spanish, "Tu configuración es de otro usuario",
         "El archivo config.json pertenece a otro usuario de este ordenador, así que no lo uso. Estoy usando "
         "la configuración predeterminada solo en esta sesión; tus cambios no se guardarán."},
    };
    for (const auto& c : cases) {
        // Opened and closed within one turn of the loop, so the languages do not pile up. The
        // presentation is built inside it because its words follow the current language.
        const L10n::LanguageScope scope(c.language, {});
        const ConfigurationProblemPresentation shown(
            ConfigurationLoadProblem{ConfigurationLoadProblem::OwnedByAnotherUser{}}, RestorableBackup{},
            calendar);
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.detail, c.detail);
        // Refusing the other user's file does not stand in the way of restoring a backup.
        EXPECT_TRUE(shown.canRestore);
    }
}

TEST(ConfigurationProblemPresentationTest, WritesTheBackupsDateInTheLanguagesLocaleAndTheCalendarsZone) {
    UIStrings::bootstrap();
    // 22:40 UTC on 7 March is 07:40 on 8 March in Tokyo, so a text written in the wrong zone would
    // differ in its day as well as its hour.
    const Instant stamp = std::chrono::sys_days{std::chrono::year{2026} / 3 / 7} + 22h + 40min;
    const ZonedCalendar tokyo = *ZonedCalendar::named("Asia/Tokyo");
    // Pairs a language with the locale its dates should follow. The %@ in both templates is where
    // the written date goes.
    struct Case {
        AppLanguage language;
        std::string_view locale;
        std::string line;
        std::string label;
    };
    const Case cases[] = {
        {AppLanguage::english, "en_US", "Latest copy: %@", "Restore the copy from %@"},
        {AppLanguage::spanish, "es_ES", "Copia más reciente: %@", "Restaurar la copia del %@"},
        {AppLanguage::portuguese, "pt_BR", "Cópia mais recente: %@", "Restaurar cópia de %@"},
    };
    for (const Case& c : cases) {
        const L10n::LanguageScope scope(c.language, {});
        const ConfigurationProblemPresentation shown(newerFile, RestorableBackup{stamp}, tokyo);
        // The platform's own writing of the same instant, not a copy of its words.
        const std::string date =
            formattedInStyles(tokyo, stamp, DateTimeStyle::mediumForm, DateTimeStyle::shortForm, c.locale);
        // An empty date would fill both sides of the comparisons below alike and let them pass.
        EXPECT_FALSE(date.empty());
        EXPECT_EQ(shown.backupLine, formatText(c.line, {FormatArgument(date)})) << c.locale;
        EXPECT_EQ(shown.restoreLabel, formatText(c.label, {FormatArgument(date)})) << c.locale;
        EXPECT_TRUE(shown.canRestore);
    }
}

class ConfigurationProblemNoticeTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // The backup is put in place before the problem is reported, so whatever looks for it on that
    // report finds it.
    void recordProblem(std::optional<RestorableBackup> backup) {
        services.newestBackup = backup;
        runtime().reportLoad(ConfigurationLoadOutcome::Unreadable{"broken", initial});
    }
};

TEST_F(ConfigurationProblemNoticeTest, ShowsNothingWithoutAProblemAndGoesWhenTheProblemEnds) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    // Made with new and held by reference: adding them to the layout gives them to the window,
    // which deletes them. Both watch the same configurationFiles().
    auto& banner = *new ConfigurationProblemBanner(store->configurationFiles(), false);
    auto& section = *new SettingsConfigurationProblemSection(store->configurationFiles());
    column->addWidget(&banner);
    column->addWidget(&section);
    window.resize(900, 400);
    window.show();
    // The banner keeps its place and hides the notice inside it, while the section hides itself.
    // The height of 0 checks that the empty banner leaves no gap in the column.
    EXPECT_FALSE(banner.notice()->isVisibleTo(&window));
    EXPECT_FALSE(section.isVisibleTo(&window));
    EXPECT_EQ(banner.sizeHint().height(), 0);

    recordProblem(std::nullopt);
    // The same two widgets now show the problem, without being built again.
    EXPECT_TRUE(banner.notice()->isVisibleTo(&window));
    EXPECT_TRUE(section.isVisibleTo(&window));
    EXPECT_EQ(banner.notice()->title()->text(), QStringLiteral("Não consegui ler sua configuração"));
    // With no backup the button stays in view but disabled.
    EXPECT_FALSE(banner.notice()->restoreButton()->isEnabled());
    EXPECT_EQ(banner.notice()->restoreButton()->toolTip(), QStringLiteral("Restaurar cópia"));

    // Starting over works without a backup; success ends the problem everywhere.
    SequenceUuidGenerator other(700);
    // What the services return for a fresh start; the new seed gives it other identifiers than a
    // factory configuration from another seed.
    services.scratch = Configuration::factory(other);
    // The first click only asks, the second one acts. Both go to the section, yet the banner
    // disappears too, because the problem they show belongs to the store.
    QTest::mouseClick(section.notice()->startOverButton(), Qt::LeftButton);
    QTest::mouseClick(section.notice()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(store->configurationProblem.value(), std::nullopt);
    EXPECT_FALSE(banner.notice()->isVisibleTo(&window));
    EXPECT_FALSE(section.isVisibleTo(&window));
}

TEST_F(ConfigurationProblemNoticeTest, StartingOverAsksFirstAndEachNoticeKeepsItsOwnQuestion) {
    // Reported before the notices exist, so this also covers notices that start out with a problem
    // already there.
    recordProblem(RestorableBackup{});
    ConfigurationProblemNotice banner(store->configurationFiles(), false);
    ConfigurationProblemNotice section(store->configurationFiles(), false);
    banner.show();

    QTest::mouseClick(banner.startOverButton(), Qt::LeftButton);
    EXPECT_TRUE(banner.isConfirmingStartOver());
    // The pending question belongs to one notice, unlike the problem, which both take from the
    // store.
    EXPECT_FALSE(section.isConfirmingStartOver());
    // The question takes the place of the choices: the backup line and the restore button step
    // aside until it is answered.
    EXPECT_TRUE(banner.question()->isVisibleTo(&banner));
    EXPECT_FALSE(banner.backupLine()->isVisibleTo(&banner));
    EXPECT_FALSE(banner.restoreButton()->isVisibleTo(&banner));

    // Back to the choices, with no call to the store.
    QTest::mouseClick(banner.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(banner.isConfirmingStartOver());
    EXPECT_TRUE(banner.backupLine()->isVisibleTo(&banner));
    EXPECT_EQ(banner.backupLine()->text(), QStringLiteral("Há uma cópia que dá para restaurar."));
    EXPECT_TRUE(store->configurationProblem.value().has_value());

    // A failed start over: the toast, the problem stays, and the notice is back in its choices.
    services.scratch = std::unexpected(ServiceError{});
    QTest::mouseClick(banner.startOverButton(), Qt::LeftButton);
    QTest::mouseClick(banner.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(store->runtime().failureMessage(), "Não consegui começar do zero.");
    EXPECT_TRUE(store->configurationProblem.value().has_value());
    // Confirming ends the question even when the start over fails, so the user can try again or
    // restore instead.
    EXPECT_FALSE(banner.isConfirmingStartOver());
    EXPECT_TRUE(banner.startOverButton()->isVisibleTo(&banner));
    // The accessible name says what is being confirmed, for a reader who does not see the question
    // beside the button.
    EXPECT_EQ(banner.confirmButton()->accessibleName(), QStringLiteral("Confirmar: começar do zero"));
}

TEST_F(ConfigurationProblemNoticeTest, AFailedRestoreOffersTheNextBackupOrNone) {
    // An undated backup is enough to enable restoring.
    recordProblem(RestorableBackup{});
    ConfigurationProblemNotice notice(store->configurationFiles(), false);
    notice.show();
    ASSERT_TRUE(notice.restoreButton()->isEnabled());

    // The backup goes away after the notice has offered it, so the click meets a store with
    // nothing to restore.
    services.newestBackup = std::nullopt;
    QTest::mouseClick(notice.restoreButton(), Qt::LeftButton);
    // Compared with the error's own message, so a change of its wording does not break this test.
    EXPECT_EQ(store->runtime().failureMessage(), ConfigurationStoreError::noBackupAvailable().userMessage());
    // After the failure the notice shows the backup state anew: its line changes and the button
    // goes off, although the problem was not reported again.
    EXPECT_EQ(notice.backupLine()->text(),
              QStringLiteral("Não há nenhuma cópia que esta versão consiga ler."));
    EXPECT_FALSE(notice.restoreButton()->isEnabled());
    // A failed restore leads back to the choices and does not push the user into starting over.
    EXPECT_FALSE(notice.isConfirmingStartOver());
}

} // namespace
} // namespace kestrune
