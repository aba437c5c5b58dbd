/*
 * Lays out and paints a frameless dialog window whose title bar, labels, separator, help mark and
 * size grip are drawn by the window itself around its child widgets. A resize runs relayout()
 * first and placeFolderView() second, because the folder view starts at the pane edge that
 * relayout() sets. Painting reads its positions back from the placed widgets, so a moved widget
 * needs a repaint for its label or mark to follow. Widgets are looked up by id and may be absent,
 * and nearly every step allows for that; without the confirm button no layout takes place. Lengths
 * are multiplied by m_scale where they are used, apart from those marked unscaled.
 */
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>

#include "FrameInput_p.h"
#include "FrameRules_p.h"
#include "KFileDlgBorderWnd_p.h"

#include <tavorin/filedialog/cloud/KCloudCtrl.h>
#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/KDrawComboBox.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/controls/KFolderSelCombo.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/WindowDrag_p.h>
#include <tavorin/webview/widgets/KAdViewContainer.h>

#include <QPainter>

using namespace tavorin::filedialog;

namespace {

// Design lengths of the layout.
constexpr int kTitleHeight = 32;
constexpr int kNavigationWidth = 150;
constexpr int kWidestNavigation = 200; ///< how far the pane grows for its texts
constexpr int kNavigationTop = 46;
constexpr int kFolderViewTop = 76;
constexpr int kFolderViewMargin = 2;
constexpr int kButtonGap = 9;
constexpr int kButtonRight = 20;
constexpr int kBoxGap = 8;
// Measured from the pane's right edge, as is kPathBoxLeft. The space it leaves holds the
// right-aligned labels that paintLabels() draws.
constexpr int kBoxLeft = 96;
constexpr int kCheckGap = 9; ///< unscaled
constexpr int kPaneButtonBottom = 15; ///< unscaled
constexpr int kPaneButtonGap = 5; ///< unscaled
constexpr int kAdViewBottom = 33; ///< unscaled
constexpr int kPathBoxLeft = 72;
constexpr int kPathBoxTop = 43;
constexpr int kSmallFontShift = 10; ///< unscaled: the small font's labels are wider
constexpr int kToolbarLeft = 7;
constexpr int kToolbarGap = 9;
constexpr int kSeparatorInset = 10;
constexpr int kLabelGap = 4;
constexpr int kLabelTop = 7;
constexpr int kNameLabelLeft = 13;
constexpr int kTitleIconInset = 5;
constexpr double kHelpIconGap = 2;

constexpr QRgb kWhite = qRgb(0xff, 0xff, 0xff);
constexpr QRgb kSeparator = qRgb(0xf0, 0xf0, 0xf0);
constexpr QRgb kLabelText = qRgb(0x33, 0x33, 0x33);

/// Right edge, as the designs count it: one past the last pixel.
int rightOf(const QWidget *widget)
{
    return widget->x() + widget->width();
}

int bottomOf(const QWidget *widget)
{
    return widget->y() + widget->height();
}

// Tests isHidden() and not isVisible(): a child of a window that has not been shown yet is not
// visible, and a layout made before the first show would then pass over it.
bool isShown(const QWidget *widget)
{
    return widget && !widget->isHidden();
}

} // namespace

// Without a system frame, the title bar, its buttons and the dragging are up to this class. The
// factor for all scaled lengths is first read here.
KFileDialogFrame::KFileDialogFrame(KFileDialogEx *dialog, QWidget *owner)
    : QDialog(owner, Qt::FramelessWindowHint)
    , m_dialog(dialog)
    , m_scale(KLiteStyle::dpiScaled(1.0))
    , m_drag(std::make_unique<tavorin::liteui::WindowDrag>(this))
{
}

