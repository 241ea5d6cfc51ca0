/*
 * Keeps the first lighting found in one JSON file and turns that file back into a
 * LightingSnapshot. load() reads, parses and decodes it, and gives none when there is no file but
 * an error when the content cannot be used. Both save methods call load() first, so an unusable
 * file stops them before they write. The block has to be saved before the key table, because the
 * table is merged into the record that saveIfAbsent wrote.
 */
#include "VeskLighting/Client/LightingSnapshotStore.hpp"

#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Json/JsonReader.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskLighting/Protocol/LightingHex.hpp"

#include <cctype>
#include <cerrno>
#include <ctime>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

// decodeSnapshot accepts this number alone, so raising it makes files written earlier unreadable,
// which also blocks both saves.
constexpr int formatVersion = 1;
constexpr std::size_t outdatedKeyColorsLength = 384;
// The file holds two short hexadecimal texts; anything far larger is not one of ours.
constexpr std::size_t maxFileBytes = 64 * 1024;

using Time = std::chrono::system_clock::time_point;

// Internet date and time in UTC with whole seconds: 2025-03-01T09:30:00Z.
std::string formatDate(Time time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // tm counts years from 1900 and months from 0, hence the two additions. The fixed widths give
    // the 20 characters that parseDate requires.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", parts.tm_year + 1900, parts.tm_mon + 1,
                       parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

// Takes only the form that formatDate writes: fractions of a second, a zone offset or a lower-case
// z give none.
std::optional<Time> parseDate(std::string_view text) {
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != shape.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // isdigit is undefined for negative values other than EOF, which a plain char can hold for
        // non-ASCII bytes, so the cast comes first.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) {
            return std::nullopt;
        }
    }
    // Relies on the loop above having proved these positions to be digits. On
    // 2025-03-01T09:30:00Z, number(5, 2) gives 3, which is stored as month 2.
    const auto number = [&](std::size_t at, std::size_t count) {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    std::tm parts{};
    parts.tm_year = number(0, 4) - 1900;
    parts.tm_mon = number(5, 2) - 1;
    parts.tm_mday = number(8, 2);
    parts.tm_hour = number(11, 2);
    parts.tm_min = number(14, 2);
    parts.tm_sec = number(17, 2);
    // The shape alone would let month 13 or hour 99 through. Second 60 is allowed, as in a leap
    // second, and timegm carries it into the next minute.
    if (parts.tm_mon > 11 || parts.tm_mday < 1 || parts.tm_mday > 31 || parts.tm_hour > 23 ||
        parts.tm_min > 59 || parts.tm_sec > 60) {
        return std::nullopt;
    }
    // timegm reads the parts as UTC, matching gmtime_r in formatDate; mktime would shift the time
    // by the local zone.
    return std::chrono::system_clock::from_time_t(timegm(&parts));
}

LightingClientError unreadable(std::string reason) {
    return LightingClientError::SnapshotUnreadable{std::move(reason)};
}

LightingClientError notSaved(std::string reason) {
    return LightingClientError::SnapshotNotSaved{std::move(reason)};
}

// A JsonDecodeError thrown in here is caught by load(), while the checks made here return
// SnapshotUnreadable themselves. The version is judged before the contents of the key table and
// the block, so a file of another version is reported as an unknown format.
std::expected<LightingSnapshot, LightingClientError> decodeSnapshot(const Json& tree) {
    DecodeContext context;
    const JsonReader root(tree, context);
    const int version = root.integer<int>("version");
    const std::string savedAtText = root.string("savedAt");
    const std::string blockText = root.string("block");
    const auto vendorID = root.optionalInteger<int>("vendorID");
    const auto productID = root.optionalInteger<int>("productID");
    const auto keyColorsText = root.optionalString("keyColors");
    const auto savedAt = parseDate(savedAtText);
    if (!savedAt) {
        root.member("savedAt").fail("A data não está no formato ISO 8601.");
    }

    const auto blockBytes = LightingHex::parse(blockText);
    if (version != formatVersion || !blockBytes) {
        return std::unexpected(unreadable("formato não reconhecido"));
    }
    std::optional<LightingDeviceID> device;
    // Both numbers are needed to name a device. With only one of them the snapshot still loads,
    // without a device.
    if (vendorID && productID) {
        device = LightingDeviceID{*vendorID, *productID};
    }
    std::optional<KeyColorTable> keyColors;
    std::optional<int> outdatedLength;
    if (keyColorsText) {
        const auto table = LightingHex::parse(*keyColorsText);
        if (!table) {
            return std::unexpected(unreadable("tabela de cores por tecla não é hexadecimal"));
        }
        // A table of 384 bytes does not spoil the snapshot: its length is noted and the block
        // stays usable. Other lengths go to KeyColorTable::make, whose refusal makes the whole
        // file unreadable.
        if (table->size() == outdatedKeyColorsLength) {
            outdatedLength = static_cast<int>(outdatedKeyColorsLength);
        } else if (auto made = KeyColorTable::make(*table)) {
            keyColors = *made;
        } else {
            return std::unexpected(
                unreadable("tabela de cores por tecla inválida: " +
                           LightingFailureText::text(made.error(), AppLanguage::portuguese)));
        }
    }
    auto block = LEDSettingsBlock::make(*blockBytes);
    if (!block) {
        return std::unexpected(unreadable(LightingFailureText::text(block.error(), AppLanguage::portuguese)));
    }
    // This check upholds the rule that a loaded block has a known active effect, so callers need
    // not test it again.
    if (!block->activeEffect()) {
        return std::unexpected(unreadable(fmt::format("efeito {} fora da tabela", block->effectID())));
    }
    return LightingSnapshot{.block = *block,
                            .savedAt = *savedAt,
                            .device = device,
                            .keyColors = keyColors,
                            .outdatedKeyColorsLength = outdatedLength};
}

} // namespace

