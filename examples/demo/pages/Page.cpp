#include "Page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 28;
constexpr int kSectionGap = 14;
constexpr double kTitleScale = 1.7;
constexpr double kHeadingScale = 1.1;

QLabel *boldLabel(const QString &text, double scale)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

Page::Page(const QString &title)
    : m_column(new QVBoxLayout(this))
{
    setWindowTitle(title);
    m_column->setContentsMargins({});
}

Page::Page(const QString &title, const QString &summary)
    : Page(title)
{
    auto *summaryLabel = new QLabel(summary);
    summaryLabel->setWordWrap(true);

    m_column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_column->addWidget(boldLabel(title, kTitleScale));
    m_column->addWidget(summaryLabel);
}

void Page::addHeading(const QString &text, QVBoxLayout *into)
{
    QVBoxLayout *layout = into ? into : m_column;
    layout->addSpacing(kSectionGap);
    layout->addWidget(headingLabel(text));
}

bool Page::startWork(Walkthrough &, const QString &, const std::function<void()> &)
{
    return false;
}

QLabel *Page::headingLabel(const QString &text)
{
    return boldLabel(text, kHeadingScale);
}

#include "moc_Page.cpp"
