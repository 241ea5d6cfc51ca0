#pragma once

#include <string>
#include <vector>

namespace kestrune {

class JsonReader;
struct DecodeContext;

// The Portuguese sentences one decoding run records about the items it left out. Attached to the
// run's DecodeContext, it is reachable from every reader of the run. It stays where it was created
// (the context points at it), and it is used on the decoding thread only.
class DecodingIssueLog {
public:
    DecodingIssueLog() = default;
    DecodingIssueLog(const DecodingIssueLog&) = delete;
    DecodingIssueLog& operator=(const DecodingIssueLog&) = delete;

    // Makes the context record into this log, replacing any log attached before.
    void attach(DecodeContext& context);

    const std::vector<std::string>& messages() const { return messages_; }

    // Appends to the log of the reader's run; without one the sentence is dropped.
    static void record(std::string message, const JsonReader& reader);

private:
    std::vector<std::string> messages_;
};

} // namespace kestrune
