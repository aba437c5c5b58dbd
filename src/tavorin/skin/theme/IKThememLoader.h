#pragma once

#include <tavorin/Export.h>
#include <tavorin/skin/theme/IKThemeLoaderHook.h>

#include <QSharedPointer>

/// The theme data of a skin: named classes, one for each kind of widget, that hold named colours, gradients, images,
/// integer hints and fonts; and over them the user's own changes. Names are case-sensitive.
///
/// A look-up never fails, and is cheap enough for every paint. Use it on the GUI thread.
/// The suite's modules link against the spelling of the name.
class TAVORIN_EXPORT IKThememLoader
{
public:
    /// Look-ups: the user's overlay first, then the skin, each along the bases of the class; else `def`.

    ///@{
    virtual QColor getColor(const QString &className, const QString &item, const QColor &def) = 0;
    virtual QGradient getGradient(const QString &className, const QString &item, const QGradient &def) = 0;
    /// Null, not `def`, for an item whose file cannot be read.
    virtual QImage getImage(const QString &className, const QString &item, const QImage &def) = 0;
    /// `size` is in device pixels. An SVG file is rendered at that size.
    virtual QImage getScaledImage(const QString &className, const QString &item, const QSize &size,
                                  Qt::AspectRatioMode mode, const QImage &def) = 0;
    virtual QString getImagePath(const QString &className, const QString &item, const QString &def) = 0;
    virtual int getHint(const QString &className, const QString &item, int def) = 0;
    ///@}
    /// "text-hover" falls back to "text", and the overlay's class "_GlobalUserStyle" comes before the skin.
    /// What the item does not say is taken from the `def` of its first query.
    virtual QFont getFont(const QString &className, const QString &item, const QFont &def) = 0;

    /// Whether the skin, not the overlay, has the class.
    virtual bool hasClass(const QString &className) = 0;
    /// Whether the class itself, not one of its bases, has an image.
    virtual bool hasImage(const QString &className) = 0;

    /// The colour from which relative colours are computed. While it is invalid, so are they.
    virtual QColor getThemeColor() = 0;
    /// Changes that colour.
    virtual void setThemeColor(const QColor &color) = 0;

    /// The user's overlay alone: whether it has an item, and setting, reading and removing it.

    ///@{
    virtual bool hasUserImage(const QString &className, const QString &item) = 0;
    virtual void setUserImage(const QString &className, const QString &item, const QString &href) = 0;
    virtual QString getUserImagePath(const QString &className, const QString &item, const QString &def) = 0;
    virtual void removeUserImage(const QString &className, const QString &item) = 0;

    virtual bool hasUserHint(const QString &className, const QString &item) = 0;
    virtual void setUserHint(const QString &className, const QString &item, int value) = 0;
    virtual int getUserHint(const QString &className, const QString &item, int def) = 0;
    virtual void removeUserHint(const QString &className, const QString &item) = 0;

    virtual bool hasUserColor(const QString &className, const QString &item) = 0;
    virtual void setUserColor(const QString &className, const QString &item, const QColor &color) = 0;
    virtual QColor getUserColor(const QString &className, const QString &item, const QColor &def) = 0;
    virtual void removeUserColor(const QString &className, const QString &item) = 0;

    virtual bool hasUserGradient(const QString &className, const QString &item) = 0;
    /// Takes ownership of `gradient`.
    virtual void setUserGradient(const QString &className, const QString &item, QGradient *gradient) = 0;
    virtual QGradient getUserGradient(const QString &className, const QString &item, const QGradient &def) = 0;
    virtual void removeUserGradient(const QString &className, const QString &item) = 0;

    virtual bool hasUserFont(const QString &className, const QString &item) = 0;
    virtual void setUserFont(const QString &className, const QString &item, const QFont &font) = 0;
    virtual QFont getUserFont(const QString &className, const QString &item, const QFont &def) = 0;
    virtual void removeUserFont(const QString &className, const QString &item) = 0;
    ///@}

    /// The colours that the skin's icon set gives to `name`, or none. Only the hooks see the second argument.
    virtual QList<QColor> getIconColors(const QString &name, const QList<QColor> &forHooks) = 0;
    /// The fonts of the skin's class itself.
    virtual QMap<QString, QFont> getClassFonts(const QString &className) = 0;
    /// Whether the overlay has the class, and removing it with all its items.
    ///@{
    virtual bool hasUserClass(const QString &className) = 0;
    virtual void removeUserClass(const QString &className) = 0;
    ///@}

    /// A hook that is installed twice is told twice, and is removed one entry at a time.
    ///@{
    virtual void installHook(QSharedPointer<IKThemeLoaderHook> hook) = 0;
    virtual void removeHook(QSharedPointer<IKThemeLoaderHook> hook) = 0;
    ///@}

    /// The font from which the application font of each skin starts, from the next switch on.
    virtual void setBaseFont(const QFont &font) = 0;
    /// The application font of the skin shown.
    virtual QFont getAppFont() = 0;

protected:
    ~IKThememLoader() = default;
};

Q_DECLARE_INTERFACE(IKThememLoader, "IKThememLoader")
