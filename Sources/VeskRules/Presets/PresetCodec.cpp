#include "VeskRules/Presets/PresetCodec.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "Platform/Text/Text.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetDocumentCoding.hpp"
#include "VeskRules/Presets/PresetLimits.hpp"
#include "VeskRules/Presets/PresetValidator.hpp"

#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

// Counts the values of a JSON text and the depth they lie at while the parser streams through it,
// so that a hostile file is measured before any tree is built. The parser keeps its own stack, so
// deep nesting costs memory in proportion to the text and never recursion. Past a limit it only
// goes on checking the syntax, so that text that is not JSON is still reported as such.
class ComplexityScan : public nlohmann::json_sax<Json> {
public:
    bool overLimits() const { return overLimits_; }

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool key(string_t&) override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // One more value, one level below the containers open around it.
    bool value() {
        ++count_;
        if (depth_ + 1 > PresetLimits::maxJSONDepth || count_ > PresetLimits::maxJSONNodes) {
            overLimits_ = true;
        }
        return true;
    }
    bool open() {
        value();
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    std::size_t count_ = 0;
    int depth_ = 0;
    bool overLimits_ = false;
};

// The coding path as the messages show it: keys and list positions from the top down, joined with
// "." ("preset.knob.modes.0.sensitivity"); "preset" for the top itself.
std::string shownPath(std::string_view path) {
    if (path.empty()) {
        return "preset";
    }
    std::string shown;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('.', start), path.size());
        std::string_view component = path.substr(start, end - start);
        if (component.starts_with("item ")) {
            component.remove_prefix(5);
        }
        if (!shown.empty()) {
            shown += '.';
        }
        shown += component;
        start = end + 1;
    }
    return shown;
}

// The key of a keyNotFound error, which names it in quotes.
std::string missingKey(const JsonDecodeError& error) {
    const std::string& detail = error.detail();
    const std::size_t open = detail.find('"');
    const std::size_t close = detail.rfind('"');
    if (open == std::string::npos || close <= open) {
        return shownPath(error.path());
    }
    return detail.substr(open + 1, close - open - 1);
}

std::string describe(const JsonDecodeError& error) {
    switch (error.kind()) {
    case JsonDecodeError::Kind::typeMismatch:
    case JsonDecodeError::Kind::valueNotFound:
        return L10n::tr("O campo “%@” tem o tipo errado.", shownPath(error.path()));
    case JsonDecodeError::Kind::keyNotFound:
        return L10n::tr("Falta o campo “%@”.", missingKey(error));
    case JsonDecodeError::Kind::dataCorrupted:
        return L10n::tr("Há um valor que não entendi em “%@”.", shownPath(error.path()));
    }
    return L10n::tr("Esse arquivo não é um preset: o conteúdo não é um JSON válido.");
}

// The envelope's two identifying members, or none when either is missing or of another type.
struct Envelope {
    std::string format;
    std::int64_t schemaVersion = 0;
};

std::optional<Envelope> probe(const Json& tree) {
    if (!tree.is_object()) {
        return std::nullopt;
    }
    DecodeContext context;
    try {
        const JsonReader reader(tree, context);
        return Envelope{reader.string("format"), reader.integer<std::int64_t>("schemaVersion")};
    } catch (const JsonDecodeError&) {
        return std::nullopt;
    }
}

} // namespace

std::expected<std::string, std::string> PresetCodec::encode(const PresetDocument& document) {
    const Json envelope{{"format", formatName},
                        {"schemaVersion", currentSchemaVersion},
                        {"preset", kestrune::encode(document)}};
    auto written = writeJsonPretty(envelope);
    if (!written) {
        return std::unexpected(std::move(written.error().message));
    }
    return std::move(*written) + "\n";
}

std::expected<void, PresetFileError> PresetCodec::checkBounds(std::string_view bytes) {
    if (static_cast<std::int64_t>(bytes.size()) > PresetLimits::maxFileBytes) {
        return std::unexpected(PresetFileError::tooLarge(static_cast<std::int64_t>(bytes.size())));
    }
    ComplexityScan scan;
    if (!text::isValidUtf8(bytes) ||
        !Json::sax_parse(bytes, &scan, nlohmann::detail::input_format_t::json, true, false)) {
        return std::unexpected(PresetFileError::malformed());
    }
    if (scan.overLimits()) {
        return std::unexpected(PresetFileError::tooComplex());
    }
    return {};
}

std::expected<DecodedPreset, PresetFileError> PresetCodec::decode(std::string_view bytes) {
    if (auto bounded = checkBounds(bytes); !bounded) {
        return std::unexpected(std::move(bounded.error()));
    }
    // Within the limits just checked, so the tree is small and shallow.
    auto tree = parseJson(bytes, PresetLimits::maxJSONDepth);
    if (!tree) {
        return std::unexpected(PresetFileError::malformed());
    }
    const std::optional<Envelope> envelope = probe(*tree);
    if (!envelope || envelope->format != formatName) {
        return std::unexpected(PresetFileError::wrongFormat());
    }
    if (envelope->schemaVersion > currentSchemaVersion) {
        return std::unexpected(PresetFileError::newerVersion(envelope->schemaVersion));
    }
    if (envelope->schemaVersion <= 0) {
        return std::unexpected(PresetFileError::invalid("schemaVersion"));
    }

    DecodeContext context;
    context.skipUnknownCommands = true;
    DecodingIssueLog log;
    log.attach(context);
    std::optional<PresetDocument> document;
    try {
        const JsonReader root(*tree, context);
        document = decodePresetDocument(root.member("preset"));
    } catch (const JsonDecodeError& error) {
        return std::unexpected(PresetFileError::invalid(describe(error)));
    } catch (const std::exception& error) {
        return std::unexpected(PresetFileError::invalid(error.what()));
    }
    PresetDocument normalized = document->normalized();
    const std::vector<std::string> problems = PresetValidator::problems(normalized);
    if (!problems.empty()) {
        return std::unexpected(PresetFileError::invalid(problems.front()));
    }
    return DecodedPreset{std::move(normalized), log.messages()};
}

} // namespace kestrune
