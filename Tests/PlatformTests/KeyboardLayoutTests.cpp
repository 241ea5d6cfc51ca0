// Typing through key codes: the keys each layout gives characters with, the layout the desktop
// reports, and the uinput device typing with it.

#include "Platform/Input/DesktopKeyboardLayout.hpp"
#include "Platform/Input/LayoutKeys.hpp"
#include "Platform/Input/UinputInputSink.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Support/RecordingUinput.hpp"
#include "Support/TemporaryFolder.hpp"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using Stroke = LayoutKeys::Stroke;

constexpr Stroke plain(std::uint16_t key) {
    return {.key = key, .shift = false, .altGr = false};
}
constexpr Stroke shifted(std::uint16_t key) {
    return {.key = key, .shift = true, .altGr = false};
}
constexpr Stroke altGr(std::uint16_t key) {
    return {.key = key, .shift = false, .altGr = true};
}

// A character has its own key where the layout has one, else a dead key and the key it marks.
TEST(LayoutKeysTest, EachCharacterHasItsKeysOnTheLayoutOrNone) {
    struct Case {
        const char* layout;
        char32_t character;
        std::vector<Stroke> strokes;
    };
    const Case cases[] = {
        {"us", U'a', {plain(KEY_A)}},
        {"us", U'A', {shifted(KEY_A)}},
        {"us", U'@', {shifted(KEY_2)}},
        {"us", U' ', {plain(KEY_SPACE)}},
        {"us", U'é', {}},
        {"de", U'z', {plain(KEY_Y)}},
        {"de", U'ü', {plain(KEY_LEFTBRACE)}},
        {"de", U'Ä', {shifted(KEY_APOSTROPHE)}},
        {"de", U'ß', {plain(KEY_MINUS)}},
        {"de", U'@', {altGr(KEY_Q)}},
        {"de", U'€', {altGr(KEY_E)}},
        {"de", U'ê', {plain(KEY_GRAVE), plain(KEY_E)}},
        {"de", U'^', {plain(KEY_GRAVE), plain(KEY_SPACE)}},
        {"fr", U'a', {plain(KEY_Q)}},
        {"fr", U'é', {plain(KEY_2)}},
        {"fr", U'ç', {plain(KEY_9)}},
        {"fr", U'1', {shifted(KEY_1)}},
        {"fr", U'€', {altGr(KEY_E)}},
        {"fr", U'ê', {plain(KEY_LEFTBRACE), plain(KEY_E)}},
        {"fr", U'Ï', {shifted(KEY_LEFTBRACE), shifted(KEY_I)}},
        // The dead key marks a letter that has a key of its own, accent and all.
        {"fr", U'ế', {plain(KEY_LEFTBRACE), plain(KEY_2)}},
        {"fr", U'λ', {}},
    };
    std::map<std::string, LayoutKeys> layouts;
    for (const char* name : {"us", "de", "fr"}) {
        std::optional<LayoutKeys> keys = LayoutKeys::compile({name, ""});
        ASSERT_TRUE(keys) << name;
        layouts.emplace(name, std::move(*keys));
    }
    for (const Case& c : cases) {
        EXPECT_EQ(layouts.at(c.layout).strokes(c.character), c.strokes)
            << c.layout << " U+" << std::hex << static_cast<std::uint32_t>(c.character);
    }
    // No layout has an emoji, and none types control characters.
    for (const auto& [name, keys] : layouts) {
        EXPECT_THAT(keys.strokes(U'😀'), ::testing::IsEmpty()) << name;
        EXPECT_THAT(keys.strokes(U'\x1b'), ::testing::IsEmpty()) << name;
    }
    EXPECT_FALSE(LayoutKeys::compile({"no-such-layout", ""}));
}

