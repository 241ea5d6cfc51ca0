/*
 * Orders UTF-8 names by the collation rules of a locale, through ICU. The constructor opens one
 * collator, `compare` consults it, and `sort` calls `compare` for each pair it examines. When ICU
 * cannot supply a collator the object stays usable and compares bytes instead.
 */
#include "Platform/Text/LocalizedOrder.hpp"

#include <algorithm>
#include <unicode/ucol.h>
#include <unicode/uloc.h>

namespace kestrune {

struct LocalizedOrder::Collator {
    UCollator* handle = nullptr;
    ~Collator() {
        if (handle) {
            ucol_close(handle);
        }
    }
};

// The POSIX locale (no language chosen) orders by code point with capitals apart, so it falls back
// to the language-neutral order.
LocalizedOrder::LocalizedOrder()
    : LocalizedOrder(uloc_getDefault() == std::string_view("en_US_POSIX") ? std::string()
                                                                          : uloc_getDefault()) {}

LocalizedOrder::LocalizedOrder(const std::string& locale)
    : collator_(std::make_unique<Collator>()) {
    UErrorCode status = U_ZERO_ERROR;
    collator_->handle = ucol_open(locale.c_str(), &status);
    // A warning, such as ICU falling back to its root rules for a locale it has no data for, is
    // not a failure and keeps the handle.
    if (U_FAILURE(status)) {
        collator_->handle = nullptr;
        return;
    }
    // Secondary strength: letters and accents count, case does not.
    ucol_setStrength(collator_->handle, UCOL_SECONDARY);
}

// Defined here because the `unique_ptr` needs the complete `Collator` to delete it.
LocalizedOrder::~LocalizedOrder() = default;

std::weak_ordering LocalizedOrder::compare(std::string_view a, std::string_view b) const {
    if (!collator_->handle) {
        // Byte order counts case: "Zoo" (0x5A) comes before "apple" (0x61).
        return a <=> b;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        ucol_strcollUTF8(collator_->handle, a.data(), static_cast<int32_t>(a.size()), b.data(),
                         static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) {
        return a <=> b;
    }
    return result == UCOL_LESS      ? std::weak_ordering::less
           : result == UCOL_GREATER ? std::weak_ordering::greater
                                    : std::weak_ordering::equivalent;
}

// Names differing only in case compare equal, so "arc", "Arc" stay in that order.
void LocalizedOrder::sort(std::vector<std::string>& names) const {
    std::ranges::stable_sort(
        names, [this](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
}

} // namespace kestrune
