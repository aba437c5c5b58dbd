/*
 * Works out the texts and indexes of one dialog run from its arguments alone, keeping no state
 * between calls. Splitting pairs and masks is left to FilterRules; the functions here add the
 * counting from 1 and the form that Qt expects. qtFilterFromPairs() and qtSelectedFilter() both
 * build entries with qtFilterEntry(), so a selected filter has the same spelling as in the list.
 */
#include <tavorin/filedialog/frame/DialogRunRules_p.h>

#include <tavorin/filedialog/frame/FilterRules_p.h>

#include <QRegularExpression>
#include <QStringList>

namespace tavorin::filedialog {

namespace {

constexpr QChar kSlash = u'/';
constexpr QChar kDot = u'.';
constexpr int kPartsPerPair = 2;
const QString kQtFilterSeparator = QStringLiteral(";;");

/// A description without the masks in parentheses at its end, which Qt would otherwise take for the filter's.
QString withoutTrailingMasks(const QString &description)
{
    // Only a last group that holds a "*" goes: "Word (2003) (*.doc)" becomes "Word (2003)", and
    // "Text (old)" stays whole.
    static const QRegularExpression trailingMasks(QStringLiteral("\\s*\\([^()]*\\*[^()]*\\)\\s*$"));
    return description.trimmed().remove(trailingMasks);
}

/// The pair in the form of Qt's file dialog; empty for a pair without masks, which names no files that Qt could list.
QString qtFilterEntry(const FilterRules::FilterPair &pair)
{
    const QString pattern = pair.pattern.trimmed();
    if (pattern.isEmpty())
        return {};
    const QString masks = FilterRules::folderMasks(pattern).join(u' ');
    const QString description = withoutTrailingMasks(pair.description);
    // Both values go into one arg() call, so a "%2" inside a description is not taken for a
    // placeholder.
    return description.isEmpty() ? masks : QStringLiteral("%1 (%2)").arg(description, masks);
}

} // namespace

int firstSecurityFilterIndex(const QString &pairs, const QString &securityPairs)
{
    // With three ordinary pairs the security pairs start at 4.
    return securityPairs.isEmpty() ? -1 : FilterRules::pairCount(pairs) + 1;
}

QString filterDescription(const QString &pairs, int filterIndex)
{
    const QStringList list = FilterRules::splitParts(pairs);
    // Descriptions stand at the even elements: index 2 gives element 2, and index 0 gives -2,
    // which the check below turns into a null text.
    const qsizetype element = qsizetype(filterIndex) * kPartsPerPair - kPartsPerPair;
    if (element < 0 || element >= list.size())
        return {};
    return list.at(element);
}

int reportedFilterIndex(int chosen, int requested, int firstSecurityIndex, bool needCacheState)
{
    // With the first security type at 4 and 2 requested, choosing 4 reports 2 but choosing 5
    // reports 5. A request of -1 is not reported in place of the choice.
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
    // A slash is dropped when the result already ends with one, so "/home//docs/" and "a.docx"
    // give "/home/docs/a.docx".
    for (const QChar c : joined)
        if (c != kSlash || !single.endsWith(kSlash))
            single += c;
    return single;
}

QString replaceExtension(const QString &name, const QString &extension)
{
    const QString stem = FilterRules::stripExtension(name);
    // An equal length means that nothing was stripped, so no extension is added.
    return stem.size() == name.size() ? name : stem + kDot + extension;
}

QString qtFilterFromPairs(const QString &pairs)
{
    QStringList filters;
    for (const FilterRules::FilterPair &pair : FilterRules::parsePairs(pairs)) {
        if (const QString entry = qtFilterEntry(pair); !entry.isEmpty())
            filters.append(entry);
    }
    return filters.join(kQtFilterSeparator);
}

QString qtSelectedFilter(const QString &pairs, const QString &selected)
{
    for (const FilterRules::FilterPair &pair : FilterRules::parsePairs(pairs)) {
        // The host's full description is compared, before its trailing masks are cut.
        if (pair.description != selected)
            continue;
        // A match without masks has no entry in Qt's list, so the search goes on to a later pair
        // of the same description.
        if (const QString entry = qtFilterEntry(pair); !entry.isEmpty())
            return entry;
    }
    return selected;
}

} // namespace tavorin::filedialog
