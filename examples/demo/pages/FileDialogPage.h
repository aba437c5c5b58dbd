#pragma once

#include "pages/Page.h"

#include <memory>

class FileDialogRuns;
class KDrawComboBox;
class KImagePlayDlg;
class KSwitchButton;
class KTooltipCtrl;
class QLabel;
class QPushButton;
class QVBoxLayout;

/// The file dialog as a host runs it (Open, Save, Pick Folder), and its drawn controls: buttons, a check box, the type
/// switch, the three combo boxes, the view-mode menu, the three kinds of hint and the waiting window that the buttons
/// of one row show, the folder browser and the banner. A control whose image is missing is not made, and the page names
/// the file.
class FileDialogPage : public Page
{
    Q_OBJECT

public:
    FileDialogPage();
    ~FileDialogPage() override;

    void walk(Walkthrough &walkthrough) override;
    /// "dialog": the Open dialog, shown; "call": a login that the cloud client is to answer, sent.
    bool startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy) override;

private:
    void addButtons();
    void addChoices();
    void addCombos();
    void addPopups();
    void playWaiting(const QString &animation, const QString &background);
    /// The button that opens the folder browser, and the folder it chose.
    void addFolderBrowser();
    /// The custom controls' banner, at rest and hovered.
    void addBanners();
    /// An area of the column that the controls are placed on, on a piece of the dialog's surface. It takes the size
    /// of its controls once the page is made.
    [[nodiscard]] QWidget *addCanvas();
    /// The image's full path, or empty after naming it as missing.
    [[nodiscard]] QString image(const QString &name);

    /// The page's sections, in a scroll area below the title.
    QVBoxLayout *m_sections = nullptr;
    QLabel *m_missing = nullptr;
    QStringList m_missingNames;
    KSwitchButton *m_switch = nullptr;
    KDrawComboBox *m_nameBox = nullptr;
    QPushButton *m_tipsButton = nullptr;
    KTooltipCtrl *m_closableTip = nullptr;
    KTooltipCtrl *m_recommendationTip = nullptr;
    KTooltipCtrl *m_cardTip = nullptr;
    /// A window of its own, deleted with the page.
    std::unique_ptr<KImagePlayDlg> m_waiting;
    QLabel *m_chosenFolder = nullptr;
    FileDialogRuns *m_runs = nullptr;
    /// The id of the view mode checked in the menu.
    quint32 m_viewMode = 0;
};
