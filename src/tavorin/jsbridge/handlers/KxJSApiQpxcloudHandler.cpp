#include "KxJSApiQpxcloudHandler.h"

KxJSApiQpxcloudHandler::KxJSApiQpxcloudHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
}

#include "moc_KxJSApiQpxcloudHandler.cpp"
