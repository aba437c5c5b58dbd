/*
 * Fills a two-column grid with names on the left and live samples on the right, and photographs
 * all of it in the light and the dark skin. The constructor adds the rows in order through
 * addSection() and addRow(). A button from addOpener() makes its window, leaves it in m_opened and
 * is listed in m_openers, which the walk clicks through one by one. Colours and pictures that do
 * not follow the skin by themselves are set through followSkin(), which applies them at once, and
 * changeEvent() applies them again at each change of palette.
 */
#include "GalleryPage.h"

#include "DemoSkin.h"
#include "ThemedButton.h"
#include "Walkthrough.h"

#include <tavorin/app/KAppObj.h>
#include <tavorin/app/windows/KAppLoadFailedWindow.h>
#include <tavorin/app/windows/KAppLoadingWindow.h>
#include <tavorin/app/windows/KLoadingTipsLiteUI.h>
#include <tavorin/filedialog/frame/KNotFoundFileDlgBase.h>
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/dialogs/KLiteMessageContentDlg.h>
#include <tavorin/liteui/dialogs/UpdateFullPacketMsgBox.h>
#include <tavorin/liteui/effects/KAeroManager.h>
#include <tavorin/liteui/effects/KDCPainterAdapter.h>
#include <tavorin/liteui/shadow/KLiteInnerShadowMaskManager.h>
#include <tavorin/liteui/shadow/KLiteShadowBorder.h>
#include <tavorin/liteui/shadow/KLiteShadowLine.h>
#include <tavorin/liteui/widgets/CloseButton.h>
#include <tavorin/liteui/widgets/KLiteButton.h>
#include <tavorin/liteui/widgets/KLiteClickLabel.h>
#include <tavorin/liteui/widgets/KLiteIconButton.h>
#include <tavorin/liteui/widgets/KLiteMaskWidget.h>
#include <tavorin/liteui/widgets/KLiteSperatorWidget.h>
#include <tavorin/liteui/widgets/KLiteTextButton.h>
#include <tavorin/liteui/widgets/KMovieLabel.h>
#include <tavorin/liteui/widgets/KMultiWidgetAction.h>
#include <tavorin/liteui/widgets/KRoundFlatButton.h>
#include <tavorin/liteui/widgets/KRoundProgressBar.h>
#include <tavorin/liteui/widgets/KScrollWidget.h>
#include <tavorin/liteui/widgets/KScrollWidgetArrow.h>
#include <tavorin/liteui/widgets/KSeparatorLine.h>

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QRegExp>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolBar>

#include <numbers>

namespace {

// The QSize values here are unscaled. The code that uses them passes them through
// KLiteStyle::dpiScaledSize(), so a size scaled here would be scaled twice.
constexpr QSize kBarSize(160, 6);
constexpr QSize kLoadingBarSize(160, 8);
// Half the bar's height of 8, which makes its ends round. It is passed on without scaling.
constexpr int kLoadingBarRadius = 4;
constexpr int kLoadingBarPercent = 60;
constexpr int kFullBar = 100;
// QProgressBar ignores a value outside its range, so -1 leaves the first bar reset, beside one at
// 35 and a full one.
constexpr int kBarPercents[] = {-1, 35, kFullBar};
constexpr double kLoadingFraction = 0.42;
constexpr int kMaxNameBytes = 64;
constexpr QSize kCanvasSize(96, 40);
constexpr int kCanvasRadius = 6;
constexpr int kRowGap = 10;
constexpr int kColumnGap = 24;
constexpr int kSectionGap = 14;
constexpr int kItemGap = 12;
constexpr QSize kIconSize(16, 16);
constexpr QSize kTallIconSize(24, 24);
constexpr QSize kIconButtonSize(72, 56);
constexpr QSize kSquareButtonSize(32, 32);
constexpr QSize kFlatButtonSize(88, 28);
// The fixed-look widgets are drawn for the white windows of their hosts; a checked flat button's white text needs a
// coloured ground from its owner. The gallery gives them both in either skin.
const QColor kFixedLookGround(Qt::white);
const QColor kCheckedFlatGround(57, 108, 191);
constexpr int kIconButtonSpacing = 4;
constexpr int kTextButtonGap = 8;
// Its texts have a fixed size, which a smaller ring would clip.
constexpr QSize kRoundBarSize(160, 160);
constexpr int kRoundBarTotal = 12;
// Seven of twelve, a little over half the ring.
constexpr int kRoundBarValue = 7;
constexpr QSize kScrollSize(320, 32);
// Enough to overflow: twelve tabs of 88 with eleven gaps of 4 need 1100, and the scroll widget is
// 320 wide, before scaling.
constexpr int kScrollTabs = 12;
constexpr int kScrollTabSpacing = 4;
constexpr int kSeparatorLength = 160;
constexpr QSize kMaskedPanelSize(160, 32);
// The movie's frames are three times as large, and as wide for their height.
constexpr QSize kMovieSize(96, 48);
constexpr QSize kShadedPanelSize(240, 64);
constexpr QMargins kShadedMargins(16, 12, 16, 12);
constexpr QSize kShadowHostSize(320, 120);
constexpr QMargins kShadowHostMargins(20, 16, 20, 16);
constexpr int kShadowThickness = 16;
constexpr int kShadowLineThickness = 8;

/// The object name of a frameless window of the gallery's own, and that of the button that closes it.
constexpr char kOwnWindowName[] = "galleryWindow";
// walkSkin() looks the button up by this name, so a window named kOwnWindowName must have a button
// that bears it.
constexpr char kCloseButtonName[] = "close";

/// What the name of a file may not hold.
const QString kForbiddenInNames = QStringLiteral(R"([\\/:*?"<>|])");