std::expected<KeyColorTable, LightingClientError> LightingSnapshot::requireKeyColors() const {
    if (keyColors) {
        return *keyColors;
    }
    // Tells a stored table of the outdated length apart from one that was never saved, so the
    // caller can explain which it is.
    if (outdatedKeyColorsLength) {
        return std::unexpected(LightingClientError::OutdatedKeyColorSnapshot{*outdatedKeyColorsLength});
    }
    return std::unexpected(LightingClientError::NoKeyColorSnapshot{});
}

LightingSnapshotStore::LightingSnapshotStore(std::filesystem::path directory, Now now,
                                             std::shared_ptr<FileSystem> files)
    : directory_(std::move(directory))
    , now_(now ? std::move(now) : Now([] { return std::chrono::system_clock::now(); }))
    , files_(files ? std::move(files) : std::make_shared<LocalFileSystem>()) {}

std::expected<std::optional<LightingSnapshot>, LightingClientError> LightingSnapshotStore::load() const {
    const auto contents = files_->readFile(fileURL(), maxFileBytes);
    if (!contents) {
        // A file where one of its folders should be holds no snapshot either: saving one then
        // fails as making the folder does.
        if (contents.error().isNotFound() || contents.error().code == ENOTDIR) {
            return std::nullopt;
        }
        return std::unexpected(unreadable(contents.error().message()));
    }
    const auto tree = parseJson(*contents);
    if (!tree) {
        return std::unexpected(unreadable(tree.error().message));
    }
    try {
        auto snapshot = decodeSnapshot(*tree);
        if (!snapshot) {
            return std::unexpected(std::move(snapshot.error()));
        }
        return *snapshot;
    } catch (const JsonDecodeError& error) {
        return std::unexpected(unreadable(error.what()));
    }
}

std::expected<SnapshotSaveOutcome, LightingClientError>
LightingSnapshotStore::saveIfAbsent(const LEDSettingsBlock& block,
                                    std::optional<LightingDeviceID> device) const {
    const auto existing = load();
    if (!existing) {
        return std::unexpected(existing.error());
    }
    if (*existing) {
        return SnapshotSaveOutcome::keptExisting((*existing)->savedAt);
    }
    // load() refuses such a block, so writing it would leave a file that blocks the later saves as
    // well.
    if (!block.activeEffect()) {
        return std::unexpected(notSaved(fmt::format("o efeito {} não está na tabela", block.effectID())));
    }
    Json record = {{"version", formatVersion},
                   {"savedAt", formatDate(now_())},
                   {"block", LightingHex::format(block.bytes())}};
    if (device) {
        record["vendorID"] = device->vendorID;
        record["productID"] = device->productID;
    }
    // The folder is made only after the checks above, so a save refused by them leaves nothing on
    // disk.
    if (const auto created = files_->createFolder(directory_); !created) {
        return std::unexpected(notSaved(created.error().message()));
    }
    const auto text = writeJsonPretty(record);
    if (!text) {
        return std::unexpected(notSaved(text.error().message));
    }
    if (const auto written = files_->writeFileAtomically(fileURL(), *text + "\n"); !written) {
        return std::unexpected(notSaved(written.error().message()));
    }
    return SnapshotSaveOutcome::saved();
}

std::expected<SnapshotSaveOutcome, LightingClientError>
LightingSnapshotStore::saveKeyColorsIfAbsent(const KeyColorTable& table) const {
    const auto existing = load();
    if (!existing) {
        return std::unexpected(existing.error());
    }
    if (!*existing) {
        return std::unexpected(notSaved("não há retrato do bloco de luz a que juntar a tabela de cores"));
    }
    // A table of the outdated length leaves keyColors empty, so it does not count as present and
    // is replaced below.
    if ((*existing)->keyColors) {
        return SnapshotSaveOutcome::keptExisting((*existing)->savedAt);
    }
    // The file is read again as plain JSON so that the members kept are copied as they stand.
    // savedAt therefore remains the time of the block's save, not of the table's.
    const auto contents = files_->readFile(fileURL(), maxFileBytes);
    if (!contents) {
        return std::unexpected(notSaved(contents.error().message()));
    }
    auto tree = parseJson(*contents);
    // The file may have changed since load() accepted it, so its form is checked again before
    // members are taken from it.
    if (!tree || !tree->is_object()) {
        return std::unexpected(notSaved(tree ? "o arquivo não é um objeto JSON" : tree.error().message));
    }
    // Only the known keys are carried over: anything else in the file is dropped.
    Json record;
    for (const char* key : {"version", "savedAt", "block", "vendorID", "productID"}) {
        // The device numbers may be absent, and looking up a missing member with [] would put a
        // null into the new record.
        if (tree->contains(key)) {
            record[key] = (*tree)[key];
        }
    }
    record["keyColors"] = LightingHex::format(table.bytes());
    const auto text = writeJsonPretty(record);
    if (!text) {
        return std::unexpected(notSaved(text.error().message));
    }
    if (const auto written = files_->writeFileAtomically(fileURL(), *text + "\n"); !written) {
        return std::unexpected(notSaved(written.error().message()));
    }
    return SnapshotSaveOutcome::saved();
}

} // namespace kestrune
