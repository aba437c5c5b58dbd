/*
 * Gives the dialog's buttons a common least size: the constructor sets scaled margins, and
 * sizeHint() adds them to the measured text.
 */
#include "KLiteMessageContentDlgButton_p.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QFontMetrics>

namespace {

const QMargins kButtonMargins(16, 7, 16, 7);
constexpr int kMinimumWidth = 72;
constexpr int kMinimumHeight = 32;

} // namespace

KLiteMessageContentDlgButton::KLiteMessageContentDlgButton(QWidget *parent)
    : KLiteTextButton(parent)
{
    setContentsMargins(KLiteStyle::dpiScaledMargins(kButtonMargins));
}

QSize KLiteMessageContentDlgButton::sizeHint() const
{
    const QFont font = KDrawHelper::getFontFromTheme(themeClassName(), QLatin1String(KDrawHelper::Prop_Text), QFont());
    const QSize text = QFontMetrics(font).size(Qt::TextShowMnemonic, this->text());
    const QSize least = KLiteStyle::dpiScaledSize(kMinimumWidth, kMinimumHeight);
    // At 96 dpi a text of 30 by 16 grows to 62 by 30 and is raised to 72 by 32; one 60 wide
    // becomes 92.
    return text.grownBy(contentsMargins()).expandedTo(least);
}

#include "moc_KLiteMessageContentDlgButton_p.cpp"
