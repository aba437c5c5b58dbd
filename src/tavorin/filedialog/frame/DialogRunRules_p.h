#pragma once

#include <tavorin/Export.h>

#include <QString>

/// The rules of one run of the file dialog that need neither a window nor a file: where the security pairs begin,
/// where the initial name goes, which filter index the run reports, and the filter of Qt's own
/// dialog that stands in when the dialog cannot be built.
///
/// Filter pairs are the host's text "description|pattern|description|pattern", a pattern being ";"-separated masks.
/// Pairs are counted from 1. The rules of the types themselves are FilterRules'.
namespace tavorin::filedialog {

/// The index of the first security pair once `securityPairs` follow `pairs` in a save dialog's types; -1 without
/// security pairs.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int firstSecurityFilterIndex(const QString &pairs, const QString &securityPairs);

/// The description of pair `filterIndex`, or a null text when there is no such pair.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString filterDescription(const QString &pairs, int filterIndex);

/// The filter index that a run reports ("GetFileExtendSel"): the one chosen, except that a run that must cache the
/// document's state, and whose chosen type is the first security type, reports the one that the host asked for.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int reportedFilterIndex(int chosen, int requested, int firstSecurityIndex,
                                                              bool needCacheState);

/// `name` in `folder`, with one "/" between them; doubled slashes are made single. An absolute `name` stays as it is.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString joinInitialPath(const QString &folder, const QString &name);

/// `name` with the text after the last "." of its last path component replaced by `extension`; a name without a
/// dot there stays as it is.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString replaceExtension(const QString &name, const QString &extension);

/// The pairs in the form of Qt's file dialog, "Description (*.a *.b);;...", pairs without masks left out. Masks in
/// parentheses at the end of a description are replaced by the pattern's, so that they show once and are the ones
/// that Qt filters by; "*.*" becomes "*", which also lists names without a dot.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString qtFilterFromPairs(const QString &pairs);
/// The entry of qtFilterFromPairs() whose description is `selected`, or `selected` itself when none has it.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString qtSelectedFilter(const QString &pairs, const QString &selected);

} // namespace tavorin::filedialog
