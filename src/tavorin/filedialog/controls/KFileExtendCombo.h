#pragma once

#include <tavorin/filedialog/controls/DrawCombo.h>

/// The file dialog's file-type box: it shows the current type's text on 0xF9F9F9 with the drop arrow and a rounded
/// frame. A click anywhere, or Down, opens the list; the wheel and other keys change nothing.
class TAVORIN_EXPORT KFileExtendCombo : public tavorin::filedialog::DrawCombo
{
    Q_OBJECT

public:
    /// A box that is not created yet.
    explicit KFileExtendCombo(QWidget *parent = nullptr);
    ~KFileExtendCombo() override;

    /// Puts the box on its parent at `rect`, two pixels higher, or `height` high when that is above 0. False when it
    /// was created before.
    bool create(const QRect &rect, QWidget *parent, int id, int height = 0);
    /// Empties the list of types.
    void clearItems() { clear(); }
    /// Shows the item after (Down) or before (Up) the current one without selecting it; other keys show the current.
    void previewKey(int key);
    /// What the box shows.
    [[nodiscard]] QString displayText() const { return m_displayText; }

protected:
    [[nodiscard]] QRect buttonRect() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_displayText;
    int m_buttonWidth = 0;
    int m_buttonHeight = 0;
};
