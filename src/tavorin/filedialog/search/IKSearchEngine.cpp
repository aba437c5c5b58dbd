#include <tavorin/filedialog/search/IKSearchEngine.h>

IKSearchEngine::IKSearchEngine(QObject *parent)
    : QObject(parent)
{
    // Results cross threads in queued connections.
    qRegisterMetaType<KSearchResult>();
    qRegisterMetaType<QVector<KSearchResult>>();
}

IKSearchEngine::~IKSearchEngine() = default;
