#pragma once

// The pieces that tell, item by item, what a preset or an imported configuration would really do:
// one risky action with where it sits, its kind, its real effect, its author's label and the full
// text behind a shortened sentence; one app it names, as installed here; and the small symbol labels
// and capped scroll boxes the review sheets are made of. Everything shown may come from a stranger's
// file, so every text is plain.

#include "VeskRules/Presets/PresetReview.hpp"
#include "VeskRules/Presets/ReviewedRisk.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QScrollArea>
#include <QWidget>
#include <optional>
#include <string>

class QLabel;

namespace kestrune {

// A symbol before a text that wraps, both in one colour; read out as the text.
class PresetSymbolLabel final : public QWidget {
    Q_OBJECT

public:
    PresetSymbolLabel(std::string symbolName, const QString& text, const Theme::TextStyle& style,
                      ToneSource tone, QWidget* parent = nullptr);
    QLabel* label() const { return label_; }

private:
    QLabel* label_;
};

// A vertical scroll area as tall as its content, up to a cap.
class PresetScrollBox final : public QScrollArea {
    Q_OBJECT

public:
    PresetScrollBox(QWidget* content, int maximumHeight, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int maximumHeight_;
};

// The full text of a typed text, an address, a path or a Shortcut's name, with its size.
class PresetRiskDetailBox final : public QWidget {
    Q_OBJECT

public:
    static constexpr int maximumTextHeight = 150;

    explicit PresetRiskDetailBox(const PresetRiskDetail& detail, QWidget* parent = nullptr);
    QLabel* text() const { return text_; }
    // Null without a line break.
    QWidget* lineBreaks() const { return lineBreaks_; }

private:
    QLabel* text_;
    QWidget* lineBreaks_ = nullptr;
};

// One risky action: its kind's symbol, where it sits, what really happens, the file's differing
// name for the app it opens, its author's label and the full text behind the sentence.
class RiskLineView final : public QWidget {
    Q_OBJECT

public:
    RiskLineView(const QString& placeLabel, const ReviewedRisk& reviewed, QWidget* parent = nullptr);
    QWidget* kindSymbol() const { return kind_; }
    QLabel* realAction() const { return realAction_; }
    // Null when absent.
    PresetSymbolLabel* declaredNameWarning() const { return declaredName_; }
    QLabel* authorLabel() const { return author_; }
    PresetRiskDetailBox* detail() const { return detail_; }

private:
    QWidget* kind_;
    QLabel* realAction_;
    PresetSymbolLabel* declaredName_ = nullptr;
    QLabel* author_ = nullptr;
    PresetRiskDetailBox* detail_ = nullptr;
};

// One app a preset names: its icon and name as installed here, or its identifier when it is not
// installed, and the file's own name for it when that differs. Drawn and read out as one piece.
class PresetTargetChip final : public QWidget {
    Q_OBJECT

public:
    PresetTargetChip(PresetTargetApp target, std::optional<IconImage> icon, QWidget* parent = nullptr);
    const PresetTargetApp& target() const { return target_; }
    bool hasIcon() const { return icon_.has_value(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Fonts;
    Fonts fonts() const;

    PresetTargetApp target_;
    std::optional<IconImage> icon_;
};

} // namespace kestrune
