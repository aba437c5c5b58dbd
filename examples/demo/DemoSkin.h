#pragma once

#include <tavorin/skin/KSkin.h>

/// The demo's skin engine. It keeps the application's palette in step, so that stock widgets follow the skin too.
class DemoSkin : public KSkin
{
    Q_OBJECT

public:
    static constexpr char kLight[] = "daylight";
    static constexpr char kDark[] = "midnight";

    /// Shows the skin that the user chose last.
    explicit DemoSkin(QObject *parent = nullptr);

    /// Switches, and remembers the choice.
    void choose(const QString &name);

    /// Edits the light skin for this user, for good. An invalid colour takes the edit back.
    void setAccent(const QColor &color);

private:
    void updatePalette();
};
