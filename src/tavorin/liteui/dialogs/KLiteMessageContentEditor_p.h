#pragma once

#include <QRegExp>
#include <QWidget>

#include <limits>

class QHBoxLayout;
class QLineEdit;

/// The message dialog's one-line editor: a frameless line edit on the themed background of the class that the
/// property "themeClassName" names ("-hover" while the cursor is over it, "-down" while it has the focus), and without
/// a background while it names none. The rules are kept here; the dialog applies them.
class KLiteMessageContentEditor : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kNoByteLimit = std::numeric_limits<int>::max();

    explicit KLiteMessageContentEditor(QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *lineEdit() const { return m_lineEdit; }

    /// Whether `text` keeps to the rules; any text does while they are off.
    [[nodiscard]] bool isValid(const QString &text) const;
    /// Whether `text` is longer than the line edit takes, or has more bytes than the maximum. Rules on or off.
    [[nodiscard]] bool exceedsMaximum(const QString &text) const;

    QRegExp m_filter;
    int m_maxBytes = kNoByteLimit;
    int m_minBytes = 0;
    int m_minLength = 0;
    bool m_rulesOff = true;
    bool m_selectAllOnShow = false;
    /// The text after the last edit, or as it was set.
    QString m_textBefore;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout;
    QLineEdit *m_lineEdit;
};
