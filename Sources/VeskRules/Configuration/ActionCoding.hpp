#pragma once

// The file form of actions, shared by the configuration file and the preset files: an object whose
// "type" names the kind and whose other members are the kind's payload. An unknown kind, built-in
// action or dictation mode raises UnknownValueError for the tolerant reader around the action. An
// unknown window or system command keeps the key bound to `disabled` with a logged sentence, unless
// the run skips unknown commands (DecodeContext::skipUnknownCommands), where it raises as well.

#include "Platform/Json/Json.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Actions/HoldEffect.hpp"
#include "VeskRules/AppReference.hpp"

namespace kestrune {

class JsonReader;

Json encode(const AppReference& app);
AppReference decodeAppReference(const JsonReader& reader);

Json encode(const HoldEffect& effect);
HoldEffect decodeHoldEffect(const JsonReader& reader);

Json encode(const Action& action);
// Also reads the retired kind "showKeyGuide" as a while-held key guide.
Action decodeAction(const JsonReader& reader);

} // namespace kestrune
