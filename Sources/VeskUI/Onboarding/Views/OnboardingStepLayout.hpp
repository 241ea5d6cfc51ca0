#pragma once

// The frame every onboarding step draws itself in: a hero (the application's icon, or a glowing
// symbol tile), a title with an optional info button, an optional message, the step's content in
// a body of fixed height, and a footer row. A step changes its parts as what it shows changes.

#include "VeskUI/Design/Tone.hpp"

#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace kestrune {

class InfoButton;

struct OnboardingHero {
    std::string symbolName;
    Tone tint;
    // The application's icon in place of the tile.
    bool showsAppIcon = false;
};

class OnboardingStepLayout final : public QWidget {
    Q_OBJECT

public:
    static constexpr int bodyMaximumWidth = 580;
    static constexpr int bodyHeight = 470;

    explicit OnboardingStepLayout(QWidget* parent = nullptr);

    void setHero(const OnboardingHero& hero);
    void setTitle(const QString& title, const std::optional<QString>& info = std::nullopt);
    void setMessage(const std::optional<QString>& message);
    // The layout takes the widgets; each replaces what was there. In the footer a null entry is a
    // flexible space.
    void setContent(QWidget* content);
    void setFooter(std::vector<QWidget*> footer);

    const OnboardingHero& hero() const { return hero_; }
    QLabel* title() const { return title_; }
    InfoButton* info() const { return info_; }
    QLabel* message() const { return message_; }
    QWidget* content() const { return content_; }

private:
    OnboardingHero hero_;
    QWidget* heroView_ = nullptr;
    QVBoxLayout* header_;
    QHBoxLayout* titleRow_;
    QLabel* title_;
    InfoButton* info_ = nullptr;
    QLabel* message_;
    QVBoxLayout* body_;
    QWidget* content_ = nullptr;
    QHBoxLayout* footer_;
};

// A control that Return presses while its window is active, as a dialog's default button.
void makeReturnDefault(QAbstractButton* button);

// Fills `holder` with a symbol tile over a centred title, read out as the title: the welcome's
// highlights and the permission step's steps. The holder keeps its own width and margins.
void fillSymbolEntry(QWidget* holder, std::string_view symbolName, std::string_view title, double tileSize);

} // namespace kestrune
