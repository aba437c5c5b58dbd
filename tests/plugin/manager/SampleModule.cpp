// A module as a plug-in would bring it. It stands for the search client too.

#include <QObject>

class IKSearchEngine;

/// The library only hands the engine on, so any child of `parent` will do.
extern "C" Q_DECL_EXPORT IKSearchEngine *CreateKTamlofindHelper(QObject *parent)
{
    return reinterpret_cast<IKSearchEngine *>(new QObject(parent));
}
