#pragma once

#include <tavorin/Export.h>

#include <QMap>
#include <QString>
#include <QtGlobal>

class KCloudCtrl;

/// What the host of a file dialog lends it: the content of the dialog's cloud page, if it has one, and the answers
/// that the page asks for: the state of the document being saved, and the secure-save settings that the user chose. The
/// host implements it and keeps it alive while its KtvInputBox runs dialogs; the library never deletes it.
///
/// Every operation has a neutral answer, so a host overrides only what it supports.
class TAVORIN_EXPORT IFileDialogHostEx
{
public:
    IFileDialogHostEx() = default;
    IFileDialogHostEx(const IFileDialogHostEx &) = delete;
    IFileDialogHostEx &operator=(const IFileDialogHostEx &) = delete;

    /// Fills `state` with the state of the document's content; the dialog asks just before it reads the file path
    /// that the host cached for the document. What the values mean is the host's.
    virtual void queryState(qint32 *state) { Q_UNUSED(state) }
    /// A yes/no flag of the host's content, which the dialog's commands and layout read.
    [[nodiscard]] virtual bool contentFlag() { return false; }
    /// Fills `switches` with the security switches of the team `teamId` ("switch_state" 1: documents saved in the
    /// team must be secure); false when the host cannot tell.
    [[nodiscard]] virtual bool queryTeamSwitches(qint64 teamId, QMap<QString, qint64> *switches)
    {
        Q_UNUSED(teamId)
        Q_UNUSED(switches)
        return false;
    }
    /// A save was confirmed with the secure-save mode on, with the team's switches.
    virtual void setSecureSaveSettings(const QMap<QString, qint64> &switches) { Q_UNUSED(switches) }
    /// A save was confirmed without the secure-save mode.
    virtual void clearSecureSaveSettings() { }
    /// Follows either of the two above: whether the save is secure, and the team's two ids.
    virtual void setSecureSave(bool teamSecure, qint64 teamId, qint64 secondId)
    {
        Q_UNUSED(teamSecure)
        Q_UNUSED(teamId)
        Q_UNUSED(secondId)
    }
    /// Makes the content of a dialog's cloud page, once for each dialog window, as the window is built: a host that
    /// shows its cloud documents there hands its widgets to KCloudCtrl::attachContent(). Without content the page
    /// is never shown, and the cloud places leave the folder view as it is.
    virtual void createCloudPage(KCloudCtrl *page) { Q_UNUSED(page) }

protected:
    virtual ~IFileDialogHostEx() = default;
};
