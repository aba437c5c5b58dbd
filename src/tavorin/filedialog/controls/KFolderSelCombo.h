#pragma once

#include <tavorin/filedialog/controls/DrawCombo.h>

#include <QIcon>

/// The file dialog's path box: it shows the current folder's icon and name on white with the drop arrow at its bottom
/// right and, instead of a frame, a line along its bottom. The dialog fills it with folders: each item's icon and text
/// are the folder's. A click anywhere, or Down, opens the list.
class TAVORIN_EXPORT KFolderSelCombo : public tavorin::filedialog::DrawCombo
{
    Q_OBJECT

public:
    /// A box that is not created yet.
    explicit KFolderSelCombo(QWidget *parent = nullptr);
    ~KFolderSelCombo() override;

    /// Puts the box on its parent at `rect`, `fieldHeight` + 2 high, with list items 18 design pixels high. False when
    /// it was created before.
    bool create(const QRect &rect, QWidget *parent, int id, bool smallFont, int fieldHeight, double scale);
    /// While set, the box shows the program's icon and the text of setDisplayText() instead of the folder.
    void setDisplayState(bool alternative);
    /// The text of the display state, at most 259 characters.
    void setDisplayText(const QString &text);
    /// Shows the item after (Down) or before (Up) the current one without selecting it.
    void previewKey(int key);
    /// The text that the box shows.
    [[nodiscard]] QString displayText() const { return m_displayText; }
    /// What the box shows: the folder's name, or in the display state the text of setDisplayText().
    [[nodiscard]] QString shownText() const { return m_displayState ? m_alternativeText : m_displayText; }

protected:
    [[nodiscard]] QRect buttonRect() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showItem(int index);

    QIcon m_folderIcon;
    QString m_displayText;
    QString m_alternativeText;
    double m_scale = 1.0;
    int m_buttonWidth = 0;
    int m_buttonHeight = 0;
    bool m_displayState = false;
};
