/*
 * Shows the file dialog's drawn controls on one scrolled page, together with a section that runs
 * the dialog itself. The constructor adds the sections from top to bottom; each group of drawn
 * controls lies on a canvas within a DialogSurface, and the canvases get their sizes only at the
 * end, when their controls exist. Pictures are looked up through image(), which collects the names
 * of those not found for a label at the foot of the page. The walk works the same widgets that a
 * user would, then hands over to the FileDialogRuns, which also does the work that startWork()
 * asks for.
 */
#include "FileDialogPage.h"

#include "FileDialogRuns.h"
#include "Walkthrough.h"

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KDrawBrowserWnd.h>
#include <tavorin/filedialog/controls/KDrawButton.h>
#include <tavorin/filedialog/controls/KDrawCheckBox.h>
#include <tavorin/filedialog/controls/KDrawComboBox.h>
#include <tavorin/filedialog/controls/KDrawMenu.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/controls/KFolderSelCombo.h>
#include <tavorin/filedialog/controls/KGradientCtrl.h>
#include <tavorin/filedialog/controls/KImagePlayDlg.h>
#include <tavorin/filedialog/controls/KSwitchButton.h>
#include <tavorin/filedialog/controls/KTooltipCtrl.h>
#include <tavorin/i18n/MuiFiles.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

using tavorin::filedialog::fromColorRef;

namespace {

constexpr char kFolder[] = "resource/filedialog/";
constexpr int kConfirmId = 8010;
constexpr int kCancelId = 8011;
constexpr int kLastOriginId = 8036;
constexpr int kCloudSyncId = 8039;
constexpr int kPhonePictureId = 8038;
constexpr int kIconMargin = 11;
constexpr int kIconGap = 5;
constexpr int kIconFrames = 3;
constexpr QSize kIconButton(130, 38);
// Lengths here are given for a scale of 1; scaled() or the control's own setScale() turns them
// into pixels.
constexpr int kGap = 12;
constexpr QSize kTextButton(120, 30);
constexpr int kComboWidth = 360;
constexpr int kComboHeight = 26;
constexpr int kCheckFrames = 4;
// The view modes of the menu, the first one's id, and the one current at first: the details.
constexpr quint32 kFirstViewMode = 1;
// This is 2, the id of the second entry in the menu that addPopups() builds.
constexpr quint32 kStartViewMode = kFirstViewMode + 1;
// The dialog gives the switch its window-text colour as the accent and its text colour, and opens on its own kind.
constexpr QRgb kSwitchAccent = fromColorRef(0xB88259);
constexpr QRgb kSwitchText = fromColorRef(0x000000);
constexpr int kOwnKind = 0;
// The dialog's "user-defined location" button, which opens the folder browser.
constexpr int kUserLocationId = 8023;
// The chosen folder's name ends where the combo boxes do.
constexpr QSize kBrowseCanvas(kComboWidth, 30);
constexpr QSize kBrowseButton(150, 30);
constexpr QSize kBanner(420, 50);
constexpr int kBannerFrames = 3;
// The dialog's own surface and text, on which its drawn controls lie: they keep these colours in every skin.
constexpr QRgb kDialogSurface = fromColorRef(0xFFFFFF);
constexpr QRgb kDialogText = fromColorRef(0x000000);
constexpr QMargins kSurfacePadding(12, 10, 12, 10);
constexpr int kSurfaceRadius = 6;
// Scales from which the double-density images are used.
constexpr double kDoubleDensityFrom = 1.0 + 1e-8;

double scale()
{
    // Scaling 1.0 gives the factor itself, which the controls take as their scale.
    return KLiteStyle::dpiScaled(1.0);
}

int scaled(int length)
{
    // The cast drops the fraction: at a scale of 1.25 a length of 26 gives 32.5 and so 32.
    return static_cast<int>(length * scale());
}

/// A piece of the dialog's surface around a canvas of its controls, so that in a dark skin they do not stand as
/// light patches and dark texts on the page.
class DialogSurface : public QWidget
{
public:
    explicit DialogSurface(QWidget *canvas)
        : m_canvas(canvas)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(KLiteStyle::dpiScaledMargins(kSurfacePadding));
        // Adding the canvas to the layout makes the surface its parent, so it is deleted with the
        // surface.
        layout->addWidget(canvas);
        // The colours go through the palette because children inherit it: a label on the canvas
        // takes the dialog's text colour without being told.
        QPalette colors = palette();
        colors.setColor(QPalette::Window, QColor(kDialogSurface));
        colors.setColor(QPalette::WindowText, QColor(kDialogText));
        setPalette(colors);
        // Keeps the page's layout from stretching the surface beyond the canvas and its padding.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    /// Makes the canvas as large as the controls on it, once they are made, and the surface disappear without them.
    void fitCanvas()
    {
        QRect controls;
        // Only direct children count, since the parts within a control lie inside it anyway and
        // have positions relative to it. Popups are windows with positions on the screen and are
        // left out. isVisibleTo() is asked because the canvas itself is not on the screen yet, and
        // isVisible() would be false for each control.
        for (const QWidget *control : m_canvas->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // A control stays hidden until it is made, and one that could not be made takes no room.
            if (!control->isWindow() && control->isVisibleTo(m_canvas))
                controls |= control->geometry();
        }
        // QRect::right() is left + width - 1, hence the 1: a last control at 348 that is 130 wide
        // gives 477 and a canvas of 478. With no controls the rectangle is null, its right edge is
        // -1, and the canvas becomes 0 by 0.
        m_canvas->setFixedSize(controls.right() + 1, controls.bottom() + 1);
        if (controls.isEmpty())
            hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Takes the Window colour set in the constructor, so the fill and the palette cannot
        // differ.
        painter.setBrush(palette().window());
        const double radius = KLiteStyle::dpiScaled(kSurfaceRadius);
        painter.drawRoundedRect(rect(), radius, radius);
    }

private:
    QWidget *const m_canvas;
};

} // namespace

