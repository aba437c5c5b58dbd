/*
 * Judges a name typed for a folder and words the refusal. folderNameProblem() looks at the text
 * and at the caller's answer whether the name is taken, and folderNameMessage() turns the result
 * into a translated sentence. Neither touches the disk or keeps state.
 */
#include <tavorin/filedialog/folder/FolderNames_p.h>

#include "FileNameCodec_p.h"

#include <QCoreApplication>

namespace tavorin::filedialog {

namespace {

// The texts belong to the view that shows them.
constexpr char kContext[] = "KFolderView";

} // namespace

// The order decides which reason the user sees: "." and ".." exist in every folder, so they must
// be caught as reserved before `taken` is asked. Trimming serves the test alone; " a " passes with
// its spaces.
FolderNameProblem folderNameProblem(const QString &name, bool taken)
{
    if (name.trimmed().isEmpty())
        return FolderNameProblem::Empty;
    // A null character ends a name for the system, as "/" ends it in a path.
    if (name.contains(QLatin1Char('/')) || name.contains(QChar::Null))
        return FolderNameProblem::Separator;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return FolderNameProblem::Reserved;
    return taken ? FolderNameProblem::Taken : FolderNameProblem::None;
}

QString folderNameMessage(FolderNameProblem problem, const QString &name)
{
    switch (problem) {
    case FolderNameProblem::None:
        return {};
    case FolderNameProblem::Empty:
        return QCoreApplication::translate(kContext, "Please type a name for the folder.");
    case FolderNameProblem::Separator:
        return QCoreApplication::translate(kContext, "A folder name cannot contain \"/\".");
    case FolderNameProblem::Reserved:
        return QCoreApplication::translate(kContext, "\"%1\" cannot be used as a folder name.")
            .arg(displayedFileName(name));
    case FolderNameProblem::Taken:
        return QCoreApplication::translate(kContext, "There is already an item called \"%1\" in this folder.")
            .arg(displayedFileName(name));
    }
    return {};
}

} // namespace tavorin::filedialog
