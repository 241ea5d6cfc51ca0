#pragma once

// The file form of the configuration document, shared by the configuration file, its backups, export
// and import. Reading is tolerant: most damage to one item or optional setting costs only that item
// or setting, with a Portuguese sentence in the run's issue log; the rest fails the whole document.
// Writing leaves out optional values that are none and a profile's empty colour maps and band list;
// it neither clamps nor checks anything.

#include "Platform/Json/Json.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"
#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/Configuration/ProfileKind.hpp"

namespace kestrune {

class JsonReader;

Json encode(const ProfileKind& kind);
// An unknown "type" raises UnknownValueError (owner "ProfileKind"); one bad app of a group fails it.
ProfileKind decodeProfileKind(const JsonReader& reader);

Json encode(const DeviceIdentity& device);
// All three members required; the identifiers' range is the normaliser's check.
DeviceIdentity decodeDeviceIdentity(const JsonReader& reader);

Json encode(const Profile& profile);
// Keys with an unknown action kind or control name, unreadable colours and bands are left out with
// their sentences, and at most 16 bands are kept; an unknown profile kind raises UnknownValueError.
Profile decodeProfile(const JsonReader& reader);

Json encode(const Configuration& configuration);
// Profiles of an unknown kind are left out; nothing is de-duplicated but the colour schemes.
Configuration decodeConfiguration(const JsonReader& reader);

} // namespace kestrune