QProgressBar *progressBar(int value)
{
    auto *bar = new QProgressBar;
    // The range comes before the value, which is judged against it.
    bar->setRange(0, kFullBar);
    bar->setValue(value);
    bar->setTextVisible(false);
    bar->setFixedSize(KLiteStyle::dpiScaledSize(kBarSize));
    return bar;
}

KLiteClickLabel *clickLabel(const QString &text, KLiteClickLabel::TextFlags flags)
{
    auto *label = new KLiteClickLabel;
    label->setText(text);
    label->setTextFalg(flags);
    return label;
}

/// The widgets side by side on a ground of one colour.
QWidget *onGround(const QColor &ground, std::initializer_list<QWidget *> widgets)
{
    auto *panel = new QWidget;
    // A plain child widget does not paint its background by itself; without this the ground colour
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ground);
    panel->setPalette(palette);
    auto *layout = new QHBoxLayout(panel);
    // Without margins the ground shows only behind the widgets and in the gaps between them.
    layout->setContentsMargins({});
    layout->setSpacing(static_cast<int>(KLiteStyle::dpiScaled(kItemGap)));
    // Adding a widget to the layout makes it the panel's child, so the panel deletes it.
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return panel;
}

// Answers the colour of the skin in use at the time of the call. A widget that keeps the colour
// must ask again when the skin changes, which is what followSkin() is for.
QColor themeColor(const char *themeClass, const char *name)
{
    return KDrawHelper::getColorFromTheme(QLatin1String(themeClass), QLatin1String(name));
}

/// An image that QPainter paints first and cairo then paints over, through the adapter's two faces.
QPixmap twoPainterPicture(const QColor &background, const QColor &accent)
{
    const QSize size = KLiteStyle::dpiScaledSize(kCanvasSize);
    KDCPainterAdapter adapter(size, QImage::Format_ARGB32_Premultiplied);
    {
        // The block ends the QPainter before cairo draws on the same image; the two must not be
        // active on it at once.
        QPainter painter(&adapter.getImage());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        const double radius = KLiteStyle::dpiScaled(kCanvasRadius);
        painter.drawRoundedRect(QRectF(QPointF(), size), radius, radius);
    }

    // The adapter loads cairo on first use; the demo asks the same library for the few calls it makes.
    using SetSource = void (*)(cairo_t *, double, double, double, double);
    using Arc = void (*)(cairo_t *, double, double, double, double, double);
    using Fill = void (*)(cairo_t *);
    // With version 2, Qt looks for the library under its versioned name, libcairo.so.2 on Linux.
    // It loads at the first resolve().
    QLibrary cairo(QStringLiteral("cairo"), 2);
    // The cast checks nothing, so the three function types above must match cairo's own signatures
    // exactly.
    const auto setSource = reinterpret_cast<SetSource>(cairo.resolve("cairo_set_source_rgba"));
    const auto arc = reinterpret_cast<Arc>(cairo.resolve("cairo_arc"));
    const auto fill = reinterpret_cast<Fill>(cairo.resolve("cairo_fill"));
    // A missing context or function skips the circle, and the picture is then the rounded
    // rectangle alone.
    if (cairo_t *context = adapter.getDC(); context && setSource && arc && fill) {
        setSource(context, accent.redF(), accent.greenF(), accent.blueF(), 1);
        // A third of the height: on the unscaled canvas of 96 by 40 the circle has a radius of
        // about 13.3 around the point (48, 20).
        const double radius = size.height() / 3.0;
        arc(context, size.width() / 2.0, size.height() / 2.0, radius, 0, 2 * std::numbers::pi);
        fill(context);
    }

    // The deep copy separates the picture from the adapter's image, as the adapter is destroyed on
    // return.
    return QPixmap::fromImage(adapter.getImage().copy());
}

