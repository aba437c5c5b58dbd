/*
 * Cuts a filter list at each "|" and a pattern at each ";", and decides from the resulting masks
 * whether a file name keeps, gains or swaps its extension. Questions about an owner application go
 * through one constant table, and a name that is not in it gives false, an empty string or -1. The
 * two functions that rewrite a name work on a copy and assign it only on the path that returns
 * true. No call leaves state behind for the next.
 */
#include <tavorin/filedialog/frame/FilterRules_p.h>

#include <QRegularExpression>

namespace tavorin::filedialog::FilterRules {

namespace {

const QChar kSeparator = QLatin1Char('|');
const QChar kDot = QLatin1Char('.');
const QChar kSlash = QLatin1Char('/');
const QChar kQuote = QLatin1Char('"');
const QString kAnyName = QStringLiteral("*");
const QString kAnyExtension = QStringLiteral("*.*");
// Cutting a mask at this prefix's size gives "docx"; cutting one character earlier keeps the dot
// and gives ".docx". Both forms are used below.
const QString kMaskPrefix = QStringLiteral("*.");

struct ApplicationTypes
{
    const char *application;
    QStringList templateSuffixes;
    // Searched for as plain text with case counting, so "*.dot" also finds "*.dotx" and "*.dotm",
    // which need no entries of their own.
    QStringList templateMasks;
    QString ooxmlSuffix;
    QStringList extDataTypes;
    QString imageTag;
};

const QList<ApplicationTypes> &applicationTypes()
{
    // Built on the first call and constant afterwards, so the row pointers that typesOf() hands
    // out stay valid.
    static const QList<ApplicationTypes> table = {
        {"qpx",
         {".crtx", ".dotm", ".dotx", ".dot", ".qpt"},
         {"*.qpt", "*.dot", "*.crtx"},
         "docx",
         {"docx", "dotx", "docm", "dotm"},
         "_qpx"},
        {"vcs",
         {".crtx", ".xltm", ".xltx", ".xlt", ".vcst"},
         {"*.vcst", "*.xlt", "*.crtx"},
         "xlsx",
         {"xlsx", "xlsm", "xltx", "xltm"},
         "_vcs"},
        {"pzx",
         {".crtx", ".potm", ".potx", ".pot", ".pvt"},
         {"*.pvt", "*.pot", "*.crtx"},
         "pptx",
         {"pptx", "pptm", "potx", "potm", "ppsx", "ppsm"},
         "_pzx"},
        {"pdf", {}, {}, "pdf", {"pdf"}, "_pdf"},
        // The shell shares Word's images.
        {"qpxoffice", {}, {}, {}, {}, "_qpx"},
    };
    return table;
}

const ApplicationTypes *typesOf(const QString &application)
{
    for (const ApplicationTypes &types : applicationTypes()) {
        if (application.compare(QLatin1String(types.application), Qt::CaseInsensitive) == 0)
            return &types;
    }
    return nullptr;
}

QStringList splitMasks(const QString &pattern)
{
    // Takes the spaces around a ";" along with it, while trimmed() handles the two ends: " *.doc ;
    // *.docx " gives "*.doc" and "*.docx". An empty pattern gives one empty mask rather than an
    // empty list, so callers must cope with empty masks.
    static const QRegularExpression separator(QStringLiteral("\\s*;\\s*"));
    return pattern.trimmed().split(separator);
}

/// Where the last component of a path begins.
qsizetype lastComponentStart(const QString &name)
{
    // Without a slash lastIndexOf() gives -1, and the sum is 0, the start of the name.
    return name.lastIndexOf(kSlash) + 1;
}

/// The position of the dot that begins the extension of the last component, or -1.
qsizetype extensionDot(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(kDot);
    // A dot in a folder name does not count: in "v1.2/notes" the dot is at 2 and the component
    // starts at 5, so the result is -1. Without any dot, -1 is below every start and comes back
    // too.
    return dot >= lastComponentStart(name) ? dot : -1;
}

bool hasWildcard(const QString &text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

/// The extension of a mask "*.ext", which may have dots of its own ("*.tar.gz"); empty for masks such as "*", "*.*",
/// "a*" or "*.do?".
QString maskExtension(const QString &mask)
{
    if (!mask.startsWith(kMaskPrefix))
        return {};
    const QString extension = mask.mid(kMaskPrefix.size());
    // What passes here is appended to a file name as it stands, so mask characters and stray dots
    // must not get through.
    if (hasWildcard(extension) || extension.startsWith(kDot) || extension.endsWith(kDot)
        || extension.contains(QStringLiteral("..")))
        return {};
    return extension;
}

/// Whether a mask "*.ext" takes the last component of `name`; a mask character in the extension matches as a mask
/// does, so "*.do?" takes "a.doc".
bool maskFits(const QString &mask, const QString &name, Qt::CaseSensitivity sensitivity)
{
    if (!mask.startsWith(kMaskPrefix))
        return false;
    const QString component = name.mid(lastComponentStart(name));
    // The dot stays in the suffix, so "*.doc" does not take "mydoc".
    const QString suffix = mask.mid(kMaskPrefix.size() - 1);
    if (!hasWildcard(suffix))
        return component.endsWith(suffix, sensitivity);
    // The expression is anchored at both ends, so the "*" has to be put back in front of the
    // suffix: "*.do?" takes "a.doc" but not "a.docx".
    QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(kAnyName + suffix));
    if (sensitivity == Qt::CaseInsensitive)
        pattern.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    return pattern.match(component).hasMatch();
}

} // namespace

QStringList splitParts(const QString &filters)
{
    // Empty parts are kept, since dropping one would shift every later description into a
    // pattern's place. Empty text still gives one empty part, which is why callers that count or
    // pair test for it first.
    return filters.split(kSeparator);
}

QList<FilterPair> parsePairs(const QString &filters)
{
    QList<FilterPair> pairs;
    if (filters.isEmpty())
        return pairs;
    const QStringList parts = splitParts(filters);
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        pairs.append({parts.at(i), parts.at(i + 1)});
    // A list may end with its separator; a lone description still names a type.
    if (parts.size() % 2 == 1 && !parts.constLast().isEmpty())
        pairs.append({parts.constLast(), {}});
    return pairs;
}

int pairCount(const QString &filters)
{
    // Integer division drops an odd last part: "A|*.a|B" counts 1, while parsePairs() gives two
    // pairs for it.
    return filters.isEmpty() ? 0 : int(splitParts(filters).size() / 2);
}

QString combinePairs(const QString &pairs, const QString &security)
{
    if (security.isEmpty())
        return pairs;
    // A second "|" here would add an empty part and put the pairs of `security` out of step.
    if (pairs.isEmpty() || pairs.endsWith(kSeparator))
        return pairs + security;
    return pairs + kSeparator + security;
}

int pairPosition(int filterIndex, int count)
{
    // With a count of 3, index 3 gives 2, while 0 and 4 give 0. A count of 0 gives 0 as well, so
    // the caller must rule out an empty list before using the position.
    return filterIndex >= 1 && filterIndex <= count ? filterIndex - 1 : 0;
}

QStringList folderMasks(const QString &pattern)
{
    QStringList masks;
    for (const QString &mask : splitMasks(pattern)) {
        // One mask that takes every name makes the others pointless: "*.txt;*.*" gives just "*".
        if (mask == kAnyExtension || mask == kAnyName)
            return {kAnyName};
        if (!mask.isEmpty())
            masks.append(mask);
    }
    if (masks.isEmpty())
        masks.append(kAnyName);
    return masks;
}

bool isMask(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

QSet<QString> extensionMap(const QString &filters)
{
    QSet<QString> map;
    for (const FilterPair &pair : parsePairs(filters)) {
        for (const QString &mask : splitMasks(pair.pattern)) {
            // Both spellings become one entry, the only one without a dot. Masks such as "a*" or
            // "*." add nothing.
            if (mask == kAnyExtension || mask == kAnyName)
                map.insert(kAnyName);
            else if (mask.startsWith(kMaskPrefix) && mask.size() > kMaskPrefix.size())
                map.insert(mask.mid(kMaskPrefix.size() - 1).toLower());
        }
    }
    return map;
}

bool hasKnownExtension(const QSet<QString> &map, const QString &fileName)
{
    // Tested before the "*" entry, so "README" is of no type even when the list takes every name.
    if (extensionDot(fileName) < 0)
        return false;
    if (map.contains(kAnyName))
        return true;
    for (const QString &extension : map) {
        // Each entry begins with its dot, so a "*" in front makes it a mask again. A plain lookup
        // of the name's extension would miss ".tar.gz" and ".do?".
        if (maskFits(kAnyName + extension, fileName, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool applyFilterToName(QString &name, int filterIndex, const QString &filters)
{
    if (name.isEmpty() || name.contains(kQuote) || filters.isEmpty())
        return false;
    const QList<FilterPair> pairs = parsePairs(filters);
    // An index out of range is refused here, although pairPosition() would turn it into the first
    // pair; 0 passes and means that pair.
    if (filterIndex < 0 || filterIndex > pairs.size() || pairs.isEmpty())
        return false;

    QString working = name;
    // One trailing dot goes before the extension is added, so "notes." becomes "notes.docx" and
    // not "notes..docx".
    if (working.endsWith(kDot))
        working.chop(1);
    const QStringList masks = splitMasks(pairs.at(pairPosition(filterIndex, int(pairs.size()))).pattern);
    // All masks are tried before anything is added: with "*.docx;*.docm", "a.docm" stays. Case
    // counts, unlike in hasKnownExtension().
    for (const QString &mask : masks) {
        if (mask == kAnyExtension || mask == kAnyName || maskFits(mask, working, Qt::CaseSensitive))
            return false;
    }
    // The old extension stays in front: a name with a version number in it keeps its dots.
    if (const QString added = maskExtension(masks.value(0)); !added.isEmpty())
        working += kDot + added;
    // Reached when the first mask has no extension to give, as "*.do?", and there was no trailing
    // dot to drop.
    if (working == name)
        return false;
    name = working;
    return true;
}

bool applyOtherFilterToName(QString &name, int filterIndex, const QString &filters)
{
    // A name that is an extension alone, as ".txt" or "a/.txt", would keep nothing of its own.
    QString stripped = stripExtension(name);
    if (stripped == name || stripped.isEmpty() || stripped.endsWith(kSlash))
        return false;
    // A type that the name fits without its extension keeps the name whole: "*.*" takes "report.doc" as it is.
    if (!applyFilterToName(stripped, filterIndex, filters) || stripped == name)
        return false;
    name = stripped;
    return true;
}

QString stripExtension(const QString &name)
{
    const qsizetype dot = extensionDot(name);
    // Only the last extension goes: "a.tar.gz" becomes "a.tar".
    return dot < 0 ? name : name.left(dot);
}

bool hasExtension(const QString &name)
{
    const qsizetype dot = extensionDot(name);
    // A dot at the very end begins no extension: in "notes." it is at 5, and 6 is not below the
    // size of 6.
    return dot >= 0 && dot + 1 < name.size();
}

bool isTemplatePath(const QString &application, const QString &path)
{
    const ApplicationTypes *types = typesOf(application);
    if (!types)
        return false;
    for (const QString &suffix : types->templateSuffixes) {
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isTemplateType(const QString &application, const QString &typeText)
{
    const ApplicationTypes *types = typesOf(application);
    if (!types)
        return false;
    for (const QString &mask : types->templateMasks) {
        if (typeText.contains(mask))
            return true;
    }
    return false;
}

QString ooxmlSuffix(const QString &application)
{
    const ApplicationTypes *types = typesOf(application);
    return types ? types->ooxmlSuffix : QString();
}

int findOoxmlEntry(const QStringList &parts, const QString &application)
{
    // An application without a suffix must find nothing: the empty suffix is in every text.
    const QString suffix = ooxmlSuffix(application);
    if (suffix.isEmpty())
        return -1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Descriptions are searched as well as patterns, so "Word (*.docx)|*.docx" is found at
        // part 0.
        if (parts.at(i).contains(suffix))
            return int(i);
    }
    return -1;
}

bool isExtDataType(const QString &typeText, const QString &application)
{
    const ApplicationTypes *types = typesOf(application);
    if (!types)
        return false;
    for (const QString &type : types->extDataTypes) {
        if (typeText.contains(type))
            return true;
    }
    return false;
}

int extensionDataFilterIndex(const QString &filters, const QString &application, int filterIndex)
{
    const int entry = findOoxmlEntry(splitParts(filters), application);
    if (entry < 0)
        return 0;
    // Both halves of a pair give the same index: parts 2 and 3 give 2.
    const int index = entry / 2 + 1;
    return index == filterIndex ? 0 : index;
}

QString appImageTag(const QString &application)
{
    const ApplicationTypes *types = typesOf(application);
    return types ? types->imageTag : QString();
}

int pairStartingWith(const QString &filters, const QString &description)
{
    // Every text starts with the empty string, so an empty description would otherwise match the
    // first pair.
    if (filters.isEmpty() || description.isEmpty())
        return -1;
    const QStringList parts = splitParts(filters);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Patterns are compared too, and a hit in either half gives that pair's position.
        if (parts.at(i).startsWith(description))
            return int(i / 2);
    }
    return -1;
}

bool offersCompatibilityCheck(const QString &pattern)
{
    static const QStringList kTypes = {"docx", "docm", "dotx", "dotm"};
    // Only the text after the last dot counts, so "*.doc;*.docx" passes and "*.docx;*.doc" does
    // not.
    const QString last = pattern.section(kDot, -1);
    for (const QString &type : kTypes) {
        if (last.endsWith(type))
            return true;
    }
    return false;
}

} // namespace tavorin::filedialog::FilterRules
