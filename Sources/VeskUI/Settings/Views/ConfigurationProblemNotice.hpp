#pragma once

// The configuration problem's notice: why the file on disk is not in use and the two ways out,
// restoring the newest backup this version reads or starting from scratch after a confirmation.
// It shows in the main window's banner and on the settings' general page, each with its own
// confirmation, and nothing at all while the configuration in use is the file's.

#include <QWidget>
#include <vector>

class QLabel;

namespace kestrune {

class ConfigurationFilesStore;
class MainIconButton;
class Subscription;

class ConfigurationProblemNotice final : public QWidget {
    Q_OBJECT

public:
    ConfigurationProblemNotice(ConfigurationFilesStore& store, bool isConfirmingStartOver,
                               QWidget* parent = nullptr);
    ~ConfigurationProblemNotice() override;

    bool isConfirmingStartOver() const { return isConfirmingStartOver_; }
    QLabel* title() const { return title_; }
    QLabel* detail() const { return detail_; }
    // The backup's line while choosing, the question while confirming.
    QLabel* backupLine() const { return backupLine_; }
    QLabel* question() const { return question_; }
    MainIconButton* restoreButton() const { return restore_; }
    MainIconButton* startOverButton() const { return startOver_; }
    MainIconButton* cancelButton() const { return cancel_; }
    MainIconButton* confirmButton() const { return confirm_; }

private:
    void present();
    void setConfirming(bool isConfirming, bool isAnimated);

    ConfigurationFilesStore& store_;
    bool isConfirmingStartOver_;
    QWidget* texts_;
    QLabel* title_;
    QLabel* detail_;
    QLabel* backupLine_;
    QLabel* question_;
    QWidget* choices_;
    QWidget* confirmation_;
    MainIconButton* restore_;
    MainIconButton* startOver_;
    MainIconButton* cancel_;
    MainIconButton* confirm_;
    std::vector<Subscription> subscriptions_;
};

// The notice across the top of the main window, on the notices' raised surface.
class ConfigurationProblemBanner final : public QWidget {
    Q_OBJECT

public:
    ConfigurationProblemBanner(ConfigurationFilesStore& store, bool isConfirmingStartOver,
                               QWidget* parent = nullptr);
    ~ConfigurationProblemBanner() override;
    ConfigurationProblemNotice* notice() const { return notice_; }

private:
    // Shown while there is a problem; the window fades it in and out.
    void follow();

    ConfigurationFilesStore& store_;
    QWidget* inset_;
    ConfigurationProblemNotice* notice_;
    std::vector<Subscription> subscriptions_;
};

// The notice in the settings card "Configuração protegida", which fades out when the problem goes.
class SettingsConfigurationProblemSection final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsConfigurationProblemSection(ConfigurationFilesStore& store, QWidget* parent = nullptr);
    ~SettingsConfigurationProblemSection() override;
    ConfigurationProblemNotice* notice() const { return notice_; }

private:
    void follow();

    ConfigurationFilesStore& store_;
    ConfigurationProblemNotice* notice_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