/// What a host makes of the dialog: each button closes it, since the gallery has no document to find or recover.
class GoneDocumentDialog : public KNotFoundFileDlgBase
{
public:
    GoneDocumentDialog(const QString &title, const QString &message, QWidget *parent)
        : KNotFoundFileDlgBase(QString(), title, message, 0, parent)
    {
        // The opener makes the dialog with new and keeps no ownership, so closing it must delete
        // it.
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    // The three overrides differ only in the dialog's result, which the gallery does not read, as
    // it opens the dialog with show().
    void doClose() override { reject(); }
    void viewBackup() override { accept(); }
    void recoverFile() override { accept(); }
};

} // namespace

GalleryPage::GalleryPage(DemoSkin *skin)
    : Page(tr("Gallery"),
           tr("Every widget and dialog of the kit, drawn by the current skin. The buttons open the "
              "dialogs and windows."))
    , m_skin(skin)
    , m_rows(new QGridLayout)
{
    // The grid is set on its widget before any row is added, so the samples get a parent as they
    // are placed.
    auto *rows = new QWidget;
    rows->setLayout(m_rows);
    m_rows->setContentsMargins({});
    m_rows->setHorizontalSpacing(static_cast<int>(KLiteStyle::dpiScaled(kColumnGap)));
    m_rows->setVerticalSpacing(static_cast<int>(KLiteStyle::dpiScaled(kRowGap)));
    // The column of samples takes the spare width, and the column of names stays as narrow as its
    // texts allow.
    m_rows->setColumnStretch(1, 1);

    m_scrollArea = addScrolledContent(rows);

    // Rows are appended at the end of the grid, so the order of these calls is the order on the
    // page.
    addButtons();
    addWidgets();
    addEffects();
    addDialogs();
    // An empty last row takes the spare height, so the others keep together at the top. It must
    // come after all of them, since it is found by rowCount().
    m_rows->setRowStretch(m_rows->rowCount(), 1);
}

void GalleryPage::walk(Walkthrough &walkthrough)
{
    // Remembered so that the walk, which switches to both skins, leaves the user's choice as it
    // found it.
    const QString shown = m_skin->getSkinInfo().name;
    for (const char *skin : {DemoSkin::kLight, DemoSkin::kDark})
        walkSkin(walkthrough, QLatin1String(skin));
    m_skin->choose(shown);
}

void GalleryPage::walkSkin(Walkthrough &walkthrough, const QString &skin)
{
    m_skin->choose(skin);
    const QString prefix = "gallery-" + skin;
    QScrollBar *scrollBar = m_scrollArea->verticalScrollBar();
    // One shot for each screenful of rows: "gallery-<skin>", then "-2" and on.
    for (int part = 1, value = scrollBar->minimum();; ++part, value += scrollBar->pageStep()) {
        // The scroll bar clamps the position, but `value` runs on unclamped and ends the loop.
        // With a maximum of 1000 and a page of 600 it takes 0, 600 and 1200: the third shot shows
        // the bottom at 1000, and 1200 ends it. When every row fits, minimum and maximum are equal
        // and there is one shot.
        scrollBar->setValue(value);
        walkthrough.screenshot(part == 1 ? prefix : prefix + u'-' + QString::number(part), this);
        if (value >= scrollBar->maximum())
            break;
    }
    // Back to the top, so that the page is not left at its end.
    scrollBar->setValue(scrollBar->minimum());

    for (const auto &[button, name] : std::as_const(m_openers)) {
        // The click runs the opener before it returns, so m_opened is already the new window,
        // though it may not be visible yet.
        button->click();
        if (!walkthrough.await(QStringLiteral("the gallery opens %1 in %2").arg(name, skin),
                               [this] { return m_opened && m_opened->isVisible(); }))
            continue;
        // The name joins the skin's prefix, as in "gallery-<skin>-menu", so each opener needs a
        // name of its own.
        walkthrough.screenshotOnScreen(prefix + u'-' + name, m_opened);
        // A window without the desktop's frame has no close of the desktop's either: the gallery's own give one.
        if (m_opened->objectName() == QLatin1String(kOwnWindowName)) {
            // Goes through the button rather than close(), so the walk also proves that the window
            // can be closed from within.
            auto *close = m_opened->findChild<QAbstractButton *>(QLatin1String(kCloseButtonName));
            if (walkthrough.expect(QStringLiteral("%1 has a button that closes it").arg(name), close))
                close->click();
        } else {
            m_opened->close();
        }
        // A closed window may already be deleted or only hidden; both count. The wait keeps the
        // next opener from starting while this window is still up.
        walkthrough.await(QStringLiteral("the gallery closes %1").arg(name),
                          [this] { return !m_opened || !m_opened->isVisible(); });
    }
}

