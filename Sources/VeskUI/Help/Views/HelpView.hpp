#pragma once

// The help sheet: a header that copies the technical details and closes, a search field, the
// topics as an accordion on one card (or "Nada encontrado"), and a footer with the project's
// pages, where it has them, and the legal notices, which open as a sheet over the help.

#include "Platform/Executors/Executor.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Help/AboutLinks.hpp"
#include "VeskUI/Help/HelpTopics.hpp"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace kestrune {

class Hairline;
class IconButton;
class SearchField;
class SheetHeader;

// One topic: its question as a button that opens and closes it, and its answer while open.
class HelpTopicRow final : public QWidget {
    Q_OBJECT

public:
    HelpTopicRow(const HelpTopic& topic, std::function<void()> onToggle, QWidget* parent = nullptr);
    const HelpTopic& topic() const { return topic_; }
    void setExpanded(bool isExpanded);
    bool isExpanded() const { return isExpanded_; }
    QAbstractButton* header() const { return header_; }
    QLabel* answer() const { return answer_; }

private:
    HelpTopic topic_;
    bool isExpanded_ = false;
    QAbstractButton* header_;
    QLabel* answer_;
};

class HelpView final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize fixedSize{560, 720};
    static constexpr std::chrono::milliseconds copyMarkDuration{1500};

    struct Setup {
        AboutLinks links;
        std::optional<HelpTopicID> initiallyExpanded;
        // The text to copy, asked for at the moment of copying.
        std::function<std::string()> technicalDetails = [] { return FeedbackSummary::current({}).text(); };
        std::function<void()> onClose;
        // Opens one of the links' web pages.
        std::function<void(const std::string& address)> openURL;
    };

    // The copy mark's reset runs on `mainLoop`, never after the view is gone.
    HelpView(Setup setup, Executor& mainLoop, QWidget* parent = nullptr);
    ~HelpView() override;

    SheetHeader* header() const { return header_; }
    IconButton* copyButton() const { return copy_; }
    SearchField* search() const { return search_; }
    const std::vector<HelpTopicRow*>& rows() const { return rows_; }
    // The hairlines shown now.
    int shownHairlines() const;
    QLabel* noResults() const { return noResults_; }
    // The footer's buttons, in their order.
    const std::vector<QAbstractButton*>& footerButtons() const { return footerButtons_; }
    QDialog* legalSheet() const { return legal_; }
    const HelpAccordion& accordion() const { return accordion_; }

private:
    QWidget* makeTopicList();
    QWidget* makeFooter();
    void filter(const QString& query);
    void toggle(HelpTopicID topic);
    void copyTechnicalDetails();
    void showLegal();

    Setup setup_;
    Executor& mainLoop_;
    HelpAccordion accordion_;
    SheetHeader* header_ = nullptr;
    IconButton* copy_ = nullptr;
    SearchField* search_ = nullptr;
    QWidget* card_ = nullptr;
    QLabel* noResults_ = nullptr;
    std::vector<HelpTopicRow*> rows_;
    // Above each row but the first.
    std::vector<Hairline*> hairlines_;
    std::vector<QAbstractButton*> footerButtons_;
    std::vector<TimerHandle> copyMarkResets_;
    QPointer<QDialog> legal_;
};

} // namespace kestrune