// m_dialog is a plain pointer that is followed here, so a non-null controller must still be alive
// when the window is destroyed.
KFileDialogFrame::~KFileDialogFrame()
{
    // The cloud page's content closes as the window goes.
    if (KCloudCtrl *page = m_dialog ? m_dialog->cloudPage() : nullptr)
        page->closePage();
    // The view is the plug-in's: it leaves the window before the window would delete it as a child.
    if (m_adView)
        m_adView->release();
}

// Null both when no control has the id and when the one registered under it is of another type.
KNameSpaceList *KFileDialogFrame::navigationPane() const
{
    return qobject_cast<KNameSpaceList *>(control(NavigationPane));
}

QString KFileDialogFrame::fileNameText() const
{
    return m_nameBox ? m_nameBox->currentText() : QString();
}

void KFileDialogFrame::setFileNameText(const QString &text)
{
    if (m_nameBox)
        m_nameBox->setEditText(text);
}

// The edge where the pane stands now, or the wanted width while there is no pane. During
// relayout() it gives the new edge only after the pane's setGeometry().
int KFileDialogFrame::navigationRight() const
{
    const QWidget *pane = control(NavigationPane);
    return pane ? rightOf(pane) : navigationWidth();
}

int KFileDialogFrame::navigationWidth() const
{
    // Wide enough for its texts, as far as the folder view can spare: English names of places are longer.
    const auto *pane = qobject_cast<const KNameSpaceList *>(control(NavigationPane));
    // At scale 1, texts needing 120 give a pane of 150, texts needing 180 give 180, and texts
    // needing 260 are held at 200. Without a pane the lower bound applies.
    return std::clamp(pane ? pane->widthForTexts() : 0, scaledLength(kNavigationWidth, m_scale),
                      scaledLength(kWidestNavigation, m_scale));
}

// For a change in the pane's texts, which brings no resize event. Once the pane has its wanted
// width, further calls return at once.
void KFileDialogFrame::followNavigationWidth()
{
    const QWidget *pane = control(NavigationPane);
    if (!pane || pane->width() == navigationWidth())
        return;
    relayout();
    placeFolderView();
}

