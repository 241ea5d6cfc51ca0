#pragma once

#include "VeskDictation/DictationServices.hpp"

namespace kestrune {

class EventPosting;

// Types dictated text through the engine's typing, the one way synthetic input reaches the
// desktop (XTest with borrowed key codes on X11). Any refusal reads as "could not type".
class PostedTextInserter final : public TextInserting {
public:
    explicit PostedTextInserter(EventPosting& poster);

    DictationServiceResult insert(std::string_view text) override;

private:
    EventPosting& poster_;
};

} // namespace kestrune