FileDialogPage::FileDialogPage()
    : Page(tr("File dialog"),
           tr("The file dialog as a host runs it, and its drawn controls at the scale of the display."))
    , m_viewMode(kStartViewMode)
{
    // The controls grow with the scale, and at 2 they are taller than a small screen.
    auto *sections = new QWidget;
    m_sections = new QVBoxLayout(sections);
    m_sections->setContentsMargins({});
    addScrolledContent(sections);

    addHeading(tr("Open, save and pick a folder"), m_sections);
    m_runs = new FileDialogRuns;
    m_sections->addWidget(m_runs);
    addButtons();
    addChoices();
    addCombos();
    addPopups();
    addFolderBrowser();
    addBanners();
    m_missing = new QLabel;
    m_missing->setWordWrap(true);
    // Filled after all the sections, because each of them may have added names through image().
    m_missing->setText(m_missingNames.isEmpty() ? QString()
                                                : tr("Not made, for want of: %1").arg(m_missingNames.join(", ")));
    m_sections->addWidget(m_missing);
    m_sections->addStretch();
    // The layout also holds headings, a nested row and a stretch. For the last two widget() is
    // null, and the cast passes null on. It is a dynamic_cast because DialogSurface has no
    // Q_OBJECT of its own.
    for (int i = 0; i < m_sections->count(); ++i) {
        if (auto *surface = dynamic_cast<DialogSurface *>(m_sections->itemAt(i)->widget()))
            surface->fitCanvas();
    }
}

FileDialogPage::~FileDialogPage() = default;

// Adds the surface to the page at once but returns the canvas, which has no fitting size until the
// constructor calls fitCanvas().
QWidget *FileDialogPage::addCanvas()
{
    auto *canvas = new QWidget;
    m_sections->addWidget(new DialogSurface(canvas));
    return canvas;
}

// Answers an empty path for a file that is not found and notes its name. The callers pass the
// empty path on or test it themselves. The label is written once in the constructor, so a lookup
// from walk() no longer changes it.
QString FileDialogPage::image(const QString &name)
{
    const QString path = zrt::i18n::getFilePath(kFolder + name);
    if (path.isEmpty())
        m_missingNames.append(kFolder + name);
    return path;
}

