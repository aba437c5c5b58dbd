#pragma once

#include <tavorin/skin/theme/IKThememLoader.h>
#include <tavorin/skin/theme/KFontLoader_p.h>
#include <tavorin/skin/theme/KIconColorLoader_p.h>
#include <tavorin/skin/theme/KIconSearchPathParser_p.h>
#include <tavorin/skin/theme/ThemeClassSet_p.h>
#include <tavorin/skin/theme/ThemeFiles_p.h>

#include <QHash>
#include <QObject>
#include <QPointer>

#include <map>
#include <tuple>

/// The theme data of one skin engine, and the files that it comes from and goes to.
class TAVORIN_AUTOTEST_EXPORT KThemeLoader : public QObject, public IKThememLoader
{
    Q_OBJECT
    Q_INTERFACES(IKThememLoader)

public:
    explicit KThemeLoader(QObject *parent = nullptr);

    /// The receivers of the "icon" and "font" sections.
    void setIconSearchPathParser(KIconSearchPathParser *parser) { m_iconSearchPathParser = parser; }
    void setFontLoader(KFontLoader *loader) { m_fontLoader = loader; }

    /// Adds a theme file, and what it imports, over what was read before. `searchPaths` are the folders of its images.
    /// The "private" items of a base skin, for which `ownSkin` is false, are left out.
    /// False, with the classes unchanged, when the file itself cannot be parsed.
    virtual bool setupXml(const QString &file, const QStringList &searchPaths, bool ownSkin);
    /// Parses a file for the next setupXml() of it, so that a switch learns of a broken skin before it drops the old
    /// one and yet reads each file once. False when the file or one that it imports cannot be parsed.
    [[nodiscard]] bool readAhead(const QString &file);
    void dropReadAhead() { m_readAhead.clear(); }
    /// Drops the classes of the skin and of the overlay. The theme colour and the hooks stay.
    virtual void resetTheme();

    /// Merges a user's file into the overlay. False, with the overlay unchanged, when it cannot be parsed.
    bool restoreUserCfg(const QString &file);
    /// Writes the overlay if it was ever edited. An empty overlay removes the file.
    void saveUserCfg(const QString &file);
    void clearUserClasses();

    QColor getColor(const QString &className, const QString &item, const QColor &def) override;
    QGradient getGradient(const QString &className, const QString &item, const QGradient &def) override;
    QImage getImage(const QString &className, const QString &item, const QImage &def) override;
    QImage getScaledImage(const QString &className, const QString &item, const QSize &size, Qt::AspectRatioMode mode,
                          const QImage &def) override;
    QString getImagePath(const QString &className, const QString &item, const QString &def) override;
    int getHint(const QString &className, const QString &item, int def) override;
    QFont getFont(const QString &className, const QString &item, const QFont &def) override;

    bool hasClass(const QString &className) override;
    bool hasImage(const QString &className) override;

    QColor getThemeColor() override;
    void setThemeColor(const QColor &color) override;

    bool hasUserImage(const QString &className, const QString &item) override;
    void setUserImage(const QString &className, const QString &item, const QString &href) override;
    QString getUserImagePath(const QString &className, const QString &item, const QString &def) override;
    void removeUserImage(const QString &className, const QString &item) override;

    bool hasUserHint(const QString &className, const QString &item) override;
    void setUserHint(const QString &className, const QString &item, int value) override;
    int getUserHint(const QString &className, const QString &item, int def) override;
    void removeUserHint(const QString &className, const QString &item) override;

    bool hasUserColor(const QString &className, const QString &item) override;
    void setUserColor(const QString &className, const QString &item, const QColor &color) override;
    QColor getUserColor(const QString &className, const QString &item, const QColor &def) override;
    void removeUserColor(const QString &className, const QString &item) override;

    bool hasUserGradient(const QString &className, const QString &item) override;
    void setUserGradient(const QString &className, const QString &item, QGradient *gradient) override;
    QGradient getUserGradient(const QString &className, const QString &item, const QGradient &def) override;
    void removeUserGradient(const QString &className, const QString &item) override;

    bool hasUserFont(const QString &className, const QString &item) override;
    void setUserFont(const QString &className, const QString &item, const QFont &font) override;
    QFont getUserFont(const QString &className, const QString &item, const QFont &def) override;
    void removeUserFont(const QString &className, const QString &item) override;

    QList<QColor> getIconColors(const QString &name, const QList<QColor> &forHooks) override;
    QMap<QString, QFont> getClassFonts(const QString &className) override;
    bool hasUserClass(const QString &className) override;
    void removeUserClass(const QString &className) override;

    Q_INVOKABLE void installHook(QSharedPointer<IKThemeLoaderHook> hook) override;
    Q_INVOKABLE void removeHook(QSharedPointer<IKThemeLoaderHook> hook) override;

    void setBaseFont(const QFont &font) override;
    QFont getAppFont() override;

private:
    template<typename Query, typename... Arguments>
    void notifyHooks(Query query, const Arguments &...arguments);

    /// An item of the overlay, else of the skin, else null.
    template<typename Item>
    [[nodiscard]] Item *find(KThemeClass::Kind<Item> kind, const QString &className, const QString &item);
    /// To be called by whatever adds or removes a class or an item.
    void forgetFound();

    template<typename Item>
    void setUserItem(KThemeClass::Kind<Item> kind, const QString &className, const QString &item, Item value);
    template<typename Item>
    void removeUserItem(KThemeClass::Kind<Item> kind, const QString &className, const QString &item);

    /// What find() answered for a class and an item name, null included.
    template<typename Item>
    using Found = QHash<QPair<QString, QString>, Item *>;

    tavorin::ThemeClassSet m_classes;
    tavorin::ThemeClassSet m_userClasses;
    std::tuple<Found<KThemeColorItem>, Found<KThemeGradientItem>, Found<KThemeImageItem>, Found<int>> m_found;
    bool m_userChanged = false;
    QColor m_themeColor;
    QStringList m_themeSearchPaths;
    std::map<QString, tavorin::ThemeFiles> m_readAhead;

    KIconColorLoader m_iconColorLoader;
    QPointer<KIconSearchPathParser> m_iconSearchPathParser;
    QPointer<KFontLoader> m_fontLoader;
    QList<QSharedPointer<IKThemeLoaderHook>> m_hooks;
};
