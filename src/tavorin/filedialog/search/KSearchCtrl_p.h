#pragma once

#include <tavorin/Export.h>

#include <QPointer>
#include <QRgb>
#include <QWidget>

class KDrawButton;
class QLineEdit;

/// The search box of the file dialog's top bar: an edit of at most 100 characters in a rounded frame, with a search
/// button at its right end and a clear button that shows beside it once a search has been asked for. It is made
/// empty and then created once by create(), which puts it on its parent under its id; the edit shows a second later.
///
/// Enter in the edit and the search button ask for a search (command(SearchButton)) unless the edit is empty; Space on
/// the box itself always asks. The clear button asks for ClearSearchButton, empties the edit and hides itself. The
/// frame takes the focused colour while the edit has the focus, the hover colour while the mouse is over the box or a
/// button is hovered or pressed, and the normal colour otherwise.
class TAVORIN_AUTOTEST_EXPORT KSearchCtrl : public QWidget
{
    Q_OBJECT

public:
    KSearchCtrl();
    ~KSearchCtrl() override;

    /// Before creation: the factor of every design length.
    void setScale(double scale);
    /// Creates the box at `rect` on `parent` under `id`, with the buttons' strips of three frames. False when it was
    /// created before or an image does not load.
    bool create(const QRect &rect, QWidget *parent, int id, const QString &searchImage, const QString &clearImage,
                QRgb background);
    /// Whether the box has been created on the dialog.
    [[nodiscard]] bool isCreated() const { return m_created; }

    /// The frame's colours: normal, under the mouse, and with the focus; and the colour of the text.
    void setBorderColors(QRgb normal, QRgb hover, QRgb focused);
    /// The text's colour.
    void setTextColor(QRgb color);

    /// The edit's text.
    [[nodiscard]] QString text() const;
    /// Shows or hides the clear button.
    void showClearButton(bool show);
    /// Whether the clear button is shown.
    [[nodiscard]] bool isClearButtonShown() const;
    /// The colour that the frame has now.
    [[nodiscard]] QRgb frameColor() const;

    /// The box's parts: its editor and its two buttons.
    ///@{
    [[nodiscard]] QLineEdit *edit() const { return m_edit; }
    [[nodiscard]] KDrawButton *searchButton() const { return m_searchButton; }
    [[nodiscard]] KDrawButton *clearButton() const { return m_clearButton; }
    ///@}

Q_SIGNALS:
    /// The id of the button that asks: tavorin::filedialog::SearchButton or ClearSearchButton.
    void command(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOut();
    /// The search button's click, and Enter: asks for a search unless the edit is empty.
    void askForSearch();
    void clear();
    [[nodiscard]] KDrawButton *makeButton(int id, const QString &image, QRgb background);

    QLineEdit *m_edit = nullptr;
    KDrawButton *m_searchButton = nullptr;
    KDrawButton *m_clearButton = nullptr;
    QRgb m_background;
    QRgb m_normalFrame;
    QRgb m_hoverFrame;
    QRgb m_focusedFrame;
    double m_scale = 1.0;
    bool m_hover = false;
    bool m_created = false;
};
