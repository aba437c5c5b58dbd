#pragma once

#include <QString>

/// What the skin engine must know of its host. The suite's modules rely on the spelling of the name.
struct KLitOfficeInfo
{
    /// The host's group in a user's history, and the name of the file with the user's edits.
    QString productKey;
    /// The name of the host's theme file in a skin's folder, and its group in "skin.ini".
    QString uiName;
    /// The switches of KSkin lie in the user's registry key "Software\organization\application\version\common".
    QString organization;
    QString version; ///< The suite's version in that key, such as "6.0".
    QString application; ///< The application in that key.
    /// The folder that holds the files of the cloud client.
    QString userDataPath;
    /// For the host's own use.
    QString reserved1;
    /// The folder that holds "skins" and "skinsv2".
    QString officePath;
    /// The folder that holds a folder for each user. While it is empty, nothing is stored for users.
    QString customThemesRootPath;
    /// A second theme file and group of "skin.ini", which count only with `hasExtraUi`.
    QString extraUiName;
    bool hasExtraUi = false; ///< Whether the host has the second interface.
};