void FileDialogPage::addButtons()
{
    addHeading(tr("Buttons"), m_sections);
    QWidget *canvas = addCanvas();
    auto *confirm = new KDrawButton;
    confirm->setScale(true, scale());
    // The rectangle gives the position only, with a size of 0 by 0. The button is built without a
    // parent, so on failure it is deleted here, as nothing else would own it; fitCanvas() then
    // finds no trace of it.
    if (!confirm->createImageButton(tr("Open"), QRect(0, 0, 0, 0), canvas, kConfirmId, image("openbtn.png"), true,
                                    tavorin::filedialog::kStateCount, fromColorRef(0xFFFFFF), {}, false,
                                    KDrawButton::WhiteText))
        delete confirm;

    auto *cancel = new KDrawButton;
    cancel->setScale(true, scale());
    if (!cancel->createImageButton(tr("Cancel"), QRect(scaled(kGap * 9), 0, 0, 0), canvas, kCancelId,
                                   image("cancelbtn.png"), true, tavorin::filedialog::kStateCount,
                                   fromColorRef(0xFFFFFF), {}, false, KDrawButton::BlackText))
        delete cancel;

    // This button belongs to the canvas from the start, so the result of making it needs no check
    // for ownership.
    auto *lastOrigin = new KDrawButton(canvas);
    lastOrigin->setScale(true, scale());
    lastOrigin->createTextButton(
        tr("Last folder"), QRect(scaled(kGap * 18), 0, kTextButton.width(), kTextButton.height()), canvas,
        kLastOriginId, tavorin::filedialog::kStateCount, fromColorRef(0xFFFFFF), fromColorRef(0xF2F2F2),
        fromColorRef(0xF7F7F7), false, KDrawButton::LargeFontSize, fromColorRef(0xB88259), fromColorRef(0x8A5A35));
    lastOrigin->setStateImages(image("btn_lastorigin_normal.png"), {}, image("btn_lastorigin_press_qpx.png"), {},
                               kIconMargin, kIconMargin);

    auto *phonePicture = new KDrawButton(canvas);
    phonePicture->setScale(true, scale());
    // At a scale of 1 the button before it starts at 18 * 12 = 216 and is 120 wide, so it ends at
    // 336; 29 * 12 = 348 leaves one gap of 12.
    phonePicture->createTextButton(
        tr("Mobile Picture"), QRect(scaled(kGap * 29), 0, kIconButton.width(), kIconButton.height()), canvas,
        kPhonePictureId, kIconFrames, fromColorRef(0xB88259), fromColorRef(0x9A6A45), fromColorRef(0xC89672), false,
        KDrawButton::LargeFontSize, fromColorRef(0xFFFFFF), fromColorRef(0xFFFFFF));
    phonePicture->setIcon(image("phonepicturebtn_qpx.png"), kIconGap, kIconGap);
}

void FileDialogPage::addChoices()
{
    addHeading(tr("Check box and switch"), m_sections);
    QWidget *canvas = addCanvas();
    auto *cloudSync = new KDrawCheckBox;
    cloudSync->setScale(scale());
    // Shown by hand only once it has been made, which is what fitCanvas() goes by when it measures
    // the canvas.
    if (cloudSync->create(tr("Cloud Sync"), QPoint(0, 0), canvas, kCloudSyncId, image("checkbox_normal.png"),
                          image("checkbox_check.png"), kCheckFrames, fromColorRef(0xFFFFFF)))
        cloudSync->show();
    else
        delete cloudSync;

    m_switch = new KSwitchButton;
    m_switch->create(tavorin::filedialog::RecentTypeSwitch, QPoint(scaled(kGap * 12), 0), canvas, scale());
    // walk() expects exactly these five entries, so a change here needs one there.
    for (const QString &item : {tr("all"), tr("qpx"), tr("vcs"), tr("pzx"), tr("pdf")})
        m_switch->addItem(item);
    m_switch->setColors(kSwitchAccent, kSwitchText);
    // Selected after the entries have been added, so that the index refers to one of them.
    m_switch->setSelectedIndex(kOwnKind);
}

