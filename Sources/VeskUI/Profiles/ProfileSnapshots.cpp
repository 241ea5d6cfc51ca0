#include "VeskUI/Profiles/ProfileSnapshots.hpp"

#include "VeskUI/Design/Surfaces.hpp"
#include "VeskUI/Profiles/ProfileMarkView.hpp"
#include "VeskUI/Profiles/ProfilePresetsButton.hpp"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>

namespace kestrune {

namespace {

constexpr int profileSnapshotPadding = 16;
constexpr int profileSnapshotSpacing = 14;

std::vector<ProfileMark> everyProfileMark() {
    std::vector<ProfileMark> marks{
        ProfileMark::allApps(),
        ProfileMark::tag(),
        ProfileMark::emoji("🎨"),
        ProfileMark::application("org.example.Editor", "Editor de texto", std::nullopt),
        ProfileMark::application("com.figma.Desktop", "Figma", PresetService::figma),
    };
    for (const PresetService service : allCases<PresetService>()) {
        marks.push_back(ProfileMark::service(service));
    }
    return marks;
}

SnapshotView profileMarksScreen(SnapshotContext&) {
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* grid = new QGridLayout(backdrop.get());
    grid->setContentsMargins(profileSnapshotPadding, profileSnapshotPadding, profileSnapshotPadding,
                             profileSnapshotPadding);
    grid->setSpacing(profileSnapshotSpacing);
    const std::vector<ProfileMark> marks = everyProfileMark();
    struct MarkRow {
        bool isSelected;
        double size;
    };
    constexpr MarkRow markRows[] = {{false, 22}, {true, 22}, {false, 44}};
    for (int row = 0; row < static_cast<int>(std::size(markRows)); ++row) {
        for (int column = 0; column < static_cast<int>(marks.size()); ++column) {
            grid->addWidget(new ProfileMarkView(marks[column], std::nullopt, markRows[row].isSelected,
                                                markRows[row].size, backdrop.get()),
                            row, column, Qt::AlignCenter);
        }
    }
    return {nullptr, std::move(backdrop)};
}

SnapshotView presetsButtonScreen(SnapshotContext&) {
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* row = new QHBoxLayout(backdrop.get());
    row->setContentsMargins(profileSnapshotPadding, 0, profileSnapshotPadding, 0);
    row->setSpacing(profileSnapshotSpacing);
    row->addStretch();
    auto* resting = new ProfilePresetsButton([] {}, backdrop.get());
    auto* hovered = new ProfilePresetsButton([] {}, backdrop.get());
    row->addWidget(resting);
    row->addWidget(hovered);
    row->addStretch();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(hovered, &enter);
    return {nullptr, std::move(backdrop)};
}

} // namespace

std::vector<SnapshotScreen> ProfileSnapshots::screens() {
    return {
        {"profile-marks", QSize(980, 176), profileMarksScreen},
        {"profile-presets-button", QSize(280, 64), presetsButtonScreen},
    };
}

} // namespace kestrune
