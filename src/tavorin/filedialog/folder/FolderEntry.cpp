#include "FolderEntry_p.h"

#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/platform/FileStamp.h>
#include <tavorin/platform/Paths.h>

#include <QCoreApplication>

#include <algorithm>
#include <numeric>

namespace tavorin::filedialog {
namespace {

constexpr char kContext[] = "KFolderModel";
const QString kAnyFile = QStringLiteral("*");
const QString kAnyFileWithDot = QStringLiteral("*.*");
const QString kMaskSeparator = QStringLiteral(";");
/// Wildcards that make a mask more than a suffix.
const QRegularExpression kWildcards(QStringLiteral("[*?\\[]"));

/// -1, 0 or 1, as a < b, a == b, a > b.
template<typename T>
int compareValues(const T &a, const T &b)
{
    return (a > b) - (a < b);
}

/// The rank of each entry's type text in the collator's order, so that a sort compares numbers.
std::vector<int> typeRanks(const std::vector<FolderEntry> &entries, const QCollator &collator)
{
    QHash<QString, int> rankOf;
    for (const FolderEntry &entry : entries)
        rankOf.insert(entry.typeText, 0);
    QStringList texts = rankOf.keys();
    std::sort(texts.begin(), texts.end(), [&](const QString &a, const QString &b) { return collator(a, b); });
    for (int rank = 0; rank < texts.size(); ++rank)
        rankOf[texts[rank]] = rank;
    std::vector<int> ranks;
    ranks.reserve(entries.size());
    for (const FolderEntry &entry : entries)
        ranks.push_back(rankOf.value(entry.typeText));
    return ranks;
}

/// What decides the type of a file: its last two suffixes ("tar.gz"), or its only one, in lower case; empty for a
/// name without one. Files are of the type of their suffix, whatever the rest of their name.
QString typeKey(const QString &name)
{
    const qsizetype last = name.lastIndexOf(u'.');
    if (last <= 0 || last + 1 == name.size())
        return {};
    const qsizetype before = name.lastIndexOf(u'.', last - 1);
    return name.mid(before > 0 ? before + 1 : last + 1).toLower();
}

} // namespace

void setUpNameCollator(QCollator &collator)
{
    // The C locale's collation compares code points, case and digits alike; names need a language's rules.
    if (collator.locale().language() == QLocale::C)
        collator.setLocale(QLocale(QLocale::English));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
}

std::vector<int> sortedOrder(const std::vector<FolderEntry> &entries, SortSpec spec, const QCollator &collator)
{
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    const std::vector<int> ranks =
        spec.column == KFolderModel::TypeColumn ? typeRanks(entries, collator) : std::vector<int>();
    const bool ascending = spec.order == Qt::AscendingOrder;
    const auto before = [&](int left, int right) {
        const FolderEntry &a = entries[left];
        const FolderEntry &b = entries[right];
        if (a.folder != b.folder)
            return a.folder;
        int result = 0;
        switch (spec.column) {
        case KFolderModel::SizeColumn:
            result = compareValues(a.size, b.size);
            break;
        case KFolderModel::TypeColumn:
            result = compareValues(ranks[left], ranks[right]);
            break;
        case KFolderModel::DateColumn:
            result = compareValues(a.modified, b.modified);
            break;
        default:
            break;
        }
        if (result == 0)
            result = a.nameKey.compare(b.nameKey);
        // Names that only letter case tells apart keep one order, whatever was listed first.
        if (result == 0)
            result = a.name.compare(b.name);
        return ascending ? result < 0 : result > 0;
    };
    // A refresh or a new folder mostly leaves the entries in order, which one pass tells.
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::sort(order.begin(), order.end(), before);
    return order;
}

EntryMaker::EntryMaker()
    : m_folderText(QCoreApplication::translate(kContext, "Folder"))
{
    setUpNameCollator(m_collator);
}

FolderEntry EntryMaker::makeNamed(const QString &name, bool folder)
{
    FolderEntry entry(name, m_collator.sortKey(name));
    entry.folder = folder;
    entry.typeText = folder ? m_folderText : typeOfFile(name);
    return entry;
}

FolderEntry EntryMaker::make(const QFileInfo &info)
{
    // The listing knows the kind of most entries without a stat; one stat gives the rest, without the time zone
    // look-up that QFileInfo::lastModified() makes for each.
    FolderEntry entry = makeNamed(info.fileName(), info.isDir());
    const platform::FileStamp stamp = platform::FileStamp::of(platform::toPath(info.absoluteFilePath()));
    if (stamp == platform::FileStamp())
        return entry; // a link whose target has gone
    if (!entry.folder)
        entry.size = stamp.size;
    entry.modified = std::chrono::duration_cast<std::chrono::milliseconds>(stamp.modified).count();
    return entry;
}

QString EntryMaker::typeOfFile(const QString &name)
{
    const QString key = typeKey(name);
    if (key.isEmpty())
        return QCoreApplication::translate(kContext, "File");
    auto known = m_types.find(key);
    if (known == m_types.end())
        known = m_types.insert(key, typeOfSuffix(key));
    return *known;
}

QString EntryMaker::typeOfSuffix(const QString &suffix)
{
    // A plain stem, so that only the suffix can match; the database's look-up costs as much as a stat.
    const QMimeType type = m_mimeTypes.mimeTypeForFile(QStringLiteral("a.") + suffix, QMimeDatabase::MatchExtension);
    if (!type.isDefault()) {
        auto comment = m_comments.find(type.name());
        if (comment == m_comments.end())
            comment = m_comments.insert(type.name(), type.comment());
        if (!comment->isEmpty())
            return *comment;
    }
    // A type that the MIME database does not know is named by its suffix, as users know it.
    return QCoreApplication::translate(kContext, "%1 File").arg(suffix.mid(suffix.lastIndexOf(u'.') + 1).toUpper());
}

NameMasks::NameMasks(const QStringList &masks)
{
    for (const QString &given : masks) {
        for (const QString &part : given.split(kMaskSeparator, Qt::SkipEmptyParts)) {
            const QString mask = part.trimmed();
            if (mask.isEmpty())
                continue;
            if (mask == kAnyFile || mask == kAnyFileWithDot) {
                m_suffixes.clear();
                m_patterns.clear();
                m_all = true;
                return;
            }
            m_all = false;
            if (mask.startsWith(QLatin1String("*.")) && !mask.mid(1).contains(kWildcards))
                m_suffixes += mask.mid(1);
            else
                m_patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(mask),
                                        QRegularExpression::CaseInsensitiveOption);
        }
    }
}

bool NameMasks::matches(const QString &name) const
{
    if (m_all)
        return true;
    for (const QString &suffix : m_suffixes) {
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return std::any_of(m_patterns.begin(), m_patterns.end(),
                       [&](const QRegularExpression &pattern) { return pattern.match(name).hasMatch(); });
}

} // namespace tavorin::filedialog
