#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QString>

class IKResourceLoader;
class IKThememLoader;

/// A skin engine, as a module sees it that does not link against KLiteSkin: `qobject_cast<IKLiteSkin *>(object)`.
class TAVORIN_EXPORT IKLiteSkin
{
public:
    /// Shows the skin of that name. False, with nothing changed, when the skin is refused or, without `force`, is
    /// already shown.
    virtual bool switchSkin(const QString &name, bool force) = 0;

    /// Both loaders last as long as the engine, through every switch.
    ///@{
    [[nodiscard]] virtual IKThememLoader *getTheme() const = 0;
    [[nodiscard]] virtual IKResourceLoader *getResourceLoader() const = 0;
    ///@}

protected:
    ~IKLiteSkin() = default;
};

Q_DECLARE_INTERFACE(IKLiteSkin, "IKLiteSkin")

/// For the suite's modules to tell each other of a switch. The library itself uses the signals of KLiteSkin.
class TAVORIN_EXPORT ISkinChangedNotify
{
public:
    /// Another skin is shown.
    virtual void onSkinChanged() = 0;

protected:
    ~ISkinChangedNotify() = default;
};

/// The host's rule on who may use a skin. KSkin keeps one, but the library never asks it.
class TAVORIN_EXPORT IKSkinAccessController
{
public:
    /// Whether the user may use the skin.
    [[nodiscard]] virtual bool canAccess(const QString &skinName) = 0;

protected:
    ~IKSkinAccessController() = default;
};