void FileDialogPage::addCombos()
{
    addHeading(tr("Combo boxes"), m_sections);
    QWidget *canvas = addCanvas();
    const QString arrow = image("combo_filepath.png");

    // The name box is attached to a widget of its own, which fixes the place and the width of the
    // first row.
    auto *host = new QWidget(canvas);
    host->setGeometry(0, 0, scaled(kComboWidth), scaled(kComboHeight));
    m_nameBox = new KDrawComboBox;
    m_nameBox->attach(host, scaled(kComboHeight));
    m_nameBox->setArrowImage(arrow);
    // Names typed before, which its list offers.
    m_nameBox->addItems({tr("Report.qpx"), tr("Minutes.qpx"), tr("Budget.qpx")});
    m_nameBox->setCurrentText(tr("Report.qpx"));

    auto *type = new KFileExtendCombo;
    // The rows are 26 + 12 = 38 apart before scaling, so the three boxes start at 0, 38 and 76.
    type->create(QRect(0, scaled(kComboHeight + kGap), scaled(kComboWidth), scaled(kComboHeight - 2)), canvas,
                 tavorin::filedialog::FileTypeCombo);
    type->setArrowImage(arrow);
    type->addItems({tr("QPX Documents (*.qpx)"), tr("Plain Text (*.txt)"), tr("All Files (*.*)")});

    auto *path = new KFolderSelCombo;
    // The rectangle's height is 0 here; the height of 24, scaled, goes in as an argument of its
    // own.
    path->create(QRect(0, scaled(2 * (kComboHeight + kGap)), scaled(kComboWidth), 0), canvas,
                 tavorin::filedialog::PathCombo, false, scaled(kComboHeight - 2), scale());
    path->setArrowImage(image("combo_folderSel.png"));
    const QIcon folder = QFileIconProvider().icon(QFileIconProvider::Folder);
    path->addItem(folder, tr("Documents"));
    path->addItem(folder, tr("Desktop"));
}

void FileDialogPage::addPopups()
{
    addHeading(tr("Menu, hints and waiting"), m_sections);
    auto *row = new QHBoxLayout;
    // A plain row without a DialogSurface: these are ordinary push buttons, which follow the skin
    // of the page, and fitCanvas() is not called for them.
    m_sections->addLayout(row);

    const QSize buttonSize(scaled(kTextButton.width()), scaled(kTextButton.height()));
    auto *menuButton = new QPushButton(tr("View mode"));
    menuButton->setMinimumSize(buttonSize);
    row->addWidget(menuButton);
    connect(menuButton, &QPushButton::clicked, this, [this, menuButton] {
        // Built anew for each click, so the check mark follows m_viewMode without an entry having
        // to be unchecked.
        KDrawMenu menu;
        menu.setCheckable(true);
        const QStringList modes{tr("&Thumbnails"), tr("&Details"), tr("&List")};
        // Entry i has the id 1 + i, so "Details" with i = 1 gets 2 and is checked at first. The
        // ids start at 1 because the test below takes 0 from popup() to mean that nothing was
        // chosen, which leaves the mode as it was.
        for (int i = 0; i < modes.size(); ++i)
            menu.addItem(kFirstViewMode + quint32(i), modes.at(i), kFirstViewMode + quint32(i) == m_viewMode);
        // The chosen mode is checked the next time, as the dialog's view would show it.
        if (const quint32 chosen =
                menu.popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())), window(), true, false, scale()))
            m_viewMode = chosen;
    });

    m_tipsButton = new QPushButton(tr("Hints"));
    QPushButton *tipsButton = m_tipsButton;
    tipsButton->setCheckable(true);
    tipsButton->setMinimumSize(buttonSize);
    row->addWidget(tipsButton);
    // The three hints live as long as the page; their windows come and go with create() and
    // destroy().
    m_closableTip = new KTooltipCtrl(this);
    m_recommendationTip = new KTooltipCtrl(this);
    m_cardTip = new KTooltipCtrl(this);
    // Hangs on toggled and not on clicked, so that setChecked() in walk() shows and hides the
    // hints in the same way as a user's click.
    connect(tipsButton, &QPushButton::toggled, this, [this, tipsButton](bool shown) {
        if (!shown) {
            for (KTooltipCtrl *tip : {m_closableTip, m_recommendationTip, m_cardTip})
                tip->destroy();
            return;
        }
        // A hint shows a file's name as it stands, even one that looks like markup.
        m_closableTip->create(tipsButton, tr("Saved \"Q3 <b>draft</b>.qpx\" to your cloud"), false, scale(),
                              KTooltipCtrl::Closable);
        // The name box and the switch are the anchors here, so addCombos() and addChoices() must
        // have run before the button is first toggled.
        m_recommendationTip->create(m_nameBox, tr("Other readers see the same layout."), false, scale(),
                                    KTooltipCtrl::Recommendation, tr("PDF"));
        m_cardTip->create(m_switch, tr("Recent documents of this computer and of your cloud, newest first."), false,
                          scale(), KTooltipCtrl::Card);
    });

    m_waiting = std::make_unique<KImagePlayDlg>();
    m_waiting->setNotifyOwner(true);
    const QString animation = image("loadingall.gif");
    const QString background = image("bg_loading.png");
    auto *waitButton = new QPushButton(tr("Search"));
    // Without both pictures the button stays disabled, so a click cannot start the window with an
    // empty path.
    waitButton->setEnabled(!animation.isEmpty() && !background.isEmpty());
    waitButton->setMinimumSize(buttonSize);
    row->addWidget(waitButton);
    connect(waitButton, &QPushButton::clicked, this,
            [this, animation, background] { playWaiting(animation, background); });
    row->addStretch();
}

