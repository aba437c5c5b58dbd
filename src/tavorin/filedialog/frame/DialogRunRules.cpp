#include <tavorin/filedialog/frame/DialogRunRules_p.h>

#include <tavorin/filedialog/frame/FilterRules.h>

#include <QRegularExpression>
#include <QStringList>

namespace tavorin::filedialog {

namespace {

constexpr QChar kSeparator = u'|';
constexpr QChar kSlash = u'/';
constexpr QChar kDot = u'.';
constexpr int kPartsPerPair = 2;
const QString kQtFilterSeparator = QStringLiteral(";;");

QStringList parts(const QString &pairs)
{
    return pairs.split(kSeparator, Qt::KeepEmptyParts);
}

/// A description without the masks in parentheses at its end, which Qt would otherwise take for the filter's.
QString withoutTrailingMasks(const QString &description)
{
    static const QRegularExpression trailingMasks(QStringLiteral("\\s*\\([^()]*\\*[^()]*\\)\\s*$"));
    return description.trimmed().remove(trailingMasks);
}

} // namespace

int firstSecurityFilterIndex(const QString &pairs, const QString &securityPairs)
{
    return securityPairs.isEmpty() ? -1 : FilterRules::pairCount(pairs) + 1;
}

QString filterDescription(const QString &pairs, int filterIndex)
{
    const QStringList list = parts(pairs);
    const qsizetype element = qsizetype(filterIndex) * kPartsPerPair - kPartsPerPair;
    if (element < 0 || element >= list.size())
        return {};
    return list.at(element);
}

int reportedFilterIndex(int chosen, int requested, int firstSecurityIndex, bool needCacheState)
{
    if (needCacheState && chosen == firstSecurityIndex && requested != -1)
        return requested;
    return chosen;
}

QString joinInitialPath(const QString &folder, const QString &name)
{
    // An absolute name names its folder itself.
    if (name.startsWith(kSlash))
        return name;
    QString joined = folder;
    if (!joined.endsWith(kSlash))
        joined += kSlash;
    joined += name;
    QString single;
    single.reserve(joined.size());
    for (const QChar c : joined)
        if (c != kSlash || !single.endsWith(kSlash))
            single += c;
    return single;
}

QString replaceExtension(const QString &name, const QString &extension)
{
    const QString stem = FilterRules::stripExtension(name);
    return stem.size() == name.size() ? name : stem + kDot + extension;
}

QString qtFilterFromPairs(const QString &pairs)
{
    const QStringList list = parts(pairs);
    QStringList filters;
    for (qsizetype element = 0; element + 1 < list.size(); element += kPartsPerPair) {
        // A pair without masks names no files that Qt could list.
        const QString pattern = list.at(element + 1).trimmed();
        if (pattern.isEmpty())
            continue;
        const QStringList masks = FilterRules::folderMasks(pattern);
        const QString description = withoutTrailingMasks(list.at(element));
        const QString joined = masks.join(u' ');
        filters.append(description.isEmpty() ? joined : QStringLiteral("%1 (%2)").arg(description, joined));
    }
    return filters.join(kQtFilterSeparator);
}

QString qtSelectedFilter(const QString &pairs, const QString &selected)
{
    const QStringList list = parts(pairs);
    for (qsizetype element = 0; element + 1 < list.size(); element += kPartsPerPair) {
        if (list.at(element) != selected)
            continue;
        const QString entry = qtFilterFromPairs(list.at(element) + kSeparator + list.at(element + 1));
        if (!entry.isEmpty())
            return entry;
    }
    return selected;
}

} // namespace tavorin::filedialog
