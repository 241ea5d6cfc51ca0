#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <optional>
#include <string>

namespace kestrune {

// A settings row: a symbol tile, a title with an optional subtitle and info, and a trailing control.
class SectionRow final : public QWidget {
    Q_OBJECT

public:
    SectionRow(std::string symbolName, Tone tint, QString title, std::optional<QString> subtitle,
               std::optional<QString> info, QWidget* trailing, QWidget* parent = nullptr);
};

} // namespace kestrune
