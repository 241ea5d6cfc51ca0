/*
 * Collects messages through a pointer kept in the run's context, so an attached log must outlive
 * any recording made through that context.
 */
#include "VeskRules/Decoding/DecodingIssueLog.hpp"

#include "Platform/Json/JsonReader.hpp"

namespace kestrune {

void DecodingIssueLog::attach(DecodeContext& context) {
    context.issueMessages = &messages_;
}

void DecodingIssueLog::record(std::string message, const JsonReader& reader) {
    if (std::vector<std::string>* messages = reader.context().issueMessages) {
        messages->push_back(std::move(message));
    }
}

} // namespace kestrune