// Works in order of dependence: the foot of the pane, the pane, the confirm button and name box,
// the buttons below, the type box, then the check boxes hung from the type box. Moving a step
// ahead of the one it reads from would place it by the previous layout.
void KFileDialogFrame::relayout()
{
    QWidget *confirm = control(ConfirmButton);
    if (!confirm)
        return;
    const double s = m_scale;
    const int w = width();
    const int h = height();
    const int navigationWidth = this->navigationWidth();

    // The maximize button is placed from the close button, so the close button has to move first.
    if (QWidget *close = control(CloseButton)) {
        close->move(w - close->width(), 0);
        if (QWidget *maximize = control(MaximizeButton))
            maximize->move(close->x() - maximize->width(), close->y());
    }
    // What stands at the foot of the navigation pane shortens the pane.
    int paneBottom = h;
    // Keeps the highest top seen so far. With a height of 500 and a shown button 30 high, the
    // button's top is 455 and the pane ends at 450; hidden buttons reserve nothing.
    const auto reserve = [&](int top) { paneBottom = std::min(paneBottom, top - kPaneButtonGap); };
    for (const int id : {LastOriginButton, MobilePictureButton}) {
        QWidget *button = control(id);
        if (!isShown(button))
            continue;
        button->move((navigationWidth - button->width()) / 2, h - button->height() - kPaneButtonBottom);
        reserve(button->y());
    }
    // The ad view stands above them, so that they can still be seen and clicked.
    if (const std::optional<int> adTop = placeAdView(paneBottom + kPaneButtonGap))
        reserve(*adTop);
    if (QWidget *pane = control(NavigationPane))
        pane->setGeometry(0, scaledLength(kNavigationTop, s), navigationWidth,
                          paneBottom - scaledLength(kNavigationTop, s));
    // Has to follow the pane's setGeometry(), since navigationRight() reads the pane's real edge.
    const int boxLeft = static_cast<int>(navigationRight() + kBoxLeft * s);

    confirm->move(w - confirm->width() - scaledLength(kButtonRight, s),
                  static_cast<int>(h - m_bottomBand + kBandTop * s));
    if (m_nameBox && m_nameBox->host()) {
        const int right = confirm->x() - scaledLength(kBoxGap, s);
        m_nameBox->move(QRect(boxLeft, confirm->y() + 1, right - boxLeft, m_nameBox->host()->height()));
    }
    QWidget *encrypt = control(EncryptButton);
    if (encrypt)
        encrypt->move(confirm->x(), static_cast<int>(bottomOf(confirm) + kButtonGap * s));
    // The cancel button hangs from the lowest button placed so far. At scale 1, with a confirm
    // button at 420 and buttons 24 high, cancel lands at 453, or at 486 when there is an encrypt
    // button between them.
    QWidget *above = encrypt ? encrypt : confirm;
    QWidget *cancel = control(CancelButton);
    if (cancel)
        cancel->move(above->x(), static_cast<int>(bottomOf(above) + kButtonGap * s));
    if (m_typeBox) {
        // As far as the column of buttons, whose widths may differ when the Open button's text is the host's.
        const int right = above->x() - scaledLength(kBoxGap, s);
        // The type box shares the second row of the button column, whichever button stands there,
        // and sits one pixel lower, as the name box does beside the confirm button.
        const int top = 1 + (encrypt ? encrypt->y() : cancel ? cancel->y() : confirm->y());
        m_typeBox->setGeometry(boxLeft, top, right - boxLeft, m_typeBox->height());
    }
    const QRect type = m_typeBox ? m_typeBox->geometry() : QRect();
    QWidget *sync = control(CloudSyncCheck);
    if (sync) {
        // Leaves room for the help icon, so that box, gap and icon together end at the type box's
        // right edge. At scale 1, with that edge at 650, a box 90 wide and an icon 14 wide, x is
        // 544. helpMarkRect() adds the same gap, so the two must change together.
        const int x = static_cast<int>(type.x() + type.width() - sync->width() - KLiteStyle::dpiScaled(kHelpIconGap)
                                       - m_helpIcon.width());
        sync->move(x, type.y() + type.height() + kCheckGap);
    }
    // A host's long text ends where the type box does, before the column of buttons, whose Cancel may stand beside it,
    // and on the first row before the "Cloud Sync" box while that is shown.
    const auto placeCheck = [&type](QWidget *box, int top, int right) {
        box->setGeometry(type.x(), top, std::clamp(box->sizeHint().width(), 0, right - type.x()), box->height());
    };
    const int firstRowRight = isShown(sync) ? sync->x() - scaledLength(kBoxGap, s) : type.x() + type.width();
    int checkTop = type.y() + type.height() + kCheckGap;
    for (const int id : {OpenSavedCheck, EncryptedDocCheck}) {
        if (QWidget *box = control(id)) {
            placeCheck(box, type.y() + type.height() + kCheckGap, firstRowRight);
            // Moves the compatibility box down a row for a box that exists, even a hidden one.
            // With the type box ending at 400 and one box 20 high, it goes to 438; with neither
            // box it takes the first row at 409.
            checkTop += box->height() + kCheckGap;
        }
    }
    if (QWidget *third = control(CompatibilityCheck))
        placeCheck(third, checkTop, type.x() + type.width());

    if (m_pathBox) {
        // Shifted for the small font, because the label is drawn in the space to the left of this
        // box.
        const int left = static_cast<int>(navigationRight() + kPathBoxLeft * s) + (m_smallFont ? kSmallFontShift : 0);
        m_pathBox->move(left, scaledLength(kPathBoxTop, s));
        // The tool bar stands beside the path box, bottom-aligned with it.
        QWidget *first = control(FolderBackButton);
        const int step = (first ? first->width() : 0) + scaledLength(kToolbarGap, s);
        const int rowY = first ? bottomOf(m_pathBox) - first->height() : 0;
        int x = rightOf(m_pathBox) + scaledLength(kToolbarLeft, s);
        for (const int id : {FolderBackButton, UpButton, NewFolderButton, ViewMenuButton}) {
            if (QWidget *button = control(id)) {
                // The view menu button is centred on the height of the back button, as its own
                // height may differ; the new folder button sits one pixel higher than the row.
                const int y = id == NewFolderButton ? rowY - 1
                    : id == ViewMenuButton          ? rowY + (first ? first->height() : 0) / 2 - button->height() / 2
                                                    : rowY;
                button->move(x, y);
            }
            // Advances for a missing button too, so the others keep their places in the row.
            x += step;
        }
    }
    // The labels, separator and help mark are drawn from the geometry just set, and moving child
    // widgets does not by itself redraw all of them.
    update();
}