void GalleryPage::addButtons()
{
    addSection(tr("Buttons"));
    const QSize iconSize = KLiteStyle::dpiScaledSize(kIconSize);
    const auto icon = [this](const char *name) { return KDrawHelper::loadIcon(QLatin1String(name), this); };

    auto *plain = new KLiteButton;
    plain->setText(tr("Lite button"));
    auto *withIcon = new KLiteButton;
    withIcon->setText(tr("With an icon"));
    withIcon->setIcon(icon("msgbox_content_type_information"));
    auto *withArrow = new KLiteButton;
    withArrow->setText(tr("With an arrow"));
    withArrow->setArrow(true);
    auto *accent = new KLiteButton;
    accent->setText(tr("Accent"));
    // The theme class picks the colours, so this is the same button type as the others, drawn
    // under another class of the skin.
    accent->setThemeClassName("AccentButton");
    auto *disabled = new KLiteButton;
    disabled->setText(tr("Disabled"));
    disabled->setEnabled(false);
    addRow(tr("Lite button"), {plain, withIcon, withArrow, accent, disabled});

    QList<QWidget *> textButtons;
    for (const QString &text : {tr("Text button"), tr("Checked")}) {
        auto *button = new KLiteTextButton;
        button->setText(text);
        // Must come before setChecked(): Qt ignores checking a button that is not checkable.
        button->setCheckable(true);
        button->setContentsMargins(KLiteStyle::dpiScaledMargins(kTextButtonGap, 0, kTextButtonGap, 0));
        button->setFixedSize(KLiteStyle::dpiScaledSize(kFlatButtonSize));
        textButtons += button;
    }
    // The list holds plain widgets, and the cast is valid because the loop above put only
    // KLiteTextButton in it. The last one is "Checked".
    static_cast<QAbstractButton *>(textButtons.last())->setChecked(true);
    addRow(tr("Text button"), textButtons);

    // Text, icon name, where the icon stands, and whether the button starts checked.
    const std::tuple<QString, const char *, KLiteIconButton::IconPosition, bool> iconButtons[] = {
        {tr("Above"), "msgbox_content_type_success", KLiteIconButton::IconTop, false},
        {tr("Selected"), "msgbox_content_type_question", KLiteIconButton::IconTop, true},
        {tr("Beside"), "msgbox_content_type_waiting", KLiteIconButton::IconLeft, false},
    };
    QList<QWidget *> iconRow;
    for (const auto &[text, iconName, position, checked] : iconButtons) {
        auto *button = new KLiteIconButton;
        button->setText(text);
        button->setIcon(icon(iconName));
        // An icon above its text is 24 square, and one beside it 16.
        button->setIconSize(
            KLiteStyle::dpiScaledSize(position == KLiteIconButton::IconTop ? kTallIconSize : kIconSize));
        button->setIconPosition(position);
        button->setSpacing(static_cast<int>(KLiteStyle::dpiScaled(kIconButtonSpacing)));
        button->setCheckable(true);
        button->setChecked(checked);
        // With the icon on top both sides are fixed, at 72 by 56. With the icon beside the text
        // only the height is, so the width can follow the text.
        if (position == KLiteIconButton::IconTop)
            button->setFixedSize(KLiteStyle::dpiScaledSize(kIconButtonSize));
        else
            button->setFixedHeight(KLiteStyle::dpiScaled(kSquareButtonSize.height()));
        iconRow += button;
    }
    // Without a text the button is a plain square of 32 around its icon of 16.
    auto *iconOnly = new KLiteIconButton;
    iconOnly->setIcon(icon("msgbox_close"));
    iconOnly->setIconSize(iconSize);
    iconOnly->setFixedSize(KLiteStyle::dpiScaledSize(kSquareButtonSize));
    iconRow += iconOnly;
    addRow(tr("Icon button"), iconRow);

    auto *flat = new KRoundFlatButton;
    flat->setText(tr("Round flat"));
    flat->setFixedSize(KLiteStyle::dpiScaledSize(kFlatButtonSize));
    auto *flatChecked = new KRoundFlatButton;
    flatChecked->setText(tr("Checked"));
    flatChecked->setCheckable(true);
    flatChecked->setChecked(true);
    flatChecked->setFixedSize(KLiteStyle::dpiScaledSize(kFlatButtonSize));
    auto *close = new CloseButton;
    close->setToolTip(tr("Close"));
    auto *closeDisabled = new CloseButton;
    closeDisabled->setEnabled(false);
    // The checked button stands alone on the coloured ground, the other three share the white one.
    addRow(tr("Fixed-look buttons"),
           {onGround(kFixedLookGround, {flat, close, closeDisabled}), onGround(kCheckedFlatGround, {flatChecked})});
}

