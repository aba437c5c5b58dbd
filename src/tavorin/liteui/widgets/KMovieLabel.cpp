#include "KMovieLabel.h"

#include <QMovie>

KMovieLabel::KMovieLabel(QWidget *parent, const QString &fileName)
    : QLabel(parent)
{
    setMovieFile(fileName);
}

KMovieLabel::~KMovieLabel()
{
    stopMovie();
}

void KMovieLabel::setMovieFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    if (!m_movie) {
        m_movie = new QMovie(this);
        setMovie(m_movie);
    }
    m_movie->setFileName(fileName);
}

void KMovieLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (m_movie)
        m_movie->setScaledSize(size());
}

void KMovieLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    startMovie();
}

void KMovieLabel::hideEvent(QHideEvent *event)
{
    QLabel::hideEvent(event);
    stopMovie();
}

void KMovieLabel::startMovie()
{
    if (m_movie && m_movie->state() != QMovie::Running)
        m_movie->start();
}

void KMovieLabel::stopMovie()
{
    if (m_movie && m_movie->state() == QMovie::Running)
        m_movie->stop();
}

#include "moc_KMovieLabel.cpp"
