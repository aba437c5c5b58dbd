#pragma once

#include <tavorin/Export.h>

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>

class QWidget;

/// The file dialog's drawn hint: a shaped tool window beside an anchor control, which follows the anchor when its
/// window moves or is resized. It never takes the focus. Its text is plain text, markup and all.
///
/// Three types: 1 (also any type other than 2 and 3) a closable hint, a rectangle with a pointer at its top left, one
/// centred line and a close cross that destroys the tip when clicked; 2 a format recommendation, a rounded box with a
/// pointer near its top right, the icon "resource/filedialog/tipicon.png", a bold first line "Recommended save as
/// specify format" with the title as its argument and the text below; 3 a text card, the text word-wrapped in grey
/// within 176 design pixels.
class TAVORIN_EXPORT KTooltipCtrl : public QObject
{
    Q_OBJECT

public:
    /// The kinds of tip.
    enum Type : int {
        Closable = 1,
        Recommendation = 2,
        Card = 3,
    };

    /// A tip that is not shown.
    explicit KTooltipCtrl(QObject *parent = nullptr);
    ~KTooltipCtrl() override;

    /// Shows the tip beside `anchor`, in the small font ("Default Font", 10 points) or the normal one ("Microsoft
    /// Yahei", 13 points) scaled by `scale`. A tip that exists is destroyed first. False without an anchor.
    bool create(QWidget *anchor, const QString &text, bool smallFont, double scale, int type,
                const QString &title = {});
    /// Places a visible tip beside its anchor again; a hidden one stays where it is. A tip follows its anchor and the
    /// anchor's window by itself as they move and are sized.
    void reposition();
    /// Closes the tip's window; create() may show it again.
    void destroy();

    /// The tip's window while it exists.
    [[nodiscard]] QWidget *window() const;
    /// The kind of the tip.
    [[nodiscard]] int type() const { return m_type; }
    /// The outline that the tip fills and frames, in its own coordinates.
    [[nodiscard]] const QRegion &shape() const { return m_shape; }
    /// Where the close cross of a closable tip is.
    [[nodiscard]] QRect closeRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Window;
    friend class Window;

    void paint(QPainter &painter) const;
    void setCrossHovered(bool hovered);
    [[nodiscard]] QSize layOut();
    [[nodiscard]] QString heading() const;

    QPointer<Window> m_window;
    QPointer<QWidget> m_anchor;
    QRegion m_shape;
    QFont m_font;
    QFont m_boldFont;
    QString m_text;
    QString m_title;
    QImage m_icon;
    double m_scale = 1.0;
    int m_type = Closable;
    bool m_crossHovered = false;
};