// Returns the top edge of the placed view, or nothing when there is no attached view with a usable
// size, in which case the pane keeps its height. The argument is the top of whatever stands at the
// foot.
std::optional<int> KFileDialogFrame::placeAdView(int footTop)
{
    const QSize hint = m_adView && m_adView->isAttached() ? m_adView->sizeHint() : QSize();
    if (hint.isEmpty())
        return std::nullopt;
    // Centred in the pane. The host adds no controls of its own to this dialog, whose row would take the foot.
    const int left = (navigationWidth() - hint.width()) / 2;
    // The caller adds the gap that is taken off here, so with no button at the foot the limit is
    // the window's own height and the fixed bottom distance decides. At a height of 500 the view
    // then ends at 467; above a button whose top is 455 it ends at 450.
    const int bottom = std::min(height() - kAdViewBottom, footTop - kPaneButtonGap);
    // Takes the four edges, not a width and height as QWidget::setGeometry() does.
    m_adView->setGeometry(left, bottom - hint.height(), left + hint.width(), bottom);
    return bottom - hint.height();
}

// Fills the area right of the pane, down to the bottom band. It also settles whether the view is
// shown, so it must run after the pane has been placed.
void KFileDialogFrame::placeFolderView()
{
    if (!m_folderView || !control(ConfirmButton))
        return;
    const int left = navigationRight() + kFolderViewMargin;
    const int top = scaledLength(kFolderViewTop, m_scale);
    m_folderView->setGeometry(left, top, width() - kFolderViewMargin - left, height() - m_bottomBand - top);
    m_folderView->setVisible(m_dialog->activePage() == KFileDialogEx::FolderViewPage && !m_dialog->isRecentPageShown());
    m_dialog->placePages();
}

// accept() and reject() both end here. The geometry is stored first, while the window is still
// open, because QDialog::done() hides it and may lead to its deletion.
void KFileDialogFrame::done(int result)
{
    saveGeometry();
    QDialog::done(result);
}

void KFileDialogFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const int titleHeight = this->titleHeight();
    const DialogColors &colors = m_dialog->colors();
    // Later fills cover earlier ones, so the white ground comes first, and text and images come
    // after all fills.
    painter.fillRect(rect(), QColor(kWhite));
    // The title bar is filled with the colour called windowText, and the pane's column below it
    // with the one called window.
    painter.fillRect(0, 0, w, titleHeight, QColor(fromColorRef(colors.windowText)));
    const int navigationRight = this->navigationRight();
    painter.fillRect(0, titleHeight, navigationRight, h - titleHeight, QColor(fromColorRef(colors.window)));
    if (m_bottomBand > 0) {
        painter.setPen(QColor(kSeparator));
        painter.drawLine(static_cast<int>(navigationRight + kSeparatorInset * m_scale), h - m_bottomBand,
                         static_cast<int>(w - kSeparatorInset * m_scale), h - m_bottomBand);
    }
    paintLabels(painter);
    if (!m_sizeGrip.isNull()) {
        // In the image's own pixels, as the press that it invites is found. Its second state is the hovered one.
        const int state = m_dialog->isSizeGripHovered() ? 1 : 0;
        const QRect frame = stripFrame(m_sizeGrip, frameinput::kSizeGripFrames, state);
        painter.drawImage(sizeGrip().topLeft(), m_sizeGrip, frame);
    }
    if (const QRect mark = helpMarkRect(); !mark.isEmpty())
        painter.drawImage(mark.topLeft(), m_helpIcon);
    paintTitle(painter);
}