void FileDialogPage::playWaiting(const QString &animation, const QString &background)
{
    // window() is asked at each call, since the page has not been placed in its final window yet
    // while its constructor runs. The window serves both for the place, by its frame, and as the
    // owner, which walk() expects to be disabled meanwhile.
    m_waiting->play(animation, background, tr("Searching your documents..."), window()->frameGeometry(), true, window(),
                    false, true, scale());
}

void FileDialogPage::addFolderBrowser()
{
    addHeading(tr("Folder browser"), m_sections);
    QWidget *canvas = addCanvas();
    auto *browse = new KDrawButton(canvas);
    browse->setScale(true, scale());
    browse->createTextButton(tr("Choose a folder..."), QRect(0, 0, kBrowseButton.width(), kBrowseButton.height()),
                             canvas, kUserLocationId, tavorin::filedialog::kStateCount, fromColorRef(0xB88259),
                             fromColorRef(0x9A6A45), fromColorRef(0xC89672), false, KDrawButton::NormalFontSize,
                             fromColorRef(0xFFFFFF), fromColorRef(0xFFFFFF));
    m_chosenFolder = new QLabel(canvas);
    // A folder's name is shown as it is, never as markup.
    m_chosenFolder->setTextFormat(Qt::PlainText);
    // Starts at 150 + 12 = 162 and is 360 - 150 - 12 = 198 wide before scaling, so its right edge
    // is at 360, the width of the combo boxes.
    m_chosenFolder->setGeometry(scaled(kBrowseButton.width() + kGap), 0,
                                scaled(kBrowseCanvas.width() - kBrowseButton.width() - kGap),
                                scaled(kBrowseCanvas.height()));
    connect(browse, &QAbstractButton::clicked, this, [this] {
        KDrawBrowserWnd browser;
        const QString folder = browser.browseForFolder(window(), QStringLiteral("qpx"), false, scale());
        // An empty answer leaves the folder chosen before, and its tip, in place.
        if (folder.isEmpty())
            return;
        // A long path keeps both of its ends in view, and the whole of it in the tip.
        m_chosenFolder->setText(
            m_chosenFolder->fontMetrics().elidedText(folder, Qt::ElideMiddle, m_chosenFolder->width()));
        // A tool tip guesses whether its text is markup, unlike the label with its fixed format.
        // The conversion escapes the path, so a folder named "<b>x</b>" appears letter by letter.
        m_chosenFolder->setToolTip(Qt::convertFromPlainText(folder));
    });
}

