#pragma once

#include <tavorin/Export.h>

#include <QColor>
#include <QProgressBar>
#include <QWidget>

class QLabel;
class QPushButton;

/// A flat progress bar: the background colour, and the chunk colour over the done part. With both radii at 0 the
/// corners are square and the chunk is a whole number of pixels wide.
class TAVORIN_EXPORT KAppLoadingProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    /// A bar at 0.
    explicit KAppLoadingProgressBar(QWidget *parent = nullptr);

    /// These do not repaint.
    ///@{
    void setBackgroundColor(const QColor &color) { m_background = color; }
    void setChunkColor(const QColor &color) { m_chunk = color; }
    void setRadius(int x, int y)
    {
        m_xRadius = x;
        m_yRadius = y;
    }
    ///@}

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    QColor m_chunk;
    int m_xRadius = 0;
    int m_yRadius = 0;
};

/// The look of KAppLoadingWindow: a title, a progress bar, a percentage and a Cancel button, in a frameless tool
/// window. Texts are translated in the context "KAppLoadingWidget".
class TAVORIN_EXPORT KAppLoadingWidget : public QWidget
{
    Q_OBJECT

public:
    /// Makes the lite-UI resources ready; the content waits for initUI().
    explicit KAppLoadingWidget(QWidget *parent = nullptr);
    ~KAppLoadingWidget() override;

protected:
    /// Builds the content once, with m_title as the title. The width fits the title or the bar, whichever is wider.
    void initUI();

    /// The parts, which initUI() makes, and the title, which the subclass sets before.
    ///@{
    QLabel *m_titleLabel = nullptr;
    KAppLoadingProgressBar *m_progressBar = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QLabel *m_percentLabel = nullptr;
    QString m_title;
    ///@}
};
