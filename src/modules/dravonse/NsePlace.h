#pragma once

#include <tavorin/filedialog/cloud/NseRecord.h>

#include <QString>

/// Where the cloud extension's view goes for a record, decided without a widget.
struct NsePlace
{
    /// The folder to show, within the cloud documents; empty when their folder does not exist.
    QString folder;
    /// The name of the entry to select in it: the file that a record names.
    QString selected;
    /// The company whose documents are shown, for a record "company@<id>".
    QString companyId;
};

/// The place that the record names for the user `userId` in the cloud documents `root`:
/// - EnterType::Once: the one-time record;
/// - EnterType::Named: the folder "foldername" when there is one, else the remembered record when it is that user's,
///   else the top;
/// - otherwise the folder "foldername", the top when it is empty.
/// A record's id is a path below the top, or "company@" and a company's id, whose documents are the folder of the
/// record's name in the team documents. A name that leaves the cloud documents counts as none; a folder that does not
/// exist gives way to the nearest one above it.
[[nodiscard]] NsePlace placeFor(const tavorin::filedialog::nse::Record &record, const QString &userId,
                                const QString &root);
