/*
 * Parses a JSON text into a tree the object owns and pairs it with a context and an attached log,
 * so a test can decode through a reader and then inspect the messages.
 */
#pragma once

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune::testing {

// One decoding run over a JSON text, with an issue log attached.
class DecodeRun {
public:
    explicit DecodeRun(std::string_view text)
        : tree_(parse(text)) {
        log_.attach(context_);
    }

    JsonReader reader() { return JsonReader(tree_, context_); }
    const std::vector<std::string>& messages() const { return log_.messages(); }

private:
    static Json parse(std::string_view text) {
        auto parsed = parseJson(text);
        // A parse failure marks the test as failed without stopping it, and decoding goes on with
        // a null tree.
        EXPECT_TRUE(parsed.has_value()) << text;
        return parsed ? std::move(*parsed) : Json();
    }

    Json tree_;
    DecodeContext context_;
    DecodingIssueLog log_;
};

} // namespace kestrune::testing