void GalleryPage::addWidgets()
{
    addSection(tr("Widgets"));
    const QList<KLiteClickLabel *> labels = {
        clickLabel(tr("Underlined on hover"), KLiteClickLabel::HoverUnderline),
        clickLabel(tr("Always underlined"), KLiteClickLabel::Underline),
        clickLabel(tr("Bold"), KLiteClickLabel::Bold),
        clickLabel(tr("Disabled"), KLiteClickLabel::HoverUnderline),
    };
    // The fourth label differs from the first only in being disabled.
    labels.last()->setEnabled(false);
    // The label takes its other colours from its owner; the disabled one follows the skin by itself.
    followSkin([labels] {
        // The function keeps its own copy of the list, since it runs again long after addWidgets()
        // has returned.
        for (KLiteClickLabel *label : labels) {
            label->setHoverColor(themeColor("KLiteClickLabel", "text-hover"));
            label->setActiveColor(themeColor("KLiteClickLabel", "text"));
            label->setNormalColor(themeColor("KLiteClickLabel", "text"));
        }
    });
    // A list of labels does not convert to a list of widgets, so a new one is built from its
    // elements. The progress bars need the same.
    addRow(tr("Link label"), {labels.begin(), labels.end()});

    auto *line = new KSeparatorLine(nullptr, Qt::Horizontal);
    line->setFixedWidth(static_cast<int>(KLiteStyle::dpiScaled(kSeparatorLength)));
    QList<QWidget *> separated = {line};
    for (const QString &text : {tr("Cut"), tr("Copy"), tr("Paste")}) {
        // A vertical separator goes before each button, so the first one also parts "Cut" from the
        // horizontal line.
        separated += new KLiteSperatorWidget(nullptr, Qt::Vertical);
        auto *button = new KLiteTextButton;
        button->setText(text);
        button->setFixedSize(KLiteStyle::dpiScaledSize(kFlatButtonSize));
        separated += button;
    }
    addRow(tr("Separators"), separated);

    QList<QProgressBar *> bars;
    for (const int percent : kBarPercents)
        bars += progressBar(percent);
    addRow(tr("Progress bar"), {bars.begin(), bars.end()});

    auto *loadingBar = new KAppLoadingProgressBar;
    loadingBar->setRadius(kLoadingBarRadius, kLoadingBarRadius);
    loadingBar->setValue(kLoadingBarPercent);
    loadingBar->setFixedSize(KLiteStyle::dpiScaledSize(kLoadingBarSize));
    // This bar takes its two colours from its owner, so it borrows those of the skin's
    // QProgressBar and matches the row above.
    followSkin([loadingBar] {
        loadingBar->setBackgroundColor(themeColor("QProgressBar", "background"));
        loadingBar->setChunkColor(themeColor("QProgressBar", "content"));
        loadingBar->update();
    });
    addRow(tr("Loading progress bar"), {loadingBar});

    auto *roundBar = new KRoundProgressBar;
    roundBar->setFixedSize(KLiteStyle::dpiScaledSize(kRoundBarSize));
    // The total comes first, then the count reached out of it.
    roundBar->setTatolCount(kRoundBarTotal);
    roundBar->setCurrValue(kRoundBarValue);
    addRow(tr("Round progress bar"), {roundBar});

    auto *tabs = new QWidget;
    auto *tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins({});
    tabRow->setSpacing(static_cast<int>(KLiteStyle::dpiScaled(kScrollTabSpacing)));
    for (int number = 1; number <= kScrollTabs; ++number) {
        auto *tab = new KLiteTextButton;
        tab->setText(tr("Tab %1").arg(number));
        tab->setFixedSize(KLiteStyle::dpiScaledSize(kFlatButtonSize));
        tabRow->addWidget(tab);
    }
    // Read after the last tab is added, as the hint covers the tabs present. As a minimum it keeps
    // them at full width, so that they scroll instead of being squeezed.
    tabs->setMinimumWidth(tabRow->sizeHint().width());
    auto *scroll = new KScrollWidget(KScrollWidget::Horizontal, true, nullptr, tabs);
    scroll->setFixedSize(KLiteStyle::dpiScaledSize(kScrollSize));
    // The arrows are as thick as they are told, in pixels of the screen.
    for (KScrollWidgetArrow *arrow : {scroll->prevArrowWidget(), scroll->nextArrowWidget()})
        arrow->setArrowSize(static_cast<int>(KLiteStyle::dpiScaled(KScrollWidgetArrow::DefaultArrowSize)));
    addRow(tr("Scroll widget"), {scroll});

    auto *movie = new KMovieLabel(nullptr, QStringLiteral(":/demo/chart.gif"));
    movie->setFixedSize(KLiteStyle::dpiScaledSize(kMovieSize));
    addRow(tr("Movie label"), {movie});

    auto *panel = new QLabel(tr("Under a mask"));
    panel->setAlignment(Qt::AlignCenter);
    // The Base colour sets the panel off from the page, so that the masked half can be told from
    // the open one.
    panel->setBackgroundRole(QPalette::Base);
    panel->setAutoFillBackground(true);
    // The size is fixed before the mask is made, because the mask's left margin is half of
    // panel->width(): 80 of the 160, before scaling.
    panel->setFixedSize(KLiteStyle::dpiScaledSize(kMaskedPanelSize));
    auto *mask = new KLiteMaskWidget(panel);
    // Over the right half only, so that the text shows with and without it. The margin applies from the panel's
    // first resize.
    mask->setMargin(QMargins(panel->width() / 2, 0, 0, 0));
    mask->showMask();
    addRow(tr("Mask"), {panel});

    auto *shaded = new QWidget;
    shaded->setBackgroundRole(QPalette::Base);
    shaded->setAutoFillBackground(true);
    shaded->setFixedSize(KLiteStyle::dpiScaledSize(kShadedPanelSize));
    auto *inside = new QLabel(tr("Shaded on every side"));
    inside->setAlignment(Qt::AlignCenter);
    auto *shadedLayout = new QVBoxLayout(shaded);
    // The margins leave the label 208 by 40 of the panel's 240 by 64, before scaling, so the
    // shaded area lies inside the panel.
    shadedLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(kShadedMargins));
    shadedLayout->addWidget(inside);
    QWidget *overlay = KLiteInnerShadowMaskManager::instance()->createWidget(shaded);
    // The overlay finds its colours under this theme class.
    overlay->setProperty(KDrawHelper::ObjectThemeClassName, "InnerShadow");
    // One flag for each side; leaving one out leaves that side unshaded.
    KLiteInnerShadowMaskManager::instance()->addShodow(inside,
                                                       KInnerShadowWindow::TrendLeft | KInnerShadowWindow::TrendTop
                                                           | KInnerShadowWindow::TrendRight
                                                           | KInnerShadowWindow::TrendBottom);
    addRow(tr("Inner shadow"), {shaded});

    // The page owns the group and the group owns its three actions. The tool bar does not take
    // ownership of an action added to it.
    auto *actions = new KMultiWidgetAction(this);
    for (const QString &text : {tr("Bold"), tr("Italic"), tr("Underline")})
        actions->addAction(new QAction(text, actions));
    auto *toolBar = new QToolBar;
    toolBar->addAction(actions);
    addRow(tr("Actions side by side"), {toolBar});
}

