#pragma once

#include <tavorin/liteui/shadow/KLiteShadowBorder.h>

/// The drop shadow of the app loading and load-failed windows. It paints the same shadow and frame as
/// KLiteShadowBorder, but itself, whatever style the application has installed.
class TAVORIN_EXPORT KAppShadowBorder : public KLiteShadowBorder
{
    Q_OBJECT

public:
    /// As for KLiteShadowBorder.
    KAppShadowBorder(QWidget *host, QWidget *parent, bool needResize, int thickness);

protected:
    void paintEvent(QPaintEvent *event) override;
};
