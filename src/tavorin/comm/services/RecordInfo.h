#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

/// The kind of a record. As the choice of a list, several may be joined with `|`.
enum class RecordType : qint32 {
    None = 0,
    Folder = 1,
    LocalFile = 2,
    CloudDocument = 8,
    /// Listed among the recent documents, but without a path or a state.
    OtherDocument = 32,
};

/// Both kinds, as the choice of a list.
[[nodiscard]] constexpr RecordType operator|(RecordType left, RecordType right)
{
    return RecordType(qint32(left) | qint32(right));
}

/// Names a parameter of a record. The host defines the values.
enum class RecordParamKey : qint32 {};

/// One entry of the lists that KRecentFileProxy offers.
struct RecordInfo
{
    RecordType recordType = RecordType::None; ///< Its kind.
    /// "qpx", "vcs", "pzx", "pdf", or a kind of online document: "po_flow", "po_mind", "qpx_form".
    QString appKind;
    /// The file name.
    QString name;
    /// The folder that is shown for a local file.
    QString folder;
    /// For a cloud document, that of its local copy if there is one.
    QString localPath;
    qint64 size = 0; ///< In bytes.
    QDateTime modifyTime; ///< When the file was last changed.
    /// The size is not to be shown.
    bool noSize = false;
    bool available = false; ///< Whether the file can be opened now.

    // For cloud documents only.
    /// The service's ids, the path in the cloud and the state of the local copy.
    ///@{
    QString fileId;
    QString groupId;
    QString roamingId;
    QString cloudPath;
    qint32 syncStatus = 0;
    ///@}
};

using RecordInfoList = QList<RecordInfo>;

Q_DECLARE_METATYPE(RecordInfo)