void FileDialogPage::addBanners()
{
    addHeading(tr("Gradient banner"), m_sections);
    // At a scale of exactly 1 the folder is "x1/", and at 1.25 it is already "x2/". The tiny
    // margin in the limit keeps a rounding error in the factor from choosing the larger images.
    const QString folder = scale() > kDoubleDensityFrom ? QStringLiteral("x2/") : QStringLiteral("x1/");
    // All three are looked up before the first banner is tried, so that each missing one is named
    // at the foot of the page.
    const QString background = image(folder + "banner_bg.png");
    const QString close = image(folder + "banner_close.png");
    const QString icon = image(folder + "banner_icon.png");
    QWidget *canvas = addCanvas();
    // At rest and with the pointer over it.
    for (const auto state : {KGradientCtrl::Normal, KGradientCtrl::Hover}) {
        auto *banner = new KGradientCtrl(canvas);
        // Both banners use the same pictures, so a failure of the first ends the loop. The canvas
        // then stays without controls, and fitCanvas() hides its surface.
        if (!banner->setImages(background, close, icon, kBannerFrames)) {
            delete banner;
            return;
        }
        banner->setScale(true, scale());
        banner->setBackgroundColor(fromColorRef(0xFFFFFF));
        banner->setTextColor(fromColorRef(0x424242));
        banner->setTextFont(tavorin::filedialog::controlFont("KGradientCtrl", false, scale()));
        banner->setText(tr("Team documents"));
        banner->setState(state);
        // The state's number serves as the row: rows are 50 + 12 = 62 apart before scaling, so a
        // state of 1 lies at 62.
        banner->setGeometry(0, scaled(int(state) * (kBanner.height() + kGap)), scaled(kBanner.width()),
                            scaled(kBanner.height()));
    }
}

void FileDialogPage::walk(Walkthrough &walkthrough)
{
    walkthrough.expect(QStringLiteral("the file dialog's switch has five types"), m_switch->items().size() == 5);
    // Set through the line edit, as typing would do it, and read back from the combo box, which
    // checks that the two are joined.
    m_nameBox->lineEdit()->setText(QStringLiteral("Notes.qpx"));
    walkthrough.expect(QStringLiteral("the file-name box takes a name"), m_nameBox->currentText() == "Notes.qpx");
    walkthrough.screenshot(QStringLiteral("filedialog-controls"), this);

    m_tipsButton->setChecked(true);
    // The hints need not be there as soon as the button is checked, so the walk waits. Each
    // window() is tested first because it is null until that hint is made, and only then is
    // isVisible() asked.
    walkthrough.await(QStringLiteral("the three hints show"), [&] {
        return m_closableTip->window() && m_recommendationTip->window() && m_cardTip->window()
            && m_cardTip->window()->isVisible();
    });
    // The hints are windows of their own, so a picture of the page's window alone would not
    // contain them.
    walkthrough.screenshotOnScreen(QStringLiteral("filedialog-hints"), this);
    // Takes the hints away again before the next picture, which is also taken from the screen.
    m_tipsButton->setChecked(false);

    const QString animation = image("loadingall.gif");
    const QString background = image("bg_loading.png");
    if (animation.isEmpty() || background.isEmpty())
        return;
    playWaiting(animation, background);
    // A frame above 0 shows that the animation has moved on and is not stuck at its first picture.
    // The wait also checks that the window which holds this page is disabled.
    walkthrough.await(QStringLiteral("the waiting window plays over its disabled owner"), [&] {
        return m_waiting->isVisible() && m_waiting->currentFrame() > 0 && !window()->isEnabled();
    });
    walkthrough.screenshotOnScreen(QStringLiteral("filedialog-waiting"), m_waiting.get());
    // Stopped before the runs begin, as they need the owner enabled again; the next step checks
    // that it is.
    m_waiting->stop();
    walkthrough.expect(QStringLiteral("stopping the waiting window enables its owner"), window()->isEnabled());
    m_runs->walk(walkthrough);
}

bool FileDialogPage::startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy)
{
    // The page has no work of its own, so the answer for a name that the runs do not know comes
    // from them unchanged.
    return m_runs->startWork(walkthrough, work, whileBusy);
}
