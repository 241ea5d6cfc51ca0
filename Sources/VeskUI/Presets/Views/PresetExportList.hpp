#pragma once

// What an exported preset file would carry that is the user's own: typed texts, addresses, Shortcut
// names, paths, the apps it names and the author, listed before the choice of what goes out. It only
// shows; every text is selectable and plain.

#include "VeskRules/Presets/PresetExportManifest.hpp"

#include <QWidget>
#include <vector>

class QLabel;

namespace kestrune {

class PresetExportList final : public QWidget {
    Q_OBJECT

public:
    static constexpr int maximumListHeight = 150;

    explicit PresetExportList(const PresetExportManifest& manifest, QWidget* parent = nullptr);
    // One per item, in order.
    const std::vector<QWidget*>& rows() const { return rows_; }
    // The item's text in each row.
    const std::vector<QLabel*>& texts() const { return texts_; }
    // Whether each row carries the warning of an address with a query or credentials.
    const std::vector<bool>& warnings() const { return warnings_; }

private:
    std::vector<QWidget*> rows_;
    std::vector<QLabel*> texts_;
    std::vector<bool> warnings_;
};

} // namespace kestrune
