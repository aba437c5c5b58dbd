#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QStringList>

/// What the file dialog does with the text of its name box when the user confirms, decided without a widget: the
/// file system is asked, nothing is changed.
namespace tavorin::filedialog::NameRules {

/// What the confirmation knows.
struct Request
{
    bool open = true; ///< an open dialog
    bool multiSelect = false; ///< several files may be chosen
    bool confirmOverwrite = false; ///< a save asks before it replaces a file
    QString typed; ///< the name box's text
    QString folder; ///< the folder shown; empty while a place without a folder is shown (Computer)
    QStringList selected; ///< the absolute paths selected in the folder view; one folder opens when nothing is typed
    QString filters; ///< the types
    int filterIndex = 1; ///< the type chosen, from 1
    QString defaultExt; ///< without the dot; appended in a save dialog when the type adds none
};

/// Why a name is refused.
enum class Refusal {
    None,
    InvalidName, ///< a name such as ".docx", whose only dot begins it
    OneNameOnly, ///< several names where only one may be chosen
    NoSuchFolder, ///< the folder to save in does not exist
    FolderNotWritable, ///< the folder to save in cannot be written
    NoFolder, ///< a place without a folder is shown, and the name is relative
    NotAFile, ///< a folder among several names
};

/// What the confirmation does with the request.
struct Decision
{
    /// The kinds of outcome.
    enum class Action {
        Nothing, ///< nothing was typed, and no folder selected
        Accept, ///< end with `paths` (after asking about `overwrite`, when set)
        Navigate, ///< show the folder `paths[0]`
        Filter, ///< list only the names of `masks`, in the folder `paths[0]` when the mask named one
        Refuse, ///< tell the user `refusal` about `subject`; the dialog stays open
        NotFound, ///< an open dialog: the file `subject` does not exist
    };

    Action action = Action::Nothing; ///< What to do.
    QStringList paths; ///< The files, or the folder, of the action.
    QStringList masks; ///< The masks of Filter.
    Refusal refusal = Refusal::None; ///< Why, for Refuse.
    QString subject; ///< The name that the refusal or NotFound is about.
    QString overwrite; ///< the existing file that a save dialog must ask about before it replaces it
    bool quoted = false; ///< the name was typed in double quotes: taken as it stands
};

/// The names of a name box's text: each one in double quotes when it has any, else the text as one name.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QStringList splitNames(const QString &typed);
/// The name box's text for a selection of names: one name as it is, several each in double quotes.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString joinNames(const QStringList &names);
/// A typed name as an absolute, clean path: "~" is the home folder, a relative name lies in `folder`. Empty when a
/// relative name has no folder to lie in.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString resolve(const QString &name, const QString &folder);
/// Whether a typed text is an address that goes to the host as it was typed (http, https, ftp).
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isWebAddress(const QString &typed);
/// Whether a name can be given to a saved file: the last dot of its last component may not begin that component.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isValidSaveName(const QString &name);

/// What the confirmation does. A text that names an existing entry as it stands is that entry, spaces at its ends and
/// quotes in it included; otherwise it is trimmed, and quotes part several names. A folder typed is shown, also in a
/// save dialog and also when its name begins with a dot; a mask ("*.txt", "docs/*.txt") filters.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT Decision decide(const Request &request);

} // namespace tavorin::filedialog::NameRules
