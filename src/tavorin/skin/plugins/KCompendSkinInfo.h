#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QStringList>

/// The skin centre's record of a downloaded skin.
struct TAVORIN_EXPORT KCompendSkinInfo
{
    QString name; ///< The skin's name.
    /// For the skin centre's own use. They are not stored.
    ///@{
    QString extra1;
    QString extra2;
    ///@}
    /// Stored, and handed back unread.
    QStringList limit;
    /// Whether the record was read from the file.
    bool valid = false;
    /// The digest of the skin's folder, for KSkinDownloadMgr::isSkinMd5Equal().
    QString md5;
    QString skinId; ///< The skin centre's id of the skin.
};
