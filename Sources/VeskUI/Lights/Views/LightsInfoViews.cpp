#include "VeskUI/Lights/Views/LightsInfoViews.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Lights/LightsText.hpp"

#include <QHBoxLayout>

namespace kestrune {

namespace {

constexpr InfoButtonLook lightsInfoLook{rawValue(LightsText::moreInformation), Theme::Typography::body, 280,
                                        14};

} // namespace

InfoButton* lightsInfoButton(const std::string& text, QWidget* parent) {
    return new InfoButton(qText(text), parent, lightsInfoLook);
}

LightsLabelWithInfo::LightsLabelWithInfo(const std::string& title, const std::optional<std::string>& info,
                                         const Theme::TextStyle& font, QWidget* parent)
    : QWidget(parent)
    , title_(oneLineLabel(qText(title), font, Palette::textPrimary, this)) {
    // A long title gives way to the info button beside it and ends in "…".
    title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(title_, 0, Qt::AlignVCenter);
    if (info) {
        info_ = lightsInfoButton(*info, this);
        row->addWidget(info_, 0, Qt::AlignVCenter);
    }
    row->addStretch();
}

} // namespace kestrune
