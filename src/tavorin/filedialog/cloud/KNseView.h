#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QStringList>
#include <QWidget>

/// The cloud extension's view of the user's cloud documents, which takes the file dialog's folder view's place while
/// the dialog shows the cloud places. The module "dravonse.dll" of the program folder implements it and makes it
/// through its factory (NseViewApi.h); the dialog loads the module when it probes for the extension.
///
/// The two sides talk as the extension and a dialog window do:
/// - The dialog writes the Nse record (NseRecord.h) and calls browse(), and the view shows what the record names.
/// - The dialog's confirmation gives the view a name (setFileName(), confirm()). The view hands a chosen file to its
///   dialog window with FDM_CHOOSEPATH (the path as wide text). When the window took it (the answer 2), the view sets
///   the window's property "CloseByQpxCloud" and announces its folder again with folderChanged(), at which the dialog
///   ends with that path.
/// - After each folder it shows, the view sends the window FDM_SETLOCATION: the cloud documents (3) are marked in the
///   navigation pane, the search goes to the view, and the New Folder button is off.
/// - It answers FDM_COMPANYSHOWN (wParam: UTF-8 "company@" and an id; 1 while that company's documents are shown),
///   FDM_SHELLVIEWSEARCH (lParam: wide text; lists only the files whose names hold it) and FDM_QUERYVIEWMODE (0).
///
/// The view lives in the dialog window, under the object name kObjectName, so that outside components find it there.
class TAVORIN_EXPORT KNseView : public QWidget
{
    Q_OBJECT

public:
    /// The view's object name.
    static constexpr char kObjectName[] = "NSEViewClass";
    /// Its answer to FDM_COMPANYSHOWN while it shows that company's documents.
    static constexpr qintptr kCompanyShown = 1;

    /// A view that shows nothing before it is given a folder.
    explicit KNseView(QWidget *parent = nullptr);
    ~KNseView() override;

    /// The dialog window that the view sends its messages to and whose properties it reads and sets.
    virtual void setDialogWindow(QWidget *window) = 0;
    /// Shows what the Nse record names. Without a user logged in or a folder of the cloud documents, the view says so.
    virtual void browse() = 0;
    /// The text of the dialog's name box, as the dialog's confirmation made it: a path within the folder shown or
    /// below it, absolute or relative to that folder. Empty: the selection counts.
    virtual void setFileName(const QString &name) = 0;
    /// Acts on the name set, or without one on the selection: shows a folder, or hands a file to the dialog. False
    /// when there was nothing to act on, or the path lies outside the cloud documents.
    virtual bool confirm() = 0;
    /// The dialog is cancelled while the view shows: a name set and a search are forgotten.
    virtual void cancel() = 0;
    /// Ends a search, else shows the folder shown before; false when there is none, where the dialog leaves the view.
    virtual bool back() = 0;
    /// Shows the folder above; false at the top of the cloud documents, where the dialog leaves the view.
    virtual bool up() = 0;
    /// The local folder shown; empty while the view explains why it shows none.
    [[nodiscard]] virtual QString folder() const = 0;
    /// The paths of the entries selected, in the order shown.
    [[nodiscard]] virtual QStringList selectedPaths() const = 0;
    /// Lists folders only, for a dialog that picks one.
    virtual void setFoldersOnly(bool foldersOnly) = 0;
    /// Lists only the files that match one of `masks` ("*.docx"; "*" takes every file), as the dialog's type box
    /// chose; folders are always listed. A search lists its files whatever their type.
    virtual void setNameFilters(const QStringList &masks) = 0;

Q_SIGNALS:
    /// Another folder is shown, or the view asks its dialog to look at the window's properties again.
    void folderChanged(const QString &folder);
    /// The names of the files selected, for the dialog's name box; not emitted while none is selected.
    void selectionChanged(const QStringList &names);
    /// A file was opened by double click or Enter: the dialog confirms it as it confirms a name, asking before it
    /// replaces it, and then sets it as the name to confirm().
    void activated(const QString &path);
};
