#pragma once

// A time band as its row edits it. Every edit changes the draft; the band reaches the configuration
// only while the draft is a valid band, and then whole, with the edits made while it was not. The
// draft follows the stored band when that changes elsewhere (a drag on the timeline), so that the
// next edit in the row never puts an older form of the band back.

#include "VeskRules/KeyLights/ScheduleRule.hpp"

#include <optional>
#include <string_view>

namespace kestrune {

class ScheduleRuleDraft {
public:
    explicit ScheduleRuleDraft(ScheduleRule stored)
        : rule_(stored)
        , known_(std::move(stored)) {}

    const ScheduleRule& rule() const { return rule_; }
    bool isValid() const { return rule_.isValid(); }
    // What is wrong, as a translation key: equal times first, then no day; none while valid.
    std::optional<std::string_view> problem() const;
    // The end comes before the start: the band runs past midnight (an end of 00:00 included).
    bool crossesMidnight() const { return rule_.crossesMidnight(); }

    // The stored band as it is now. A band changed elsewhere since the draft last saw it or
    // committed it replaces the draft.
    void follow(const ScheduleRule& stored);

    // Each edit answers the band to store: the whole draft while it is valid, else none.
    std::optional<ScheduleRule> setStart(ClockTime start);
    std::optional<ScheduleRule> setEnd(ClockTime end);
    std::optional<ScheduleRule> toggle(Weekday day);
    std::optional<ScheduleRule> setScheme(const Uuid& schemeID);

    bool operator==(const ScheduleRuleDraft& other) const { return rule_ == other.rule_; }

private:
    std::optional<ScheduleRule> commit();

    ScheduleRule rule_;
    // The band as last seeded or committed.
    ScheduleRule known_;
};

} // namespace kestrune
