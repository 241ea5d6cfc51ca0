#pragma once

// The searchable list of apps one app is picked from. It neither loads the apps nor closes its
// popover: the caller does both. Rows are made as they scroll into view, each with its icon.

#include "VeskRules/AppReference.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class AppServices;
class PickerPopoverContent;

class AppPickerView final : public QWidget {
    Q_OBJECT

public:
    using Note = std::function<std::optional<std::string>(const AppReference&)>;

    // `title` is translated already; each bundle identifier is expected once in `apps`.
    AppPickerView(QString title, std::vector<AppReference> apps, AppServices& services, Note note,
                  std::optional<std::string> selectedBundleID,
                  std::function<void(const AppReference&)> onPick, QWidget* parent = nullptr);

    PickerPopoverContent* list() const { return list_; }

private:
    std::vector<AppReference> apps_;
    PickerPopoverContent* list_;
};

} // namespace kestrune
