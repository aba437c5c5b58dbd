/*
 * Turns the text of a name box into a single Decision by sorting it step by step. decide() first
 * settles whether the raw text names an existing entry, then hands the names to filterBy(),
 * decideOpen() or decideSave(). These all build their paths through resolve(), so "~" and relative
 * names mean the same on each route. No state is kept between calls, and a Decision describes the
 * disk only as it was when the call was made.
 */
#include <tavorin/filedialog/frame/NameRules_p.h>

#include <tavorin/filedialog/frame/FilterRules_p.h>

#include <QDir>
#include <QFileInfo>

namespace tavorin::filedialog::NameRules {

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kSlash = QLatin1Char('/');
const QChar kDot = QLatin1Char('.');
const QString kHome = QStringLiteral("~");
const QString kHomePrefix = QStringLiteral("~/");

// The size test keeps a lone quote character from counting as both the opening and the closing
// one. Text such as "a" "b" passes too, since only the two ends are looked at.
bool isQuoted(const QString &text)
{
    return text.size() >= 2 && text.startsWith(kQuote) && text.endsWith(kQuote);
}

Decision refuse(Refusal refusal, const QString &subject)
{
    Decision decision;
    decision.action = Decision::Action::Refuse;
    decision.refusal = refusal;
    decision.subject = subject;
    return decision;
}

Decision withPaths(Decision::Action action, const QStringList &paths)
{
    Decision decision;
    decision.action = action;
    decision.paths = paths;
    return decision;
}

Decision notFound(const QString &path)
{
    Decision decision;
    decision.action = Decision::Action::NotFound;
    decision.subject = path;
    return decision;
}

/// The name that a save dialog writes: the type's extension, or else the default one, unless typed in quotes.
QString savedName(const QString &name, const Request &request, bool quoted)
{
    if (quoted)
        return name;
    // The type's extension is tried first, and the default one is added only if the name still has
    // none afterwards.
    QString saved = name;
    FilterRules::applyFilterToName(saved, request.filterIndex, request.filters);
    if (!FilterRules::hasExtension(saved) && !request.defaultExt.isEmpty()) {
        // A name that already ends in a dot gets no second one: "report." with the default "txt"
        // becomes "report.txt".
        if (!saved.endsWith(kDot))
            saved += kDot;
        saved += request.defaultExt;
    }
    return saved;
}

Decision decideSave(const QString &name, const Request &request, bool quoted)
{
    // The name is resolved as typed, before an extension is added, so that typing "docs" opens the
    // folder "docs" instead of saving "docs.txt" beside it.
    const QString typedPath = resolve(name, request.folder);
    if (typedPath.isEmpty())
        return refuse(Refusal::NoFolder, name);
    // A folder is a place to go to, ".config" too, and never a name to refuse.
    if (QFileInfo(typedPath).isDir())
        return withPaths(Decision::Action::Navigate, {typedPath});
    if (!isValidSaveName(name))
        return refuse(Refusal::InvalidName, name);
    // "docs/" names a folder: never a file called "docs" beside it.
    if (name.endsWith(kSlash))
        return refuse(Refusal::NoSuchFolder, typedPath);

    // From here on the checks concern the final name. They go from the parent folder to the file,
    // so the user hears of a missing folder before an unwritable one.
    const QString path = resolve(savedName(name, request, quoted), request.folder);
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return refuse(Refusal::NoSuchFolder, folder.filePath());
    if (!folder.isWritable())
        return refuse(Refusal::FolderNotWritable, folder.filePath());
    // The extension may have turned the name into that of a folder: "report" is no folder, but
    // "report.docx" can be one.
    if (file.isDir())
        return refuse(Refusal::NotAFile, path);

    Decision decision = withPaths(Decision::Action::Accept, {path});
    if (request.confirmOverwrite && file.exists())
        decision.overwrite = path;
    return decision;
}

/// A mask typed alone filters the folder shown; one after a folder ("~/docs/*.txt") shows that folder, filtered.
Decision filterBy(const QString &mask, const Request &request)
{
    const qsizetype slash = mask.lastIndexOf(kSlash);
    Decision decision;
    decision.action = Decision::Action::Filter;
    decision.masks = FilterRules::folderMasks(mask.mid(slash + 1));
    if (slash < 0)
        return decision;
    const QString folder = resolve(slash == 0 ? QString(kSlash) : mask.left(slash), request.folder);
    if (folder.isEmpty())
        return refuse(Refusal::NoFolder, mask);
    if (!QFileInfo(folder).isDir())
        return refuse(Refusal::NoSuchFolder, folder);
    decision.paths = QStringList{folder};
    return decision;
}

// The first name that fails decides the outcome, and the paths gathered before it are dropped, so
// Accept means that every name passed. The slash test needs the name itself, because resolve()
// strips a trailing slash from the path.
Decision decideOpen(const QStringList &names, const Request &request)
{
    QStringList paths;
    for (const QString &name : names) {
        const QString path = resolve(name, request.folder);
        if (path.isEmpty())
            return refuse(Refusal::NoFolder, name);
        const QFileInfo file(path);
        if (file.isDir()) {
            if (names.size() == 1)
                return withPaths(Decision::Action::Navigate, {path});
            return refuse(Refusal::NotAFile, path);
        }
        // "name/" asks for a folder.
        if (!file.exists() || name.endsWith(kSlash))
            return notFound(path);
        paths.append(path);
    }
    return withPaths(Decision::Action::Accept, paths);
}

} // namespace

