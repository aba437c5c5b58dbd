#include "KLiteStyle.h"

#include <tavorin/liteui/KStyleFactory.h>

namespace {

constexpr QMargins kLiteButtonMargins(10, 5, 6, 4);

void registerStyles()
{
    static KStyleFactoryItem<KLiteStyle> liteStyle(QStringLiteral("KLiteStyle"));
    KStyleFactory::registerCommand(&liteStyle);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerStyles)

KLiteStyle::KLiteStyle(QStyle *baseStyle)
    : QProxyStyle(baseStyle)
{
}

QMargins KLiteStyle::marginsMetric(KMargnsMetric metric, const QStyleOption *, const QWidget *) const
{
    return metric == MM_LiteButton ? dpiScaledMargins(kLiteButtonMargins) : QMargins();
}

#include "moc_KLiteStyle.cpp"
