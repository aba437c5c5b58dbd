#pragma once

#include <tavorin/Export.h>

#include <QColor>
#include <QProgressBar>
#include <QWidget>

class CloseButton;
class QLabel;
class QPushButton;
class QStackedWidget;

/// A ring that shows its value clockwise from its start angle, with the percentage in its middle.
class TAVORIN_AUTOTEST_EXPORT CefLoadingRoundProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit CefLoadingRoundProgressBar(QWidget *parent = nullptr);

    /// The whole percent, "0%" at the minimum.
    [[nodiscard]] QString text() const override;

    void setLineWidth(int width) { m_lineWidth = width; }
    [[nodiscard]] int lineWidth() const { return m_lineWidth; }
    /// In degrees; negative spans go clockwise.
    void setAngles(int start, int span);
    void setColors(const QColor &ring, const QColor &progress);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_lineWidth = 8;
    int m_startAngle = -90;
    int m_spanAngle = -360;
    bool m_roundCaps = true;
    QColor m_ringColor{91, 135, 234, 51};
    QColor m_progressColor{65, 127, 249, 255};
    int m_textPrecision = 0;
};

/// The contents of the CEF loading dialog: a title bar with the close button, the status, the round bar, and either the
/// note for the wait or the error with its reload button.
class TAVORIN_AUTOTEST_EXPORT KCefLoadingProgressDlgBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int loadProgress READ loadProgress WRITE setLoadProgress)

public:
    explicit KCefLoadingProgressDlgBase(QWidget *parent = nullptr);

    void setLoadFailed(bool failed);
    [[nodiscard]] bool isLoadFailed() const;
    /// Whether the widget under `pos`, a point of this widget, is the title bar.
    [[nodiscard]] bool isTitleBarAt(const QPoint &pos) const;
    [[nodiscard]] QString statusText() const;

    [[nodiscard]] int loadProgress() const;
    void setLoadProgress(int value);
    [[nodiscard]] CefLoadingRoundProgressBar *progressBar() const { return m_progressBar; }
    [[nodiscard]] QPushButton *reloadButton() const { return m_reloadButton; }

Q_SIGNALS:
    void reloadBtnClicked();
    void closeBtnClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *makeLoadingPage();
    QWidget *makeFailedPage();

    QWidget *m_titleBar;
    QLabel *m_statusLabel;
    CefLoadingRoundProgressBar *m_progressBar;
    CloseButton *m_closeButton;
    QStackedWidget *m_pages;
    QWidget *m_loadingPage;
    QWidget *m_failedPage;
    QPushButton *m_reloadButton;
};