// Text that doesn't begin with a quote is one name, even if quotes follow later. Otherwise only
// what stands between pairs of quotes counts: "a.txt" "b c.txt" gives a.txt and b c.txt, and
// anything between the pairs is skipped. Blank pairs yield no name, so the list can be empty.
QStringList splitNames(const QString &typed)
{
    const QString text = typed.trimmed();
    if (!text.startsWith(kQuote))
        return text.isEmpty() ? QStringList() : QStringList{text};
    QStringList names;
    qsizetype start = text.indexOf(kQuote);
    while (start >= 0) {
        const qsizetype end = text.indexOf(kQuote, start + 1);
        // An unclosed quote takes the rest of the text.
        const QString name = text.mid(start + 1, end < 0 ? -1 : end - start - 1);
        if (!name.trimmed().isEmpty())
            names.append(name);
        if (end < 0)
            break;
        start = text.indexOf(kQuote, end + 1);
    }
    return names;
}

QString joinNames(const QStringList &names)
{
    if (names.size() == 1)
        return names.constFirst();
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString &name : names)
        quoted.append(kQuote + name + kQuote);
    return quoted.join(QLatin1Char(' '));
}

// Only "~" alone or before a slash means the home folder; "~x" is an ordinary relative name. For
// "~/docs", mid(1) keeps the slash, so "/docs" is appended to the home path. cleanPath() works on
// the text alone: "a/../b" becomes "b" whether or not "a" exists.
QString resolve(const QString &name, const QString &folder)
{
    if (name == kHome)
        return QDir::homePath();
    if (name.startsWith(kHomePrefix))
        return QDir::cleanPath(QDir::homePath() + name.mid(1));
    if (name.startsWith(kSlash))
        return QDir::cleanPath(name);
    if (folder.isEmpty())
        return {};
    return QDir::cleanPath(folder + kSlash + name);
}

bool isWebAddress(const QString &typed)
{
    static const QStringList kSchemes = {"http:", "https:", "ftp:"};
    for (const QString &scheme : kSchemes) {
        // The text must be longer than the scheme, so a bare "http:" is still treated as a file
        // name.
        if (typed.size() > scheme.size() && typed.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isValidSaveName(const QString &name)
{
    const QString component = name.mid(name.lastIndexOf(kSlash) + 1);
    // ".docx" has its last dot at 0 and fails, ".a.docx" has it at 2 and passes, and a name
    // without a dot gives -1 and passes. "docs/" leaves an empty component and passes as well,
    // which is why decideSave() tests for the trailing slash itself.
    return component.lastIndexOf(kDot) != 0;
}

Decision decide(const Request &request)
{
    const QString typed = request.typed.trimmed();
    if (typed.isEmpty()) {
        // Open with a folder selected and no name opens the folder.
        if (request.selected.size() == 1 && QFileInfo(request.selected.constFirst()).isDir())
            return withPaths(Decision::Action::Navigate, request.selected);
        return {};
    }
    if (request.open && isWebAddress(typed))
        return withPaths(Decision::Action::Accept, {typed});

    // Names may begin or end with spaces, or hold quotes: the selection puts such a name into the box as it is.
    const QString whole = resolve(request.typed, request.folder);
    // An existing entry wins over every other reading: a file really named "a*.txt" is opened, not
    // used as a mask, and one with quotes in its name isn't split.
    const bool existing = !whole.isEmpty() && QFileInfo::exists(whole);
    const bool quoted = !existing && isQuoted(typed);
    const QStringList names = existing ? QStringList{request.typed} : splitNames(typed);
    if (names.isEmpty())
        return {};
    // Quotes switch masks off, so "*.txt" typed in quotes goes on as a plain name.
    if (names.size() == 1 && !quoted && !existing && FilterRules::isMask(names.constFirst()))
        return filterBy(names.constFirst(), request);
    if (names.size() > 1 && !(request.open && request.multiSelect))
        return refuse(Refusal::OneNameOnly, typed);

    Decision decision = request.open ? decideOpen(names, request) : decideSave(names.constFirst(), request, quoted);
    decision.quoted = quoted;
    return decision;
}

} // namespace tavorin::filedialog::NameRules
