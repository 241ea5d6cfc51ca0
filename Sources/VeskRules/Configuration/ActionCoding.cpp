/*
 * Turns actions, hold effects and app references into JSON objects and back, with the "type" text
 * choosing the kind in both directions. Encoding visits the action's variant and writes the
 * members of the alternative it holds; decoding maps the text to an ActionKind and reads that
 * kind's members. The two sides share no table of keys, so a key changed on one side must be
 * changed on the other. Unknown names leave as UnknownValueError, except that window and system
 * commands can become a logged, disabled action.
 */
#include "VeskRules/Configuration/ActionCoding.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Configuration/KnobCoding.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"
#include "VeskRules/Decoding/UnknownValueError.hpp"
#include "VeskRules/Decoding/UuidCoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

// An enumeration stored by its raw text under `key`; a text that names no case raises
// UnknownValueError at the action, owned by `owner`.
template <class E> E decodeNamed(const JsonReader& action, std::string_view key, std::string_view owner) {
    std::string text = action.string(key);
    if (const auto value = fromRaw<E>(text)) {
        return *value;
    }
    throw UnknownValueError::at(action, std::move(text), std::string(owner));
}

// A window or system command. Without the skip flag an unknown command keeps the key taken over and
// doing nothing, so that a newer file's binding does not fall through to the key's own function.
template <class Command>
Action decodeCommand(const JsonReader& action, std::string_view owner, Action (*make)(Command)) {
    // Only UnknownValueError is handled here; any other exception passes on to the caller. The
    // factory comes in as a function pointer, so one body serves both command types.
    try {
        return make(decodeNamed<Command>(action, "command", owner));
    } catch (const UnknownValueError& error) {
        // The rethrow keeps the original error, so a skipped command reaches the caller just as an
        // unknown kind does.
        if (action.context().skipUnknownCommands) {
            throw;
        }
        // The Portuguese sentence added to the error's description says that the key was left
        // without an action. The returned action no longer holds the command's text, so encoding
        // it later writes "disabled".
        DecodingIssueLog::record(error.description() + " A tecla ficou sem ação.", action);
        return Action::disabled();
    }
}

// Visitor for std::visit: a variant alternative that no overload accepts does not compile. It
// keeps a reference to the caller's object, which must outlive the visit, and writes straight into
// it. Each "type" text must equal the raw name of its ActionKind, as decodeAction looks it up that
// way.
struct ActionEncoder {
    Json& object;

    void operator()(const Action::Original&) const { object["type"] = "original"; }
    void operator()(const Action::Disabled&) const { object["type"] = "disabled"; }
    void operator()(const Action::Shortcut& value) const {
        object["type"] = "shortcut";
        object["combo"] = encode(value.combo);
    }
    void operator()(const Action::OpenApp& value) const {
        object["type"] = "openApp";
        // The app's members sit beside "type" and not in a nested object, which is why
        // decodeAction hands its own reader to decodeAppReference.
        object["bundleID"] = value.app.bundleID;
        object["name"] = value.app.name;
    }
    void operator()(const Action::OpenPath& value) const {
        object["type"] = "openPath";
        object["path"] = value.path;
    }
    void operator()(const Action::OpenURL& value) const {
        object["type"] = "openURL";
        object["url"] = value.address;
    }
    void operator()(const Action::RunShortcut& value) const {
        object["type"] = "runShortcut";
        object["name"] = value.name;
    }
    void operator()(const Action::TypeText& value) const {
        object["type"] = "typeText";
        object["text"] = value.text;
    }
    void operator()(const Action::Builtin& value) const {
        object["type"] = "builtin";
        // The key is "action" here but "command" for window and system commands; decodeAction asks
        // for the same names.
        object["action"] = rawValue(value.action);
    }
    void operator()(const Action::KnobNextMode&) const { object["type"] = "knobNextMode"; }
    void operator()(const Action::WhileHeld& value) const {
        object["type"] = "whileHeld";
        // The effect has a "type" of its own, so it needs a nested object to keep it apart from
        // the action's "type".
        object["effect"] = encode(value.effect);
    }
    void operator()(const Action::NextLightEffect&) const { object["type"] = "nextLightEffect"; }
    void operator()(const Action::RunRoutine& value) const {
        object["type"] = "runRoutine";
        object["routineID"] = value.routineID.text();
    }
    void operator()(const Action::Dictate& value) const {
        object["type"] = "dictate";
        object["mode"] = rawValue(value.mode);
    }
    void operator()(const Action::Window& value) const {
        object["type"] = "window";
        object["command"] = rawValue(value.command);
    }
    void operator()(const Action::System& value) const {
        object["type"] = "system";
        object["command"] = rawValue(value.command);
    }
};

} // namespace

