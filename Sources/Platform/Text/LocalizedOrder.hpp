#pragma once

// Names in the order a person expects in lists: the user's locale decides, case is ignored and
// accents count as the locale counts them ("Äpfel", "Arc", "zoom").

#include <compare>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class LocalizedOrder {
public:
    // The process's default locale.
    LocalizedOrder();
    explicit LocalizedOrder(const std::string& locale);
    ~LocalizedOrder();

    std::weak_ordering compare(std::string_view a, std::string_view b) const;

    // A stable sort: names that compare equal keep their order.
    void sort(std::vector<std::string>& names) const;

private:
    struct Collator;
    std::unique_ptr<Collator> collator_;
};

} // namespace kestrune
