#pragma once

#include <tavorin/Export.h>

#include <QWidget>

class QLabel;
class QMovie;

/// A waiting widget: an animation that plays in its middle. For the GUI thread.
class TAVORIN_EXPORT KxCommonLoadingWidget : public QWidget
{
    Q_OBJECT

public:
    /// Plays the animation in `file` at once, in whatever format its content has.
    KxCommonLoadingWidget(QWidget *parent, const QString &file);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void centreAnimation();

    QLabel *m_label;
    QMovie *m_movie;
    QRect m_frameRect;
};
