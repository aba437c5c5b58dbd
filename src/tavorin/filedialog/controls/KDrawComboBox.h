#pragma once

#include <tavorin/filedialog/controls/DrawCombo.h>

/// The file dialog's file-name box: an editable combo box with a white field, the drop arrow and a rounded frame; its
/// line edit types, pastes and takes input methods as usual. It sits in a host widget that fills itself with a flat
/// picture of the box on 0xF9F9F9 while it is disabled, and then hides the box.
class TAVORIN_EXPORT KDrawComboBox : public tavorin::filedialog::DrawCombo
{
    Q_OBJECT

public:
    /// A box that is not created yet.
    explicit KDrawComboBox(QWidget *parent = nullptr);
    ~KDrawComboBox() override;

    /// Fills `host` and follows its size and its enabled state. `itemHeight` is the box's height; below 7 it keeps
    /// its own. False when it was attached before.
    bool attach(QWidget *host, int itemHeight, bool smallFont = false);
    /// Moves the host; a disabled one shows its flat picture at once.
    void move(const QRect &rect);
    /// The dialog's mark of the page that the box belongs to; only kept.
    void setDrawFlag(int value) { m_drawFlag = value; }
    /// The flag of setDrawFlag(), which the dialog keeps here.
    [[nodiscard]] int drawFlag() const { return m_drawFlag; }
    /// The dialog control that holds the box.
    [[nodiscard]] QWidget *host() const { return m_host; }

protected:
    [[nodiscard]] QRect buttonRect() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Keeps the edit in the field's white and the box's text colour, whatever the palette around it.
    void keepFieldColours();
    void paintPicture(QPainter &painter, QRgb background, bool rounded) const;

    QWidget *m_host = nullptr;
    int m_drawFlag = 0;
};
