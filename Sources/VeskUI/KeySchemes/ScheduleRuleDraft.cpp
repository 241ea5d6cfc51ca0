/*
 * Keeps two copies of a band: rule_, which every setter changes at once, and known_, the form last
 * seeded or committed. Setters end in commit(), which answers the band only while it is valid.
 */
#include "VeskUI/KeySchemes/ScheduleRuleDraft.hpp"

namespace kestrune {

std::optional<std::string_view> ScheduleRuleDraft::problem() const {
    if (rule_.start == rule_.end) {
        return "Início e fim iguais: escolha horas diferentes.";
    }
    if (rule_.days.empty()) {
        return "Escolha ao menos um dia.";
    }
    return std::nullopt;
}

void ScheduleRuleDraft::follow(const ScheduleRule& stored) {
    // Compared with known_, not rule_, so that seeing the same stored band again does not wipe an
    // unfinished edit.
    if (stored != known_) {
        rule_ = stored;
        known_ = stored;
    }
}

std::optional<ScheduleRule> ScheduleRuleDraft::setStart(ClockTime start) {
    rule_.start = start;
    return commit();
}

std::optional<ScheduleRule> ScheduleRuleDraft::setEnd(ClockTime end) {
    rule_.end = end;
    return commit();
}

std::optional<ScheduleRule> ScheduleRuleDraft::toggle(Weekday day) {
    if (!rule_.days.erase(day)) {
        rule_.days.insert(day);
    }
    return commit();
}

std::optional<ScheduleRule> ScheduleRuleDraft::setScheme(const Uuid& schemeID) {
    rule_.schemeID = schemeID;
    return commit();
}

std::optional<ScheduleRule> ScheduleRuleDraft::commit() {
    if (!isValid()) {
        return std::nullopt;
    }
    known_ = rule_;
    return rule_;
}

} // namespace kestrune
