#pragma once

#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace tavorin::filedialog {

/// One entry of a place, as the listing thread reads it: everything that showing and sorting it needs, so that the
/// GUI thread never asks the disk.
struct FolderEntry
{
    FolderEntry(QString entryName, QCollatorSortKey key)
        : name(std::move(entryName))
        , nameKey(std::move(key))
    {
    }

    /// The name in the folder, as Qt decodes it (see FileNameCodec_p.h); for a volume the name shown.
    QString name;
    QCollatorSortKey nameKey;
    /// Empty for an entry of a folder, whose path is the folder's and the name; the root of a volume; the whole path
    /// of an entry of the recent place.
    QString path;
    QString typeText;
    /// Bytes; -1 for a folder. The whole size for a volume.
    qint64 size = -1;
    /// Milliseconds since the epoch, or kUnknownTime.
    qint64 modified = kUnknownTime;
    bool folder = false;

    static constexpr qint64 kUnknownTime = std::numeric_limits<qint64>::min();
};

/// The order of the entries: the column to sort by, and the direction. Folders come first in either direction, and
/// equal keys fall back on the name.
struct SortSpec
{
    int column = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
};

/// Names compare as people read them: without regard to case, and with the numbers in them by value ("2" before
/// "10").
void setUpNameCollator(QCollator &collator);

/// The positions of `entries` in the order of `spec`: the first is the index of the entry that comes first.
[[nodiscard]] std::vector<int> sortedOrder(const std::vector<FolderEntry> &entries, SortSpec spec,
                                           const QCollator &collator);

/// Makes entries from what the file system says of them. One for each thread: it keeps the type texts that it found.
class EntryMaker
{
public:
    EntryMaker();

    /// `info` holds what the listing read; only the name decides the type.
    [[nodiscard]] FolderEntry make(const QFileInfo &info);
    [[nodiscard]] FolderEntry makeNamed(const QString &name, bool folder);
    /// The type text of a file of that name: by its suffix, since the MIME database takes long for each name.
    [[nodiscard]] QString typeOfFile(const QString &name);
    [[nodiscard]] const QCollator &collator() const { return m_collator; }

private:
    [[nodiscard]] QString typeOfSuffix(const QString &suffix);

    QCollator m_collator;
    QMimeDatabase m_mimeTypes;
    /// The type texts by MIME type name, since finding the comment of a type is slow.
    QHash<QString, QString> m_comments;
    /// The type texts by suffix.
    QHash<QString, QString> m_types;
    QString m_folderText;
};

/// The file masks of the type box: "*.docx", "report?.txt"; letter case ignored. No mask, "*" or "*.*" lets every
/// file pass.
class NameMasks
{
public:
    NameMasks() = default;
    explicit NameMasks(const QStringList &masks);

    [[nodiscard]] bool matches(const QString &name) const;

private:
    bool m_all = true;
    /// "*.docx" and the like, the usual case, compare their suffix only: ".docx".
    QStringList m_suffixes;
    std::vector<QRegularExpression> m_patterns;
};

} // namespace tavorin::filedialog
