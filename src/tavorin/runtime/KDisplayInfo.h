#pragma once

#include <tavorin/Export.h>

#include <QList>
#include <QObject>
#include <QRect>

/// Tells how the desktop's displays are arranged. For the GUI thread.
class TAVORIN_EXPORT KDisplayInfo : public QObject
{
    Q_OBJECT

public:
    /// How the displays are arranged; a single display has SingleMode.
    enum Mode { UnknownMode = 0, DuplicatedMode = 2, ExtendedMode = 4, SingleMode = 8 };

    /// Finds the mode at once, as updateMode() does.
    explicit KDisplayInfo(QObject *parent = nullptr);

    /// The Mode found by the constructor or the last updateMode(). Unknown without a GUI application.
    [[nodiscard]] int getMode() const { return m_mode; }

    /// Finds the mode again, from the screens that the application knows now.
    void updateMode();

    /// The arrangement of displays of one desktop that have these geometries.
    [[nodiscard]] static Mode modeOf(const QList<QRect> &displays);

private:
    Mode m_mode = UnknownMode;
};
