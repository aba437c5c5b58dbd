// A module that the bridge may find in the capture plug-in's place: it has neither "trigger" nor "queryAbility".

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int notACaptureModule()
{
    return 0;
}
