/*
 * Chooses the sentence for a failed store operation by the type the variant holds, taking the text
 * each alternative supplies, except that a file error is first wrapped as a write problem to get
 * its explanation.
 */
#include "VeskRules/Configuration/ConfigurationStoreFailure.hpp"

namespace kestrune {

namespace {

struct Description {
    std::string operator()(const FileError& error) const {
        return ConfigurationFileProblem::ofWrite(error).explanation();
    }
    std::string operator()(const JsonWriteError& error) const { return error.message; }
    std::string operator()(const ConfigurationStoreError& error) const { return error.userMessage(); }
    std::string operator()(const ConfigurationFileProblem& problem) const { return problem.explanation(); }
};

} // namespace

std::string ConfigurationStoreFailure::description() const {
    return std::visit(Description{}, value_);
}

} // namespace kestrune
