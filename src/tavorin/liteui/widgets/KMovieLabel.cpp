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
        // A label that already has its size has had its resize event too.
        if (testAttribute(Qt::WA_Resized))
            m_movie->setScaledSize(size());
        setMovie(m_movie);
    } else if (m_movie->fileName() == fileName) {
        return;
    }
    // A movie that takes another file stays in its state, but without the timer that brings its frames.
    const bool playing = m_movie->state() == QMovie::Running;
    stopMovie();
    m_movie->setFileName(fileName);
    if (playing)
        startMovie();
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