void GalleryPage::addEffects()
{
    addSection(tr("Effects"));

    // Both questions are asked once, when the page is made, so the texts do not follow a
    // compositor that starts or stops later.
    auto *composition =
        new QLabel(KAeroManager::isCompositionEnabled() ? tr("A compositor blends the windows.")
                                                        : tr("No compositor runs: windows are opaque."));
    auto *blur = new QLabel(KAeroManager::isSupportBlurWindow() ? tr("It blurs behind windows.")
                                                                : tr("Nothing blurs behind windows."));
    blur->setForegroundRole(QPalette::PlaceholderText);
    addRow(tr("Desktop composition"), {composition, blur});

    auto *picture = new QLabel;
    // The colours are read from the page's palette inside the function, so each run paints the
    // picture anew in the current skin.
    followSkin([this, picture] {
        picture->setPixmap(twoPainterPicture(palette().base().color(), palette().highlight().color()));
    });
    addRow(tr("Two painters, one image"), {picture});
}

void GalleryPage::addDialogs()
{
    addSection(tr("Dialogs and windows"));

    // What the four message boxes share. The openers below capture it by value, because they run
    // when this function and its locals are gone.
    const auto message = [this](KLiteMessageContentDlg::IconType icon, const QString &title, const QString &detail) {
        auto *dialog = new KLiteMessageContentDlg(window(), icon);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setContentTitle(title);
        dialog->setContentDetail(detail);
        return dialog;
    };

    addRow(tr("Message box"),
           {
               addOpener(tr("Information"), "information",
                         [=, this] {
                             auto *dialog = message(KLiteMessageContentDlg::Information, tr("The document is saved"),
                                                    tr("A copy is kept in your cloud documents too, so that you can "
                                                       "go on with it on any of your devices."));
                             // A notice leaves nothing to decide, so it has no second button;
                             // "Critical" does the same.
                             dialog->setOnlyOKButton(true);
                             dialog->showDlg();
                             return dialog;
                         }),
               addOpener(tr("Question with an editor"), "question",
                         [=, this] {
                             auto *dialog = message(KLiteMessageContentDlg::Question, tr("Rename the document"),
                                                    tr("The new name may not hold any of \\ / : * ? \" < > |."));
                             dialog->setEditorText(tr("Quarterly report"));
                             dialog->setEditorThemeClass("Editor");
                             // Switches the restrictions on; the next two calls set the limit of
                             // 64 bytes and the characters that a file's name may not hold.
                             dialog->setEditorRestriction(KLiteMessageContentDlg::RestrictEnable, true);
                             dialog->setEditorRestriction(KLiteMessageContentDlg::RestrictMaxBytes, kMaxNameBytes);
                             dialog->setEditorRestriction(KLiteMessageContentDlg::RestrictRegExp,
                                                          QRegExp(kForbiddenInNames));
                             dialog->setOKButtonText(tr("Rename"));
                             // Comes after the text is set, so that the first key typed replaces
                             // the suggested name.
                             dialog->selectAllEditorText();
                             dialog->showDlg();
                             return dialog;
                         }),
               addOpener(tr("Warning with a check box"), "warning",
                         [=, this] {
                             auto *dialog = message(KLiteMessageContentDlg::Warning, tr("Delete 3 documents?"),
                                                    tr("They are removed from every device where you are signed in."));
                             dialog->setCheckBoxText(tr("I understand"), true);
                             dialog->setOKButtonText(tr("Delete"));
                             dialog->showDlg();
                             return dialog;
                         }),
               addOpener(tr("Critical"), "critical",
                         [=, this] {
                             auto *dialog =
                                 message(KLiteMessageContentDlg::Critical, tr("The document cannot be opened"),
                                         tr("It is damaged, or it was made by a newer version of the suite."));
                             dialog->setOnlyOKButton(true);
                             dialog->showDlg();
                             return dialog;
                         }),
           });

    addRow(tr("Menu"), {addOpener(tr("Menu with actions side by side"), "menu", [this] {
               auto *menu = new QMenu(window());
               // Each click makes a new menu, so the old one must go when it closes.
               menu->setAttribute(Qt::WA_DeleteOnClose);
               // A child of the menu, and its actions are its own children, so all of them are
               // deleted with the menu.
               auto *actions = new KMultiWidgetAction(menu);
               for (const QString &text : {tr("Cut"), tr("Copy"), tr("Paste")})
                   actions->addAction(new QAction(text, actions));
               menu->addAction(actions);
               menu->addSeparator();
               menu->addAction(tr("Select all"));
               menu->addAction(tr("Find..."));
               // Styled before it is shown, so that it does not appear in another look first.
               KLiteStyle::stylizePopup(menu, style(), true, -1, -1, -1);
               // popup() returns at once, where exec() would block and keep the opener from
               // handing the menu over. The menu's top left corner goes to the centre of the
               // window.
               menu->popup(window()->geometry().center());
               return menu;
           })});

    // A frameless window of the skin's colours. The desktop gives it no close, so its button and Escape close it.
    const auto frameless = [this](const QString &text) {
        // The Window flag makes it a window of its own although it has a parent, which still owns
        // it.
        auto *host = new QWidget(window(), Qt::Window | Qt::FramelessWindowHint);
        // This name tells walkSkin() to close the window by its button.
        host->setObjectName(QLatin1String(kOwnWindowName));
        host->setAttribute(Qt::WA_DeleteOnClose);
        host->setBackgroundRole(QPalette::Base);
        host->setAutoFillBackground(true);
        host->resize(KLiteStyle::dpiScaledSize(kShadowHostSize));
        // Needs the size set just before. For a window of 1000 by 800 at (100, 100) the centre is
        // (599, 499); less the host's own (159, 59), it is placed at (440, 440).
        host->move(window()->geometry().center() - host->rect().center());
        auto *label = new QLabel(text);
        label->setWordWrap(true);
        auto *close = new ThemedButton(tr("Close"));
        close->setObjectName(QLatin1String(kCloseButtonName));
        connect(close, &QAbstractButton::clicked, host, &QWidget::close);
        // The shortcut is a child of the host and goes with it. The Cancel key sequence is Escape.
        new QShortcut(QKeySequence::Cancel, host, host, &QWidget::close);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(close);
        auto *layout = new QVBoxLayout(host);
        layout->setContentsMargins(KLiteStyle::dpiScaledMargins(kShadowHostMargins));
        layout->addWidget(label, 1);
        layout->addLayout(buttons);
        // Returned still hidden, so that the caller can attach its shadow before the window first
        // shows.
        return host;
    };
    addRow(tr("Shadows"),
           {
               addOpener(tr("Window with a drop shadow"), "shadow-border",
                         [=] {
                             QWidget *host = frameless(tr("A frameless window. Its shadow follows it, and resizes "
                                                          "it by its edges."));
                             // Made on the heap with no pointer kept, and attached while the
                             // window is still hidden.
                             new KLiteShadowBorder(host, host, true,
                                                   static_cast<int>(KLiteStyle::dpiScaled(kShadowThickness)));
                             host->show();
                             return host;
                         }),
               addOpener(tr("Window with a shadow line"), "shadow-line",
                         [=] {
                             QWidget *host = frameless(tr("A frameless window with a shadow along its bottom edge, "
                                                          "while it is active."));
                             auto *line = new KLiteShadowLine(
                                 host, host, Qt::AlignBottom, false,
                                 static_cast<int>(KLiteStyle::dpiScaled(kShadowLineThickness)), false);
                             line->setVisible(true);
                             host->show();
                             // The line is to show only while the window is active, so the window
                             // is activated as soon as it is shown.
                             host->activateWindow();
                             return host;
                         }),
           });

    addRow(tr("Update notice"), {addOpener(tr("Feature not ready"), "update-notice", [this] {
               auto *box = new UpdateFullPacketMsgBox(window());
               box->setAttribute(Qt::WA_DeleteOnClose);
               // open() is modal to the gallery's window but returns at once, so the box can be
               // handed to m_opened.
               box->open();
               return box;
           })});

    addRow(tr("Document not found"), {addOpener(tr("Gone document"), "not-found", [this] {
               // The name looks like markup, and shows as it is.
               auto *dialog = new GoneDocumentDialog(
                   tr("Open document"), tr("\"Q3 <b>draft</b> & notes.docx\" is no longer where it was saved."),
                   window());
               dialog->setBackupEnable(true);
               // The same centring as for the frameless windows: the window's centre less half of
               // the dialog's size.
               dialog->move(window()->geometry().center() - dialog->rect().center());
               dialog->show();
               return dialog;
           })});

    // Uses the widget's size at the time of the call, and returns the widget so that an opener can
    // end with it.
    const auto centre = [this](QWidget *widget) {
        widget->move(window()->geometry().center() - widget->rect().center());
        return widget;
    };
    addRow(tr("App windows"),
           {
               addOpener(tr("Loading"), "loading",
                         [=, this] {
                             // An app that the gallery pretends to load. It goes with its window, which the next
                             // report would show again.
                             auto *app = new KAppObj(this, "gallery", QJsonObject{{"name", tr("Notes")}});
                             auto *loading = centre(new KAppLoadingWindow(window(), app));
                             // The app starts as the page's child, as it must exist before its
                             // window does, and then moves under that window to be deleted with
                             // it.
                             app->setParent(loading);
                             // The report of 42 percent takes the place of show(), which this
                             // opener does not call. It comes after the window is placed.
                             Q_EMIT app->loadProgress(kLoadingFraction);
                             return loading;
                         }),
               addOpener(tr("Load failed"), "load-failed",
                         [=, this] {
                             auto *failed = new KAppLoadFailedWindow(window(), tr("Notes"));
                             failed->setAttribute(Qt::WA_DeleteOnClose);
                             failed->show();
                             // Centred after show(), when the window has taken its size.
                             return centre(failed);
                         }),
               addOpener(tr("Download tip"), "download-tip",
                         [=, this] {
                             auto *tip = new KLoadingTipsLiteUI(window());
                             tip->setAttribute(Qt::WA_DeleteOnClose);
                             // The tip only signals that it wants to close; closing it is left to
                             // its owner.
                             connect(tip, &KLoadingTipsLiteUI::closeTips, tip, &QWidget::close);
                             tip->show();
                             return centre(tip);
                         }),
           });
}

