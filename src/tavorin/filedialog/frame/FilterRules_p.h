#pragma once

#include <tavorin/Export.h>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

/// The file dialog's rules of file types, which need no widget: filter lists, the masks and the extension that a type
/// stands for, and what depends on the owner application.
///
/// A filter list is "|"-separated text: description, pattern, description, pattern and so on. A pattern is one or more
/// masks such as "*.docx", separated by ";". Filter indexes count pairs from 1, and 0 names the first pair.
namespace tavorin::filedialog::FilterRules {

/// One type of the filter text: what the type box shows, and its masks.
struct FilterPair
{
    QString description; ///< The text shown.
    QString pattern; ///< The ";"-separated masks.
};

/// The parts of a filter list, descriptions and patterns in turn, empty ones too.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QStringList splitParts(const QString &filters);
/// The pairs of a filter list; a description without a pattern gets an empty one.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QList<FilterPair> parsePairs(const QString &filters);
/// The number of pairs as a dialog counts them: the parts, empty ones too, halved.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int pairCount(const QString &filters);
/// The list of a save dialog: `pairs`, then `security`, with one "|" between them.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString combinePairs(const QString &pairs, const QString &security);
/// The position (from 0) of the pair that `filterIndex` names among `count`: 0 and indexes out of range give the
/// first.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int pairPosition(int filterIndex, int count);

/// The masks of a pattern for the folder view: "*.*" lists every name, so it becomes "*", and an empty pattern too.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QStringList folderMasks(const QString &pattern);
/// Whether a typed name is a mask that filters the folder shown rather than a name.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isMask(const QString &name);
/// The extensions, lower case and with their dot, of every mask of the list: "*.tar.gz" gives ".tar.gz", and "*.do?"
/// keeps its mask character; "*" stands for a mask that takes every name.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QSet<QString> extensionMap(const QString &filters);
/// Whether the last component of a file name ends in one of the extensions of a map, ignoring case; a name without
/// an extension is of no type.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool hasKnownExtension(const QSet<QString> &map, const QString &fileName);

/// Rewrites `name` so that its extension fits the pair `filterIndex` of `filters`: a fitting extension or a mask that
/// takes every extension leaves it, otherwise the first mask's extension is appended, so "notes.txt" becomes
/// "notes.txt.docx" for Word. Names in double quotes are left as typed. Only the last component of a path counts.
/// Returns whether the name changed.
TAVORIN_AUTOTEST_EXPORT bool applyFilterToName(QString &name, int filterIndex, const QString &filters);
/// Rewrites `name` for the pair `filterIndex` chosen in place of another type: the extension of the last component
/// goes and the pair's comes, so "report.doc" becomes "report.pdf". A name without an extension there is left for
/// the confirmation to complete. Returns whether the name changed.
TAVORIN_AUTOTEST_EXPORT bool applyOtherFilterToName(QString &name, int filterIndex, const QString &filters);
/// The name without the extension of its last component; a name without one stays as it is.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString stripExtension(const QString &name);
/// Whether the last component of a name has an extension.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool hasExtension(const QString &name);

/// Whether a path is a template of the application, by its suffix (ignoring case).
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isTemplatePath(const QString &application, const QString &path);
/// Whether the text of a type names one of the application's template masks.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isTemplateType(const QString &application, const QString &typeText);
/// The Office Open XML suffix of the application ("docx", "pptx", "xlsx", "pdf"), empty for any other.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString ooxmlSuffix(const QString &application);
/// The first part of a split filter list that holds the application's Office Open XML suffix, or -1. An application
/// without one finds nothing.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int findOoxmlEntry(const QStringList &parts, const QString &application);
/// Whether a type keeps the extension data of a document of the application.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isExtDataType(const QString &typeText, const QString &application);
/// The filter index (from 1) of the Office Open XML type, which keeps a document's extension data, when it is not
/// `filterIndex` already; 0 when there is nothing to change.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int extensionDataFilterIndex(const QString &filters, const QString &application,
                                                                   int filterIndex);
/// The mark of the application in image names: "_qpx", "_pzx", "_vcs", "_pdf" or empty.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString appImageTag(const QString &application);
/// The position (from 0) of the first pair whose description begins with `description`, or -1.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int pairStartingWith(const QString &filters, const QString &description);
/// Whether a pattern is of a type that may keep the document compatible (the third check box): its last extension is
/// one of Word's Office Open XML ones.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool offersCompatibilityCheck(const QString &pattern);

} // namespace tavorin::filedialog::FilterRules
