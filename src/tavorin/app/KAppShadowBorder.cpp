#include "KAppShadowBorder.h"

#include <tavorin/liteui/shadow/KLiteStyleOptionShadowBorder.h>
#include <tavorin/liteui/shadow/ShadowPainting_p.h>

#include <QPainter>

KAppShadowBorder::KAppShadowBorder(QWidget *host, QWidget *parent, bool needResize, int thickness)
    : KLiteShadowBorder(host, parent, needResize, thickness)
{
}

void KAppShadowBorder::paintEvent(QPaintEvent *)
{
    if (!isVisible())
        return;
    QPainter painter(this);
    KLiteStyleOptionShadowBorder option;
    initStyleOption(&option);
    tavorin::liteui::shadow::paintShadowBorder(option, &painter);
}

#include "moc_KAppShadowBorder.cpp"
