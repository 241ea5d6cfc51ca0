#pragma once

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <optional>
#include <string>

class QFontMetricsF;

namespace kestrune {

// A capsule button: plain (a quiet fill and a thin border) or prominent (accent fill and glow).
class PillButton final : public ControlButton {
    Q_OBJECT

public:
    PillButton(QString title, bool isProminent, QWidget* parent = nullptr);
    void setTint(std::optional<Tone> tint);
    void setDestructive(bool isDestructive);
    void setControlSize(ControlSize size);
    // A symbol beside the title, 8 pt from it, in the title's colour.
    enum class SymbolPlace { leading, trailing };
    void setSymbol(std::string symbolName, SymbolPlace place);
    const std::string& symbolName() const { return symbolName_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double symbolWidth(const QFontMetricsF& text) const;

    bool isProminent_;
    std::string symbolName_;
    SymbolPlace symbolPlace_ = SymbolPlace::leading;
    bool isDestructive_ = false;
    std::optional<Tone> tint_;
    ControlSize size_ = ControlSize::regular;
};

// A pill with its symbol before its title, in the tint when one is given.
PillButton* symbolPillButton(const QString& title, std::string symbolName, bool isProminent,
                             std::optional<Tone> tint, QWidget* parent = nullptr);

} // namespace kestrune
