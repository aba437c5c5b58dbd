#pragma once

#include <tavorin/Export.h>

#include <QList>

class KxWebViewJSContext;

namespace tavorin {

class KxCommonJsApi;

/// A list of live root objects, through which one page sends a message to the pages of all the others. It does not
/// own them: a host removes a root object before it is destroyed. Copies share the list until one of them changes it.
/// For the GUI thread.
///
///     class Pages : public tavorin::KxCommonJsApiHelper { ... };
///     pages.addApi(root);
///     pages.boardcastCustomMessage(root, context); // {"msgProc": "onMessage", "msgProcArgs": {...}}
class TAVORIN_EXPORT KxCommonJsApiHelper
{
public:
    /// Copies the values.
    ///@{
    KxCommonJsApiHelper(const KxCommonJsApiHelper &other);
    KxCommonJsApiHelper &operator=(const KxCommonJsApiHelper &other);
    ///@}

    /// Appends `api` unless it is listed already.
    void addApi(KxCommonJsApi *api);
    /// Removes `api`, if it is listed.
    void removeApi(KxCommonJsApi *api);
    /// The number of values.
    [[nodiscard]] int count() const;
    /// Null for an index outside the list.
    [[nodiscard]] KxCommonJsApi *item(int index) const;

    /// Calls the function "msgProc" in the page of every listed object but `sender`, in list order, with the
    /// Base64 of "msgProcArgs": an object as its JSON text, a string as it is, a number as its decimal text, an array
    /// as an empty text. A name that is no plain function name, or a call without arguments, sends nothing. A page
    /// closed while another is called is passed over.
    void boardcastCustomMessage(KxCommonJsApi *sender, KxWebViewJSContext &context);

protected:
    KxCommonJsApiHelper();
    ~KxCommonJsApiHelper();

private:
    QList<KxCommonJsApi *> m_apis;
};

} // namespace tavorin
