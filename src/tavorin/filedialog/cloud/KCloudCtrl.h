#pragma once

#include <tavorin/Export.h>

#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class IFileDialogHostEx;
class KFileDialogEx;

/// The file dialog's cloud page: a frameless widget over the folder view's place that hosts content made outside
/// the library (a web widget and the window that takes its messages). Without content it is never shown and
/// isActive() stays false. It also keeps the host's IFileDialogHostEx and forwards the dialog's questions to it.
class TAVORIN_AUTOTEST_EXPORT KCloudCtrl : public QWidget
{
    Q_OBJECT

public:
    KCloudCtrl(QWidget *parent, KFileDialogEx *owner);
    ~KCloudCtrl() override;

    /// Places the page (with content only).
    void setPageGeometry(int left, int top, int right, int bottom);
    /// Shows or hides the page (with content only).
    void setActive(bool active);
    [[nodiscard]] bool isActive() const;
    /// Whether content is attached, so that the page can be shown.
    [[nodiscard]] bool hasContent() const;
    void setViewIndex(int index, bool disk);
    void showHelpTip(bool show, int left, int top, int right, int bottom);
    /// The dialog's window goes: the content closes.
    void closePage();

    void setHostInterface(IFileDialogHostEx *host);
    /// The host's answers; 0 or false, and nothing done, without a host.
    void queryState();
    [[nodiscard]] bool contentFlag() const;
    [[nodiscard]] bool queryTeamSwitches(qint64 teamId, QMap<QString, qint64> *switches) const;
    void setSecureSaveSettings(const QMap<QString, qint64> &switches) const;
    void clearSecureSaveSettings() const;
    void setSecureSave(bool teamSecure, qint64 teamId, qint64 secondId) const;

Q_SIGNALS:
    void SetViewIndex(int index);
    void SetCloudDiskViewIndex(int index);
    void CloseWebView();
    void ResizeWebView(int width, int height);
    void ShowHelpTip(bool show, const QRect &rect);

public Q_SLOTS:
    void WebViewClose(int code);
    void OnMoveWindow(int dx, int dy);
    void OnLButtonDbClicked();
    void RoamingHomePageShow();
    void OnDocumentLoadFinish(bool first, bool second, const QString &hash);
    void OnInitDlgTimer();

private:
    KFileDialogEx *m_owner;
    IFileDialogHostEx *m_host = nullptr;
    bool m_active = false;
    qint32 m_contentState = 0;
};
