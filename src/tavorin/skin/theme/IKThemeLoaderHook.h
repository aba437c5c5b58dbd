#pragma once

#include <tavorin/Export.h>

#include <QColor>
#include <QFont>
#include <QGradient>
#include <QImage>
#include <QMap>

/// Is told of the queries of an IKThememLoader before they are answered, as a skin editor wants to be. Each operation
/// mirrors the query of its name, and getImage() the scaled form too. What a hook answers is dropped.
class TAVORIN_EXPORT IKThemeLoaderHook
{
public:
    virtual ~IKThemeLoaderHook() = default;

    /// The queries of IKThememLoader of the same names, told before they are answered.
    ///@{
    virtual bool hasClass(const QString &className) = 0;
    virtual bool hasImage(const QString &className) = 0;
    virtual QColor getColor(const QString &className, const QString &item, const QColor &def) = 0;
    virtual QGradient getGradient(const QString &className, const QString &item, const QGradient &def) = 0;
    virtual QImage getImage(const QString &className, const QString &item, const QImage &def) = 0;
    virtual QString getImagePath(const QString &className, const QString &item, const QString &def) = 0;
    virtual int getHint(const QString &className, const QString &item, int def) = 0;
    virtual QFont getFont(const QString &className, const QString &item, const QFont &def) = 0;
    virtual bool hasUserColor(const QString &className, const QString &item) = 0;
    virtual QColor getUserColor(const QString &className, const QString &item, const QColor &def) = 0;
    virtual bool hasUserImage(const QString &className, const QString &item) = 0;
    virtual QString getUserImagePath(const QString &className, const QString &item, const QString &def) = 0;
    virtual bool hasUserHint(const QString &className, const QString &item) = 0;
    virtual int getUserHint(const QString &className, const QString &item, int def) = 0;
    virtual bool hasUserFont(const QString &className, const QString &item) = 0;
    virtual QFont getUserFont(const QString &className, const QString &item, const QFont &def) = 0;
    virtual QList<QColor> getIconColors(const QString &name, const QList<QColor> &forHooks) = 0;
    virtual QMap<QString, QFont> getClassFonts(const QString &className) = 0;
    ///@}
};
