#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

/// "common.file": a page reads, tests and writes local files, whose content it handles in Base64.
///
/// Paths are used as the page gives them; relative ones are relative to the process's working folder. There is no
/// level test: any page in the view has the user's file rights. A refusal is answered with "callstatus": "error" and
/// "errormsg".
class TAVORIN_EXPORT KxJSApiFileHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJSApiFileHandler(QObject *parent, KxWebViewAsynJSObject *root);

public Q_SLOTS:
    /// Reads a regular file of at most "maxsize" bytes (10 MiB by default, never over 256 MiB): "size", "data" in
    /// Base64 and "path".
    virtual void open(KxWebViewJSContext &context);
    /// Does nothing, but pages call it.
    virtual void create(KxWebViewJSContext &context);
    /// Does nothing, but pages call it.
    virtual void del(KxWebViewJSContext &context);
    /// "exist": whether a file or folder is at "filePath".
    virtual void exist(KxWebViewJSContext &context);
    /// Replaces the file at "path" by the Base64 "content", and answers its "size". A refused content keeps the old
    /// file; anything but a regular file or a new one is refused.
    virtual void write(KxWebViewJSContext &context);
    /// The same as write().
    virtual void writefile(KxWebViewJSContext &context);
};