void GalleryPage::addSection(const QString &heading)
{
    // rowCount() is read anew for each item: the spacer opens a new row, and the heading takes the
    // next one, across both columns.
    m_rows->addItem(new QSpacerItem(0, static_cast<int>(KLiteStyle::dpiScaled(kSectionGap))), m_rows->rowCount(), 0);
    m_rows->addWidget(headingLabel(heading), m_rows->rowCount(), 0, 1, 2);
}

void GalleryPage::followSkin(const std::function<void()> &apply)
{
    // Applied at once, because the widget needs its colours now and no change of palette may come.
    // The stored function holds bare pointers, so the widgets it sets must live as long as the
    // page.
    apply();
    m_skinFollowers += apply;
}

void GalleryPage::changeEvent(QEvent *event)
{
    // The base class handles the event first; the page's own colours follow after it.
    Page::changeEvent(event);
    // The palette follows both a switch of the skin and an edit of it.
    if (event->type() == QEvent::PaletteChange) {
        // Runs the functions in the order in which they were added, once for each change of
        // palette.
        for (const auto &apply : std::as_const(m_skinFollowers))
            apply();
    }
}

void GalleryPage::addRow(const QString &name, const QList<QWidget *> &widgets)
{
    // Read once, before the label goes in: adding the label makes the grid grow, and a second
    // reading would put the samples one row lower.
    const int row = m_rows->rowCount();
    auto *label = new QLabel(name);
    label->setForegroundRole(QPalette::PlaceholderText);
    m_rows->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);

    auto *line = new QHBoxLayout;
    line->setSpacing(static_cast<int>(KLiteStyle::dpiScaled(kItemGap)));
    for (QWidget *widget : widgets)
        line->addWidget(widget);
    // The stretch takes the rest of the line, so the samples stay on the left instead of spreading
    // out.
    line->addStretch();
    m_rows->addLayout(line, row, 1);
}

QAbstractButton *GalleryPage::addOpener(const QString &text, const QString &name,
                                        const std::function<QWidget *()> &open)
{
    auto *button = new ThemedButton(text);
    // m_opened is set only after `open` returns, so an opener must show its window without
    // blocking; otherwise the walk, which waits for that window after its click, could not go on.
    connect(button, &QAbstractButton::clicked, this, [this, open] { m_opened = open(); });
    // The order of this list is the order of the walk. The name is for pictures and messages, and
    // unlike the text it is not translated.
    m_openers += {button, name};
    // Returned so that addRow() can place it, which also gives the button its parent.
    return button;
}

#include "moc_GalleryPage.cpp"
