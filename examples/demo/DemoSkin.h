#pragma once

#include <tavorin/skin/KSkin.h>

/// The demo's skin engine. It keeps the application's palette in step, so that stock widgets follow the skin too, and
/// tells of the skins that it cannot show.
class DemoSkin : public KSkin
{
    Q_OBJECT

public:
    static constexpr char kLight[] = "daylight";
    static constexpr char kDark[] = "midnight";

    /// Shows the skin that the user chose last.
    explicit DemoSkin(QObject *parent = nullptr);

    /// Switches, and remembers the choice. A skin that cannot be shown leaves the one before it, and troubleFound()
    /// tells why.
    void choose(const QString &name);
    /// What is wrong with the shipped skins, one sentence each, for the user.
    [[nodiscard]] QStringList troubles() const { return m_troubles; }

    /// Edits the light skin for this user, for good. An invalid colour takes the edit back.
    void setAccent(const QColor &color);

Q_SIGNALS:
    /// A trouble has been added to troubles().
    void troubleFound(const QString &trouble);

private:
    void updatePalette();
    void addTrouble(const QString &trouble);

    QStringList m_troubles;
};
