#pragma once

#include <tavorin/comm/services/DravoTypes.h>

#include <QPoint>
#include <QWidget>

class KCloudCtrl;
class QLabel;
class QListWidget;
class QPushButton;

/// What the demo shows on the file dialog's cloud page: the user's own space and the team spaces that the cloud
/// service lists. Choosing one is a document of the page that has loaded; the page then tells this widget, its page
/// window, whether a team's view or the user's own shows. Dragging its header moves the dialog, and a double click
/// there maximises or restores it, through the page's slots.
class CloudPageContent : public QWidget
{
    Q_OBJECT

public:
    /// What the page last told: none yet, the user's own documents, or a team's.
    enum View { NoView = -1, OwnView = 0, TeamView = 1 };

    explicit CloudPageContent(KCloudCtrl *page);

    [[nodiscard]] View shownView() const { return m_shownView; }

public Q_SLOTS:
    /// The cloud service's answer, found by this name.
    void onGetCompanyInfoList(bool succeeded, const QString &callId, const GetCompanyInfoListResult &result);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Lists the spaces for the login there is, and asks the cloud service for the teams.
    void showSpaces();
    void openSpace();

    KCloudCtrl *m_page;
    QWidget *m_header = nullptr;
    QLabel *m_account = nullptr;
    QListWidget *m_spaces = nullptr;
    QLabel *m_view = nullptr;
    QPushButton *m_login = nullptr;
    View m_shownView = NoView;
    QPoint m_dragFrom;
    bool m_dragging = false;
};