TEST(UinputInputSinkTest, TypesWithTheLayoutInForceAndRefusesWhatItLacks) {
    testing::RecordingUinput port;
    XkbLayout layout{"de", ""};
    auto sink = UinputInputSink::create(port, [&layout] { return layout; });
    ASSERT_TRUE(sink);
    EXPECT_EQ(sink->untypable("zü@"), std::nullopt);
    ASSERT_TRUE(sink->text("zÄ@"));
    using E = testing::WrittenEvent;
    const E sync{EV_SYN, SYN_REPORT, 0};
    EXPECT_THAT(port.written(),
                ElementsAre(E{EV_KEY, KEY_Y, 1}, sync, E{EV_KEY, KEY_Y, 0}, sync,                  // z
                            E{EV_KEY, KEY_LEFTSHIFT, 1}, sync, E{EV_KEY, KEY_APOSTROPHE, 1}, sync, // Ä
                            E{EV_KEY, KEY_APOSTROPHE, 0}, sync, E{EV_KEY, KEY_LEFTSHIFT, 0}, sync,
                            E{EV_KEY, KEY_RIGHTALT, 1}, sync, E{EV_KEY, KEY_Q, 1}, sync, // @
                            E{EV_KEY, KEY_Q, 0}, sync, E{EV_KEY, KEY_RIGHTALT, 0}, sync));

    // A character the layout has only through a dead key: the dead key, then the letter.
    port.clearWritten();
    ASSERT_TRUE(sink->text("ê"));
    EXPECT_THAT(port.written(), ElementsAre(E{EV_KEY, KEY_GRAVE, 1}, sync, E{EV_KEY, KEY_GRAVE, 0}, sync,
                                            E{EV_KEY, KEY_E, 1}, sync, E{EV_KEY, KEY_E, 0}, sync));

    // The user switched to French: the same text now takes other keys.
    layout = {"fr", ""};
    port.clearWritten();
    ASSERT_TRUE(sink->text("a"));
    EXPECT_THAT(port.written(), ElementsAre(E{EV_KEY, KEY_Q, 1}, sync, E{EV_KEY, KEY_Q, 0}, sync));

    EXPECT_EQ(sink->untypable("é😀"), U'😀');
    layout = {"us", ""};
    EXPECT_EQ(sink->untypable("aé"), U'é');
    EXPECT_FALSE(sink->text("é"));
    layout = {"no-such-layout", ""};
    EXPECT_EQ(sink->untypable("a"), U'a');

    testing::RecordingUinput withoutLayouts;
    auto keysOnly = UinputInputSink::create(withoutLayouts);
    EXPECT_EQ(keysOnly->untypable("a"), U'a');
    EXPECT_FALSE(keysOnly->text("a"));
}

// The layout's strokes give characters with Caps Lock off: while the desktop's LED says it is on,
// text is typed with it switched off around it.
TEST(UinputInputSinkTest, CapsLockIsSwitchedOffAroundTypedText) {
    testing::RecordingUinput port;
    auto sink = UinputInputSink::create(port, [] { return XkbLayout{"us", ""}; });
    ASSERT_TRUE(sink);
    EXPECT_THAT(port.ledBits(), ElementsAre(LED_CAPSL));
    using E = testing::WrittenEvent;
    const E sync{EV_SYN, SYN_REPORT, 0};
    port.setLedFromDesktop(LED_CAPSL, true);
    ASSERT_TRUE(sink->text("a"));
    EXPECT_THAT(port.written(),
                ElementsAre(E{EV_KEY, KEY_CAPSLOCK, 1}, sync, E{EV_KEY, KEY_CAPSLOCK, 0}, sync,
                            E{EV_KEY, KEY_A, 1}, sync, E{EV_KEY, KEY_A, 0}, sync, E{EV_KEY, KEY_CAPSLOCK, 1},
                            sync, E{EV_KEY, KEY_CAPSLOCK, 0}, sync));

    port.setLedFromDesktop(LED_CAPSL, false);
    port.clearWritten();
    ASSERT_TRUE(sink->text("a"));
    EXPECT_THAT(port.written(), ElementsAre(E{EV_KEY, KEY_A, 1}, sync, E{EV_KEY, KEY_A, 0}, sync));
}

