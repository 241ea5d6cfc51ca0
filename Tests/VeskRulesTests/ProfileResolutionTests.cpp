/*
 * Checks how the profiles of a configuration are looked up, named, constrained and merged into the
 * bindings that hold for one app. Each test builds a Configuration, edits its profiles in place,
 * then queries it directly or through ProfileResolver, whose result also feeds the knob cue in the
 * last test. One generator supplies the ids of a test, so comparing ids tells which profile won.
 * The order of the profile list matters: in a factory configuration the global profile is at index
 * 0, and among profiles for the same app the earlier one wins.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Knob/KnobModeCue.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// GoogleTest builds a new fixture object for each test, so the id sequence starts over and no
// profile carries from one test to the next.
class ProfileResolutionTest : public ::testing::Test {
protected:
    Uuid nextID() { return ids_.next(); }

    // Two calls with the same bundle id give profiles that differ only in their id, which is how
    // ActiveProfileRules tells the duplicates apart.
    Profile appProfile(std::string bundleID) {
        Profile profile;
        profile.id = nextID();
        profile.kind = ProfileKind::app(AppReference{std::move(bundleID), "App"});
        return profile;
    }

    // Draws a new id each time, since the cue test finds the current mode by its id and not by its
    // kind.
    KnobMode mode(KnobFunctionKind kind) { return KnobMode{nextID(), KnobFunction::of(kind), 1.0, true}; }

    // Passes the shared generator, so a second call yields the same content under different ids.
    Configuration configuration() {
        Configuration config = Configuration::factory(ids_);
        return config;
    }

private:
    // Advances with each draw, so a fresh nextID() also serves the tests as an id that no profile
    // has.
    SequenceUuidGenerator ids_;
};

TEST_F(ProfileResolutionTest, FactoryConfigurationHasOneGlobalProfile) {
    const Configuration first = configuration();
    Configuration second = configuration();
    ASSERT_EQ(first.profiles.size(), 1U);
    EXPECT_NE(first.profiles[0].id, second.profiles[0].id);
    EXPECT_EQ(first.profiles[0].keys, (KeyActionMap{{KeyControl::knobPress, Action::knobNextMode()}}));
    EXPECT_EQ(first.profiles[0].knobRotation->modes().size(), 5U);
    // Copying the whole profile takes its ids along. The equality that follows shows that two
    // factory results differ nowhere outside that profile.
    second.profiles[0] = first.profiles[0];
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.inputMap, InputMap::factory());
}

// Lookup by bundle id returns a pointer to the first match, or nullptr. It does not fall back to
// the global profile; that step belongs to ProfileResolver.
TEST_F(ProfileResolutionTest, QueriesScanProfilesInOrder) {
    Configuration config = configuration();
    Profile custom;
    custom.id = nextID();
    // One custom profile can cover several apps. It shares com.example.notes with the app profile
    // pushed after it, so the lookup below has two candidates and must return this one.
    custom.kind = ProfileKind::custom({{"com.example.mail", "Mail"}, {"com.example.notes", "Notes"}});
    const Profile notes = appProfile("com.example.notes");
    config.profiles.push_back(custom);
    config.profiles.push_back(notes);

    // The app list holds custom profiles as well as single-app ones, in stored order, and leaves
    // the global profile out.
    EXPECT_EQ(config.appProfiles(), (std::vector<Profile>{custom, notes}));
    EXPECT_EQ(config.profile(std::optional<std::string>("com.example.notes"))->id, custom.id);
    // Bundle ids are compared with case, so a different spelling finds nothing.
    EXPECT_EQ(config.profile(std::optional<std::string>("com.example.NOTES")), nullptr);
    EXPECT_EQ(config.profile(std::optional<std::string>()), nullptr);
    // A pin may name a profile that is not in the list; the query then gives nullptr.
    config.pinnedProfileID = nextID();
    EXPECT_EQ(config.pinnedProfile(), nullptr);

    // Erasing the first entry removes the global profile. globalProfile() then answers with a
    // default Profile, whose id is the nil Uuid, and does not add it to the list: the two other
    // profiles are still all there is.
    Configuration withoutGlobal = config;
    withoutGlobal.profiles.erase(withoutGlobal.profiles.begin());
    EXPECT_EQ(withoutGlobal.globalProfile(), Profile{});
    EXPECT_EQ(withoutGlobal.globalProfile().id, Uuid());
    EXPECT_EQ(withoutGlobal.profiles.size(), 2U);
}

TEST_F(ProfileResolutionTest, DisplayNamesAndDictationLanguage) {
    static constexpr TranslationEntry rows[] = {{"Todos os apps", {"All apps", "Todas las apps"}},
                                                {"Novo perfil", {"New profile", "Nuevo perfil"}}};
    L10n::registerTable(rows);
    const std::vector<std::string> none;
    // A default Profile counts as the global one, so its name is the translated text for all apps,
    // looked up when displayName() is called.
    Profile global;
    EXPECT_EQ(L10n::withLanguage(AppLanguage::spanish, none, [&] { return global.displayName(); }),
              "Todas las apps");
    EXPECT_EQ(L10n::withLanguage(AppLanguage::portuguese, none, [&] { return global.displayName(); }),
              "Todos os apps");
    Profile app = appProfile("com.example.notes");
    EXPECT_EQ(app.displayName(), "App");
    // An empty custom name is still a name: it replaces "App" instead of falling back to it.
    app.customName = "";
    EXPECT_EQ(app.displayName(), "");

    Configuration config = configuration();
    config.language = AppLanguage::spanish;
    EXPECT_EQ(config.effectiveDictationLanguage(none), DictationLanguage::spanish);
    // With the system setting, the preferred languages are tried in order. fr-FR is passed over
    // and es-MX gives Spanish; with French alone the result is English. A dictation language set
    // explicitly, as further down, wins over both the app language and the list.
    config.language = AppLanguage::system;
    const std::vector<std::string> frenchSpanish{"fr-FR", "es-MX"};
    const std::vector<std::string> french{"fr-FR"};
    EXPECT_EQ(config.effectiveDictationLanguage(frenchSpanish), DictationLanguage::spanish);
    EXPECT_EQ(config.effectiveDictationLanguage(french), DictationLanguage::english);
    config.dictationLanguage = DictationLanguage::portuguese;
    EXPECT_EQ(config.effectiveDictationLanguage(french), DictationLanguage::portuguese);

    // Both ends of the range are valid: 65535 as vendor and 0 as product.
    DeviceIdentity device{65535, 0, "Vesk"};
    EXPECT_EQ(device.firstProblem(), std::nullopt);
    // One value just above the range and one just below it, the first in the vendor and the second
    // in the product, to show that both fields are checked and share one message.
    for (auto [vendor, product] : {std::pair{65536, 0}, std::pair{0, -1}}) {
        EXPECT_EQ((DeviceIdentity{vendor, product, ""}).firstProblem(),
                  "O teclado escolhido tem um identificador fora da faixa válida (0 a 65535).");
    }
}

TEST_F(ProfileResolutionTest, ConstraintsFixPrecedenceAndBoardColours) {
    Configuration config = configuration();
    using K = LightRuleKind;
    // An order must name both kinds exactly once. A repeated kind, a missing one or a third entry
    // makes constrained() replace the whole order with the default rather than repair it.
    for (const LightRuleOrder& bad : {LightRuleOrder{K::schedule, K::schedule}, LightRuleOrder{K::app},
                                      LightRuleOrder{K::app, K::schedule, K::app}}) {
        config.keyLightPrecedence = bad;
        EXPECT_EQ(config.constrained().keyLightPrecedence, defaultLightRuleOrder());
    }
    // The reversed order is complete, so it is kept as the user's choice.
    config.keyLightPrecedence = {K::schedule, K::app};
    EXPECT_EQ(config.constrained().keyLightPrecedence, (LightRuleOrder{K::schedule, K::app}));

    Profile profile;
    // The f5 entry is dropped and the space entry kept. Colours for controls such as f1 go in the
    // separate keyColors map.
    profile.boardColors = {{LightKey::f5, KeyColor::white}, {LightKey::space, KeyColor::black}};
    EXPECT_EQ(profile.constrained().boardColors, (BoardColorMap{{LightKey::space, KeyColor::black}}));
}

TEST_F(ProfileResolutionTest, ActiveProfileRules) {
    Configuration config = configuration();
    const Profile first = appProfile("com.example.notes");
    const Profile second = appProfile("com.example.notes");
    const Profile other = appProfile("com.example.mail");
    config.profiles.insert(config.profiles.end(), {first, second, other});
    const Uuid globalID = config.profiles[0].id;
    // Captures config by reference, so each call sees the pin as it was last set.
    const auto active = [&](std::optional<std::string> bundle) {
        return ProfileResolver::activeProfile(config, bundle).id;
    };

    // Two profiles name this app, and the one stored first is active. An unmatched or absent
    // bundle id leads to the global profile.
    EXPECT_EQ(active("com.example.notes"), first.id);
    EXPECT_EQ(active("com.example.Notes"), globalID);
    EXPECT_EQ(active(std::nullopt), globalID);
    // A valid pin beats the app in front: the mail profile stays active while notes is asked for.
    // Pinning the global profile likewise turns app matching off.
    config.pinnedProfileID = other.id;
    EXPECT_EQ(active("com.example.notes"), other.id);
    config.pinnedProfileID = globalID;
    EXPECT_EQ(active("com.example.notes"), globalID);
    // A pin to an unknown id is ignored, so matching by app takes over again instead of falling to
    // the global profile.
    config.pinnedProfileID = nextID();
    EXPECT_EQ(active("com.example.notes"), first.id);
}

TEST_F(ProfileResolutionTest, BindingsFallBackToTheGlobalProfileThenTheKeyboard) {
    Configuration config = configuration();
    Profile& global = config.profiles[0];
    global.keys[KeyControl::f1] = Action::builtin(BuiltinAction::copy);
    global.keys[KeyControl::f2] = Action::builtin(BuiltinAction::paste);
    global.keys[KeyControl::f3] = Action::builtin(BuiltinAction::cut);
    global.keyColors[KeyControl::f1] = KeyColor::white;
    // The id is copied because the push_back below may move the vector's storage and leave the
    // reference global dangling. Later edits therefore go through config.profiles[0].
    const Uuid globalID = global.id;
    Profile app = appProfile("com.example.notes");
    app.keys[KeyControl::f1] = Action::builtin(BuiltinAction::undo);
    // An explicit original action is a binding of its own: it hides the global cut on f3 instead
    // of letting it through.
    app.keys[KeyControl::f3] = Action::original();
    app.keyColors[KeyControl::f2] = KeyColor::black;
    config.profiles.push_back(app);

    const ResolvedBindings bindings = ProfileResolver::resolve(config, app.id);
    EXPECT_EQ(bindings.activeProfileID, app.id);
    struct Case {
        KeyControl control;
        Action action;
        BindingSource source;
        bool inherited;
    };
    // f3 and f4 both end in the original action, and only the source tells them apart: f3 was set
    // by the app profile, f4 by nobody. A control counts as inherited only when its value comes
    // from the global profile while another profile is active.
    const Case cases[] = {
        {KeyControl::f1, Action::builtin(BuiltinAction::undo), BindingSource::profile(app.id), false},
        {KeyControl::f2, Action::builtin(BuiltinAction::paste), BindingSource::profile(globalID), true},
        {KeyControl::f3, Action::original(), BindingSource::profile(app.id), false},
        {KeyControl::f4, Action::original(), BindingSource::keyboardDefault(), false},
        {KeyControl::knobPress, Action::knobNextMode(), BindingSource::profile(globalID), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bindings.action(c.control), c.action) << rawValue(c.control);
        EXPECT_EQ(bindings.key(c.control).source, c.source) << rawValue(c.control);
        EXPECT_EQ(bindings.isInherited(c.control), c.inherited) << rawValue(c.control);
    }
    // Colours fall back separately from actions: f1 takes its action from the app profile and its
    // colour from the global one. A control with no colour in either, such as f5, gives nullopt
    // and is not inherited.
    EXPECT_EQ(bindings.color(KeyControl::f1), KeyColor::white);
    EXPECT_TRUE(bindings.isColorInherited(KeyControl::f1));
    EXPECT_EQ(bindings.color(KeyControl::f2), KeyColor::black);
    EXPECT_FALSE(bindings.isColorInherited(KeyControl::f2));
    EXPECT_EQ(bindings.color(KeyControl::f5), std::nullopt);
    EXPECT_FALSE(bindings.isColorInherited(KeyControl::f5));
    EXPECT_TRUE(bindings.isRotationInherited());
    EXPECT_EQ(bindings.rotationOwner(), globalID);

    // An unknown id resolves to the global profile, which then owns its bindings, so nothing is
    // marked as inherited.
    const ResolvedBindings unknown = ProfileResolver::resolve(config, nextID());
    EXPECT_EQ(unknown.activeProfileID, globalID);
    EXPECT_FALSE(unknown.isInherited(KeyControl::f1));
    EXPECT_FALSE(unknown.isRotationInherited());
    EXPECT_EQ(ProfileResolver::resolve(config, std::optional<std::string>("com.example.notes")), bindings);

    // With no rotation in either profile there is no owner to report, unlike a key, which falls
    // back to the keyboard default.
    config.profiles[0].knobRotation.reset();
    const ResolvedBindings withoutRotation = ProfileResolver::resolve(config, app.id);
    EXPECT_EQ(withoutRotation.rotation, std::nullopt);
    EXPECT_EQ(withoutRotation.rotationOwner(), std::nullopt);
}

TEST_F(ProfileResolutionTest, ManagedInputsAreTheUnionOverProfiles) {
    // Starts from an empty Configuration, since the factory one binds the knob press and rotation
    // and would add inputs of its own.
    Configuration config;
    Profile global;
    global.id = nextID();
    config.profiles = {global};
    EXPECT_TRUE(ProfileResolver::managedInputs(config).empty());

    // An original action leaves f7 to the keyboard, so it is not managed. A disabled key is,
    // because its normal effect has to be held back.
    config.profiles[0].keys[KeyControl::f7] = Action::original();
    config.profiles[0].keys[KeyControl::pageUp] = Action::whileHeld(HoldEffect::keyGuide());
    Profile app = appProfile("com.example.notes");
    app.keys[KeyControl::f2] = Action::disabled();
    config.profiles.push_back(app);
    EXPECT_EQ(ProfileResolver::managedInputs(config), (std::set{PhysicalInput::f2, PhysicalInput::pageUp}));

    const std::set<PhysicalInput> withTurns{PhysicalInput::f2, PhysicalInput::pageUp,
                                            PhysicalInput::knobClockwise,
                                            PhysicalInput::knobCounterClockwise};
    // Holding f2 changes what the knob does, so both turn directions must be managed although no
    // profile has a rotation.
    config.profiles[1].keys[KeyControl::f2] =
        Action::whileHeld(HoldEffect::knobFunction(KnobFunction::of(KnobFunctionKind::zoom)));
    EXPECT_EQ(ProfileResolver::managedInputs(config), withTurns);
    // Puts f2 back first, so the turns in the next result can come only from the rotation. One in
    // the app profile is enough.
    config.profiles[1].keys[KeyControl::f2] = Action::disabled();
    config.profiles[1].knobRotation = KnobRotation::fixed(mode(KnobFunctionKind::volume));
    EXPECT_EQ(ProfileResolver::managedInputs(config), withTurns);
}

TEST_F(ProfileResolutionTest, KnobCueNamesTheCurrentAndNextMode) {
    static constexpr TranslationEntry rows[] = {{"Página", {"Page", "Página"}}, {"Zoom", {"Zoom", "Zoom"}}};
    L10n::registerTable(rows);
    Configuration config;
    Profile global;
    global.id = nextID();
    config.profiles = {global};
    // Resolves again on each call, so changes to the rotation below show up in the next cue.
    const auto cue = [&](const KnobModeState& state) {
        return KnobModeCue::make(ProfileResolver::resolve(config, global.id), state);
    };
    EXPECT_EQ(cue({}), std::nullopt);

    const KnobMode a = mode(KnobFunctionKind::page);
    const KnobMode b = mode(KnobFunctionKind::volume);
    const KnobMode c = mode(KnobFunctionKind::zoom);
    // An empty cycle has no mode to name and gives no cue, just like a missing rotation.
    config.profiles[0].knobRotation = KnobRotation::cycle({});
    EXPECT_EQ(cue({}), std::nullopt);

    config.profiles[0].knobRotation = KnobRotation::fixed(a);
    EXPECT_EQ(cue({}), (KnobModeCue{"doc.text", "Página", std::nullopt}));
    // A cycle of one mode would only lead back to itself, so no next name is given.
    config.profiles[0].knobRotation = KnobRotation::cycle({a});
    EXPECT_EQ(cue({})->nextName, std::nullopt);

    config.profiles[0].knobRotation = KnobRotation::cycle({a, b, c});
    // The state maps a profile id to its current mode id. c is the last of three modes, so the
    // next one wraps round to a, and the cue reads Zoom, then Page.
    const KnobModeState atC{{{global.id, c.id}}};
    const std::vector<std::string> none;
    EXPECT_EQ(L10n::withLanguage(AppLanguage::english, none, [&] { return cue(atC); }),
              (KnobModeCue{"plus.magnifyingglass", "Zoom", "Page"}));
}

} // namespace
} // namespace kestrune