Json encode(const AppReference& app) {
    Json object = Json::object();
    object["bundleID"] = app.bundleID;
    object["name"] = app.name;
    return object;
}

AppReference decodeAppReference(const JsonReader& reader) {
    return AppReference{reader.string("bundleID"), reader.string("name")};
}

Json encode(const HoldEffect& effect) {
    Json object = Json::object();
    // A null function is written as a key guide, so a further sort of effect would need its own
    // branch here and in decodeHoldEffect.
    if (const KnobFunction* function = effect.function()) {
        object["type"] = "knobFunction";
        object["function"] = encode(*function);
    } else {
        object["type"] = "keyGuide";
    }
    return object;
}

HoldEffect decodeHoldEffect(const JsonReader& reader) {
    const std::string type = reader.string("type");
    if (type == "keyGuide") {
        return HoldEffect::keyGuide();
    }
    if (type == "knobFunction") {
        return HoldEffect::knobFunction(decodeKnobFunction(reader.member("function")));
    }
    throw UnknownValueError::at(reader, type, "HoldEffect");
}

Json encode(const Action& action) {
    Json object = Json::object();
    // The visitor fills the object through its reference, so the members are in place when the
    // object is returned.
    std::visit(ActionEncoder{object}, action.value());
    return object;
}

Action decodeAction(const JsonReader& reader) {
    const std::string type = reader.string("type");
    // This must come before the ActionKind lookup, as the switch below has no case for the old
    // name. The result is an ordinary while-held action: encoded again, it becomes type
    // "whileHeld" with an effect of type "keyGuide", and the old name is not written back.
    if (type == "showKeyGuide") {
        return Action::whileHeld(HoldEffect::keyGuide());
    }
    const auto kind = fromRaw<ActionKind>(type);
    if (!kind) {
        throw UnknownValueError::at(reader, type, "Action");
    }
    // Without a default label, a compiler that warns about unhandled enumerators can point at a
    // kind added without a case.
    switch (*kind) {
    case ActionKind::original:
        return Action::original();
    case ActionKind::disabled:
        return Action::disabled();
    case ActionKind::shortcut:
        return Action::shortcut(decodeKeyCombo(reader.member("combo")));
    case ActionKind::openApp:
        return Action::openApp(decodeAppReference(reader));
    case ActionKind::openPath:
        return Action::openPath(reader.string("path"));
    case ActionKind::openURL:
        return Action::openURL(reader.string("url"));
    case ActionKind::runShortcut:
        return Action::runShortcut(reader.string("name"));
    case ActionKind::typeText:
        return Action::typeText(reader.string("text"));
    case ActionKind::builtin:
        // An unknown built-in action raises whatever the skip flag says, unlike the window and
        // system commands, which go through decodeCommand.
        return Action::builtin(decodeNamed<BuiltinAction>(reader, "action", "BuiltinAction"));
    case ActionKind::knobNextMode:
        return Action::knobNextMode();
    case ActionKind::whileHeld:
        return Action::whileHeld(decodeHoldEffect(reader.member("effect")));
    case ActionKind::nextLightEffect:
        return Action::nextLightEffect();
    case ActionKind::runRoutine:
        return Action::runRoutine(decodeUuid(reader.member("routineID")));
    case ActionKind::dictate:
        return Action::dictate(decodeNamed<DictationMode>(reader, "mode", "DictationMode"));
    case ActionKind::window:
        return decodeCommand<WindowCommand>(reader, "WindowCommand", &Action::window);
    case ActionKind::system:
        return decodeCommand<SystemCommand>(reader, "SystemCommand", &Action::system);
    }
    // Reached only by a kind that has no case above, as each case returns or throws.
    throw UnknownValueError::at(reader, type, "Action");
}

} // namespace kestrune
