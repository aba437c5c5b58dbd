/*
 * Gives the demo's pages a common frame: a column with margins, a bold title, a summary and
 * section headings. A page fills the column from its constructor, and can hand over one widget
 * that scrolls in the remaining space. Scrolled content takes over the page's margins, so what
 * stands above it has to be in the column already.
 */
#include "Page.h"

#include <QLabel>
#include <QScrollArea>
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
    // Scales the label's own font, so a title in a 10 point font comes out at 17 points.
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

    // Replaces the zero margins that the delegated constructor has just set.
    m_column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_column->addWidget(boldLabel(title, kTitleScale));
    m_column->addWidget(summaryLabel);
}

QScrollArea *Page::addScrolledContent(QWidget *content)
{
    auto *scrollArea = new QScrollArea;
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(content);
    // The window's skinned background shows through.
    scrollArea->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);

    // The margins move inside, so that the scroll bar does not stand in the middle of the page's background and the
    // content never touches it. What lies above keeps its right margin.
    const QMargins margins = m_column->contentsMargins();
    // With margins of 28 the column keeps 28 at the left and top. The widgets above take 28 at the
    // right, and the content 28 at the right and bottom.
    m_column->setContentsMargins(margins.left(), margins.top(), 0, 0);
    for (int i = 0; i < m_column->count(); ++i) {
        // Spacers and nested layouts have no widget and are skipped.
        if (QWidget *above = m_column->itemAt(i)->widget())
            above->setContentsMargins(0, 0, margins.right(), 0);
    }
    content->setContentsMargins(0, 0, margins.right(), margins.bottom());
    m_column->addWidget(scrollArea, 1);
    return scrollArea;
}

void Page::addHeading(const QString &text, QVBoxLayout *into)
{
    QVBoxLayout *layout = into ? into : m_column;
    layout->addSpacing(kSectionGap);
    layout->addWidget(headingLabel(text));
}

// The answer of a page without long work: the callback is not called.
bool Page::startWork(Walkthrough &, const QString &, const std::function<void()> &)
{
    return false;
}

QLabel *Page::headingLabel(const QString &text)
{
    return boldLabel(text, kHeadingScale);
}

#include "moc_Page.cpp"
