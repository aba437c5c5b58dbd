#pragma once

#include <tavorin/Export.h>

#include <QObject>

/// Marks the end of the application's start-up, so that deferred work can wait until the first window is up.
///
/// Run such work at once if isThreadTimingFinished(), else on threadTiming(). The suite's own applications ("qpx",
/// "vcs", "pzx", "pdf", "qpxoffice") call notifyThreadTiming() themselves; in any other it is called after 100 ms.
class TAVORIN_EXPORT KThreadTiming : public QObject
{
    Q_OBJECT

public:
    /// The start-up runs until notifyThreadTiming().
    explicit KThreadTiming(QObject *parent = nullptr);

    /// Whether the start-up has ended.
    [[nodiscard]] bool isThreadTimingFinished() const;

public Q_SLOTS:
    /// Ends the start-up. Only the first call counts.
    void notifyThreadTiming();

Q_SIGNALS:
    /// Emitted at most once.
    void threadTiming();

private:
    bool m_finished = false;
};
