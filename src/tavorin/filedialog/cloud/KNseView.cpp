/*
 * Names the view and anchors its destructor; browsing is left to subclasses.
 */
#include "KNseView.h"

KNseView::KNseView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(kObjectName));
}

KNseView::~KNseView() = default;
