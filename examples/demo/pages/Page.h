#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class Walkthrough;

/// One page of the demo. It shows a part of the library, and can try that part unattended.
class Page : public QWidget
{
    Q_OBJECT

public:
    /// Does what a user would do on the page, which is the current one, and checks the outcome.
    virtual void walk(Walkthrough &walkthrough) = 0;
    /// Starts the long work named `work` if the page has it, as a user would, and calls `whileBusy` once the work is
    /// under way. Answers whether the page has that work.
    virtual bool startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy);

protected:
    /// An empty page, without margins.
    explicit Page(const QString &title);
    /// A page that begins with its title and a summary.
    Page(const QString &title, const QString &summary);

    /// The column below the title and the summary.
    [[nodiscard]] QVBoxLayout *column() const { return m_column; }

    /// Fills the rest of the page with `content`, which scrolls where it does not fit. The scroll bar stands at the
    /// page's right edge, and the content keeps the page's margins from it and from the bottom edge.
    QScrollArea *addScrolledContent(QWidget *content);
    /// Starts a section of the column, or of a column of the page's own.
    void addHeading(const QString &text, QVBoxLayout *into = nullptr);
    /// The label that starts a section, for a page that lays its sections out itself.
    [[nodiscard]] static QLabel *headingLabel(const QString &text);

private:
    QVBoxLayout *const m_column;
};
