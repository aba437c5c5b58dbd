#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

/// "common.ini": a page keeps small settings files in INI form.
///
/// Every "path" may be absolute or begin with "%NAME%"; the rest lies in a folder of its own in the user's private
/// temporary folder. A "group" is a section, and the empty group holds the top-level keys. A file that cannot be read
/// reads as empty. The writing methods answer only when the page asks for the default answer, or with "callstatus":
/// "error" and "errormsg": "write file failed" when the file could not be written.
class TAVORIN_EXPORT KxJSApiIniFileHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJSApiIniFileHandler(QObject *parent, KxWebViewAsynJSObject *root);

public Q_SLOTS:
    /// Sets each key of the object "keys" in "group" to its value.
    virtual void setValues(KxWebViewJSContext &context);
    /// "data": each key of the array "keys" in "group" with its value as text, "" when it is missing.
    virtual void getValues(KxWebViewJSContext &context);
    /// Removes each key of the array "keys" from "group". Names that are empty or only "/" are skipped.
    virtual void removeValues(KxWebViewJSContext &context);
    /// Removes each group of the array "groups" with all its keys. Names that are empty or only "/" are skipped.
    virtual void removeGroups(KxWebViewJSContext &context);
    /// "data": the top-level groups.
    virtual void listGroups(KxWebViewJSContext &context);
    /// "keys": the keys directly in "group".
    virtual void listKeys(KxWebViewJSContext &context);

private:
    [[nodiscard]] static QString defaultPath();
    [[nodiscard]] static QString handlePath(const QString &path);
};
