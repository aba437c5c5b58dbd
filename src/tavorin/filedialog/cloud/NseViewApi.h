#pragma once

#include <QtGlobal>

class KNseView;
class QWidget;

// What the cloud extension "dravonse" exports and the file dialog calls, on the GUI thread. The library looks it up
// and does not link to it.

extern "C" {

/// A new view of the cloud documents with that parent, which owns it.
Q_DECL_EXPORT KNseView *CreateNseView(QWidget *parent);
}