// GNOME's input-sources settings as a test's own schema, with a key file for the user's values.
class InputSourcesSettings {
public:
    explicit InputSourcesSettings(const std::string& values) {
        std::filesystem::create_directories(folder_ / "schemas");
        std::ofstream(folder_ / "schemas" / "org.gnome.desktop.input-sources.gschema.xml")
            << R"xml(<schemalist>
  <schema id="org.gnome.desktop.input-sources" path="/org/gnome/desktop/input-sources/">
    <key name="sources" type="a(ss)"><default>[]</default></key>
    <key name="mru-sources" type="a(ss)"><default>[]</default></key>
  </schema>
</schemalist>
)xml";
        std::ofstream(folder_ / "user-settings") << "[org/gnome/desktop/input-sources]\n" << values;
        const auto compiler =
            spawnProcess({.path = "/usr/bin/glib-compile-schemas",
                          .arguments = {"glib-compile-schemas", (folder_ / "schemas").string()}});
        EXPECT_TRUE(compiler.has_value() && waitForExit(*compiler) == 0) << "glib-compile-schemas failed";
    }

    DesktopSettings::Store store() const {
        return {(folder_ / "schemas").string(), (folder_ / "user-settings").string()};
    }

private:
    testing::TemporaryFolder folder_{"kestrune-input-sources"};
};

TEST(DesktopKeyboardLayoutTest, TheDesktopsOwnSettingComesFirst) {
    testing::TemporaryFolder folder("kestrune-layouts");
    std::ofstream(folder / "kxkbrc")
        << "[Layout]\nDisplayNames=,\nLayoutList=de,us\nVariantList=nodeadkeys,\n";
    std::ofstream(folder / "keyboard") << "XKBMODEL=\"pc105\"\nXKBLAYOUT=\"pt,us\"\nXKBVARIANT=\"\"\n";
    const InputSourcesSettings gnome("sources=[('ibus', 'anthy'), ('xkb', 'fr+azerty'), ('xkb', 'us')]\n");
    const InputSourcesSettings gnomeSwitched("sources=[('xkb', 'fr')]\nmru-sources=[('xkb', 'es')]\n");
    const InputSourcesSettings gnomeEmpty("");
    const DesktopKeyboardLayout::Places places{.gnomeSettings = gnome.store(),
                                               .plasmaConfiguration = folder / "kxkbrc",
                                               .systemKeyboard = folder / "keyboard"};
    auto placesWithGnome = [&](const InputSourcesSettings& settings) {
        DesktopKeyboardLayout::Places changed = places;
        changed.gnomeSettings = settings.store();
        return changed;
    };
    DesktopKeyboardLayout::Places nothing{.gnomeSettings = gnomeEmpty.store(),
                                          .plasmaConfiguration = folder / "none",
                                          .systemKeyboard = folder / "none"};
    const auto noVariables = [](std::string_view) { return std::optional<std::string>(); };
    const auto swayVariables = [](std::string_view name) {
        return name == "XKB_DEFAULT_LAYOUT"    ? std::optional<std::string>("br,us")
               : name == "XKB_DEFAULT_VARIANT" ? std::optional<std::string>("abnt2")
                                               : std::nullopt;
    };
    struct Case {
        DesktopKind desktop;
        DesktopSession::Variables variables;
        DesktopKeyboardLayout::Places places;
        XkbLayout expected;
    };
    const Case cases[] = {
        {DesktopKind::gnome, noVariables, places, {"fr", "azerty"}},
        {DesktopKind::gnome, noVariables, placesWithGnome(gnomeSwitched), {"es", ""}},
        {DesktopKind::gnome, noVariables, placesWithGnome(gnomeEmpty), {"pt", ""}},
        {DesktopKind::plasma, noVariables, places, {"de", "nodeadkeys"}},
        {DesktopKind::wlroots, swayVariables, places, {"br", "abnt2"}},
        {DesktopKind::wlroots, noVariables, places, {"pt", ""}},
        {DesktopKind::wlroots, noVariables, nothing, {"us", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.desktop)));
        EXPECT_EQ(DesktopKeyboardLayout(c.desktop, c.variables, c.places).current(), c.expected);
    }
}

} // namespace
} // namespace kestrune
