#include <tavorin/filedialog/frame/DialogRunRules_p.h>

#include <tavorin/filedialog/frame/FilterRules.h>

#include <QRegularExpression>
#include <QStringList>

namespace tavorin::filedialog {

namespace {

constexpr QChar kSeparator = u'|';
constexpr QChar kMaskSeparator = u';';
constexpr QChar kSlash = u'/';
constexpr QChar kDot = u'.';
constexpr int kPartsPerPair = 2;
const QString kQtFilterSeparator = QStringLiteral(";;");
const QString kEveryNameWithADot = QStringLiteral("*.*");
const QString kEveryName = QStringLiteral("*");

QStringList parts(const QString &pairs)
{
    return pairs.split(kSeparator, Qt::KeepEmptyParts);
}

/// The masks of a pattern, for Qt: trimmed, without empty ones, "*.*" as "*".
QStringList qtMasks(const QString &pattern)
{
    QStringList masks;
    for (const QString &part : pattern.split(kMaskSeparator, Qt::SkipEmptyParts)) {
        const QString mask = part.trimmed();
        if (!mask.isEmpty())
            masks.append(mask == kEveryNameWithADot ? kEveryName : mask);
    }
    return masks;
}

/// A description without the masks in parentheses at its end, which Qt would otherwise take for the filter's.
QString withoutTrailingMasks(const QString &description)
{
    static const QRegularExpression trailingMasks(QStringLiteral("\\s*\\([^()]*\\*[^()]*\\)\\s*$"));
    return description.trimmed().remove(trailingMasks);
}

} // namespace

CombinedFilters combineFilterPairs(const QString &pairs, const QString &securityPairs)
{
    if (securityPairs.isEmpty())
        return {pairs, -1};
    QString combined = pairs;
    if (!combined.isEmpty() && !combined.endsWith(kSeparator))
        combined += kSeparator;
    return {combined + securityPairs, FilterRules::pairCount(pairs) + 1};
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
    const qsizetype dot = name.lastIndexOf(kDot);
    if (dot < 0 || dot < name.lastIndexOf(kSlash))
        return name;
    return name.left(dot + 1) + extension;
}

QString qtFilterFromPairs(const QString &pairs)
{
    const QStringList list = parts(pairs);
    QStringList filters;
    for (qsizetype element = 0; element + 1 < list.size(); element += kPartsPerPair) {
        const QStringList masks = qtMasks(list.at(element + 1));
        if (masks.isEmpty())
            continue;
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
