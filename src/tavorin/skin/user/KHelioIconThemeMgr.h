#pragma once

#include <tavorin/Export.h>

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

/// A look of the suite's file icons.
class TAVORIN_EXPORT KIconThemeInfo
{
public:
    /// Keeps the three as given.
    KIconThemeInfo(const QString &name, const QString &displayName, const QString &thumbPath);

    /// What KHelioIconThemeMgr::setIconTheme() takes.
    [[nodiscard]] const QString &name() const { return m_name; }
    /// The name to show.
    [[nodiscard]] const QString &displayName() const { return m_displayName; }
    /// The resource path of a preview.
    [[nodiscard]] const QString &thumbPath() const { return m_thumbPath; }

private:
    QString m_name;
    QString m_displayName;
    QString m_thumbPath;
};

/// The user's choice among the looks of the suite's file icons. The program "tavmisc" puts it into effect.
class TAVORIN_EXPORT KHelioIconThemeMgr : public QObject
{
    Q_OBJECT

public:
    /// Reads nothing yet.
    explicit KHelioIconThemeMgr(QObject *parent = nullptr);

    /// The looks on offer.
    [[nodiscard]] QList<KIconThemeInfo> getIconThemeList() const;

    /// "default" until another is chosen.
    [[nodiscard]] QString getIconTheme() const;
    /// The path stored with the choice.
    [[nodiscard]] QString getIconThemePath() const;
    /// Only stores the choice. An empty name is "default". Always true.
    bool setIconTheme(const QString &name, const QString &path);

    /// Starts the program and returns. However it ends, `callback` then gets the name that was stored at this call.
    /// It is not called when the program cannot be started or this object ends first.
    void applyIconThemeAsync(std::function<void(const QString &)> callback);
};