int KFileDialogFrame::titleHeight() const
{
    return scaledLength(kTitleHeight, m_scale);
}

// Empty when there is no icon or the box beside it is not shown; paintEvent() then draws no mark.
QRect KFileDialogFrame::helpMarkRect() const
{
    const QWidget *sync = control(CloudSyncCheck);
    if (m_helpIcon.isNull() || !isShown(sync))
        return {};
    const int x = static_cast<int>(rightOf(sync) + KLiteStyle::dpiScaled(kHelpIconGap));
    const int y =
        static_cast<int>(sync->y() + KLiteStyle::dpiScaled(1.0) + sync->height() / 2 - m_helpIcon.height() / 2);
    return {QPoint(x, y), m_helpIcon.size()};
}

void KFileDialogFrame::paintLabels(QPainter &painter) const
{
    painter.setFont(m_labelFont);
    painter.setPen(QColor(kLabelText));
    const QFontMetrics metrics(m_labelFont);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    if (isShown(m_pathBox)) {
        const QString text = m_dialog->options().open ? tr("Folder Select") : tr("Save At");
        const QRect box = m_pathBox->geometry();
        // The label starts as far left as its text needs, so it ends kLabelGap before the box in
        // any language.
        const int left = box.x() - static_cast<int>(metrics.horizontalAdvance(text) + kLabelGap * m_scale);
        const int top = static_cast<int>(box.y() + kLabelTop * m_scale);
        painter.drawText(QRect(left, top, box.x() - left, box.y() + box.height() - top), flags, text);
    }
    // The same gap between a label and its box as beside the path box.
    const int left = scaledLength(kNameLabelLeft, m_scale) + navigationRight();
    const int gap = scaledLength(kLabelGap, m_scale);
    // These labels share a left edge and are right-aligned up to the gap. At scale 1, with the
    // pane ending at 150 and the box at 246, the text has the span from 163 to 242.
    const auto label = [&](const QWidget *box, const QString &text) {
        if (isShown(box))
            painter.drawText(QRect(left, box->y(), box->x() - gap - left, box->height()), flags | Qt::AlignRight, text);
    };
    label(m_nameBox ? m_nameBox->host() : nullptr, tr("File Name"));
    label(m_typeBox, tr("File Type"));
}

void KFileDialogFrame::paintTitle(QPainter &painter) const
{
    const int titleHeight = this->titleHeight();
    if (!m_titleIcon.isNull()) {
        const QSizeF icon = QSizeF(designSize(m_titleIcon)) * m_scale;
        // The same inset is used from the left and the top. An icon 20 high in a bar of 32 gets 6
        // on both sides; one taller than the bar gets the fixed inset.
        const double inset = icon.height() <= titleHeight ? (titleHeight - icon.height()) / 2 : kTitleIconInset;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(inset, inset), icon), m_titleIcon);
    }
    painter.setFont(m_titleFont);
    painter.setPen(QColor(kWhite));
    // The text starts one bar height from the left, which leaves a square for the icon.
    const QRect area(titleHeight, 0, width() - titleHeight, titleHeight);
    const QWidget *maximize = control(MaximizeButton);
    // The title is shortened to end before the maximize button. With that button at 700 and a bar
    // of 32, the text has 668 pixels.
    const int room = (maximize ? maximize->x() : width()) - titleHeight;
    painter.drawText(area, Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(m_titleFont).elidedText(windowTitle(), Qt::ElideRight, room));
}

void KFileDialogFrame::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    relayout();
    placeFolderView();
}

void KFileDialogFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}
