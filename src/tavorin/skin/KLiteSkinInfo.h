#pragma once

#include <QString>

/// A skin that was found, or one that the host describes itself.
struct KLiteSkinInfo
{
    QString name; ///< The skin's name, the name of its folder.
    /// The skin's folder.
    QString path;
    /// "<path>/<uiName>.kuip". A folder without it is no skin for this host.
    QString themeFile;
    /// The application style, by its name in KStyleFactory. An unknown one keeps the style as it is.
    QString style;
    /// The host's interface file. A running host switches only among skins that name the same one.
    QString xmlFile;
    /// The compiled resources, relative to `path`.
    QString rccFile;
    /// Empty unless a subclass fills them in KLiteSkin::requestHdpiResInfo().
    ///@{
    QString hdpiResPath;
    QString hdpiRccFile;
    ///@}
    /// The name of the skin whose theme and resources this one builds on.
    QString baseSkin;
    /// "<path>/<extraUiName>.kuip", for a host that has a second interface. It need not exist.
    QString extraThemeFile;
    /// In the default skin's info only: what the education edition shows in its place.
    QString eduFallbackSkin;
};
