#pragma once

#include <tavorin/Export.h>

#include <QLabel>

class QMovie;

/// A label that plays an animation, scaled to fill it, only while it is shown. A file that cannot be read shows
/// nothing.
class TAVORIN_EXPORT KMovieLabel : public QLabel
{
    Q_OBJECT

public:
    /// A label that plays the animation in `fileName` while it is shown.
    explicit KMovieLabel(QWidget *parent = nullptr, const QString &fileName = QString());
    ~KMovieLabel() override;

    /// An empty name or the file that plays changes nothing. The label keeps one movie for all its files; a label
    /// that is shown plays the new one from its start.
    void setMovieFile(const QString &fileName);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void startMovie();
    void stopMovie();

    QMovie *m_movie = nullptr;
};
