/*
 * Plays an animation in a label and moves that label back to the widget's middle at every resize.
 */
#include "KxCommonLoadingWidget.h"

#include <QLabel>
#include <QMovie>

KxCommonLoadingWidget::KxCommonLoadingWidget(QWidget *parent, const QString &file)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_movie(new QMovie(file, QByteArray(), this))
{
    m_label->setMovie(m_movie);
    m_movie->start();
    // Read after start(), which loads the first frame; before that the rectangle would be invalid.
    m_frameRect = m_movie->frameRect();
    m_label->resize(m_frameRect.size());
    centreAnimation();
}

void KxCommonLoadingWidget::resizeEvent(QResizeEvent *event)
{
    centreAnimation();
    QWidget::resizeEvent(event);
}

void KxCommonLoadingWidget::centreAnimation()
{
    m_label->move(width() / 2 - m_frameRect.width() / 2, height() / 2 - m_frameRect.height() / 2);
}

#include "moc_KxCommonLoadingWidget.cpp"
