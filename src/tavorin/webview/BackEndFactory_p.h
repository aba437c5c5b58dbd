#pragma once

#include <tavorin/webview/KxWebViewTypes.h>

class KxAbstractWebViewContainer;
class QWidget;

/// A new back end, never null, as a child of `parent`. A number that names no type counts as Automatic.
[[nodiscard]] KxAbstractWebViewContainer *createWebViewImpl(QWidget *parent, KxWebViewImplementationType type);

/// The entry of the module "webkitview". QtWebKit doubles the memory of an empty application, so only that links it.
extern "C" Q_DECL_EXPORT KxAbstractWebViewContainer *createWebKitBackEnd(QWidget *parent);
