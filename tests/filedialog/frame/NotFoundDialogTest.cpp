#include "../../liteui/shadow/Desktop.h"

#include <support/Test.h>
#include <support/Wait.h>

#include <tavorin/filedialog/frame/KNotFoundFileDlgBase.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

using namespace tavorin::test;

namespace {

const QString kMarkupName = QStringLiteral("<b>report</b> &amp; <i>plan</i>.docx");
constexpr QPoint kPlace(60, 120);

/// A host's dialog, which counts what it is asked to do.
class HostDialog : public KNotFoundFileDlgBase
{
public:
    explicit HostDialog(const QString &message = kMarkupName, const QString &title = QStringLiteral("<b>Not found</b>"))
        : KNotFoundFileDlgBase(QStringLiteral("text"), title, message, 7)
    {
        move(kPlace);
    }

    QStringList calls;

    QLabel *label(const QString &text) const
    {
        for (QLabel *label : findChildren<QLabel *>())
            if (label->text() == text)
                return label;
        return nullptr;
    }
    QPushButton *button(const QString &text) const
    {
        for (QPushButton *button : findChildren<QPushButton *>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    /// The message label: the one that wraps.
    QLabel *messageLabel() const
    {
        for (QLabel *label : findChildren<QLabel *>())
            if (label->wordWrap())
                return label;
        return nullptr;
    }

protected:
    void doClose() override { calls += QStringLiteral("close"); }
    void openFilePath() override { calls += QStringLiteral("path"); }
    void viewBackup() override { calls += QStringLiteral("backup"); }
    void recoverFile() override { calls += QStringLiteral("recover"); }
};

void press(const QPoint &at)
{
    Desktop::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                      QStringLiteral("mousedown"), QStringLiteral("1")});
}

void moveTo(const QPoint &at)
{
    Desktop::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}

void release()
{
    Desktop::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

struct NotFoundDialog : testing::Test
{
    void showDialog()
    {
        dialog.show();
        ASSERT_TRUE(waitFor([&] { return Desktop::geometryOf(dialog) == QRect(kPlace, QSize(418, 206)); }));
    }

    Desktop desktop{Desktop::Compositing::Off};
    HostDialog dialog;
};

} // namespace

TEST_F(NotFoundDialog, LeavesEveryClickToTheHost)
{
    showDialog();
    QPushButton *backup = dialog.button(QStringLiteral("View Backup"));
    ASSERT_NE(backup, nullptr);
    EXPECT_FALSE(backup->isVisible());
    dialog.setBackupEnable(true);
    EXPECT_TRUE(backup->isVisible());

    QPushButton *close = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text().isEmpty())
            close = button;
    ASSERT_NE(close, nullptr);
    QLabel *link = dialog.label(QStringLiteral(R"(<a href="login" style="text-decoration:underline; color:#2b78d9; )"
                                               R"(size:12px;">open file path</a>)"));
    ASSERT_NE(link, nullptr);
    QPushButton *recover = dialog.button(QStringLiteral("OK"));
    ASSERT_NE(recover, nullptr);

    QTest::mouseClick(close, Qt::LeftButton);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->fontMetrics().averageCharWidth(), link->height() / 2));
    QTest::mouseClick(backup, Qt::LeftButton);
    QTest::mouseClick(recover, Qt::LeftButton);
    // By keyboard: Enter on the link that Tab reached, and Escape, which is the close button.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    link->setFocus(Qt::TabFocusReason);
    QTest::keyClick(link, Qt::Key_Tab);
    ASSERT_TRUE(link->hasFocus());
    QTest::keyClick(link, Qt::Key_Return);
    // Elsewhere Enter is the dialog's answer, never the cross.
    dialog.setFocus();
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // The base closes nothing itself.
    EXPECT_EQ(dialog.calls, QStringList({"close", "path", "backup", "recover", "path", "recover", "close"}));
    EXPECT_TRUE(dialog.isVisible());

    dialog.setBackupEnable(false);
    EXPECT_FALSE(backup->isVisible());
}

TEST_F(NotFoundDialog, ShowsNamesAsTheyAre)
{
    QLabel *title = dialog.label(QStringLiteral("<b>Not found</b>"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    QLabel *message = dialog.messageLabel();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), kMarkupName);
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
}

TEST(NotFoundDialogFace, IsTheOneThatStandsInForTheDesignsFace)
{
    const Desktop desktop{Desktop::Compositing::Off};
    // As a host does before it shows any window.
    ASSERT_TRUE(KCoreApplication::instance()->setupTranslators({}));
    const HostDialog translated;
    const QWidget *texts[] = {translated.label(QStringLiteral("<b>Not found</b>")), translated.messageLabel(),
                              translated.button(QStringLiteral("OK")),
                              translated.button(QStringLiteral("View Backup"))};
    for (const QWidget *text : texts) {
        ASSERT_NE(text, nullptr);
        text->ensurePolished();
        EXPECT_EQ(QFontInfo(text->font()).family(), QStringLiteral("WenQuanYi Micro Hei"));
    }
}

TEST_F(NotFoundDialog, CutsAMessageOfMoreThanThreeLinesInTheMiddle)
{
    const QFontMetrics metrics = dialog.messageLabel()->fontMetrics();
    const int width = 330;
    const int room = 3 * width;
    QString fits;
    while (metrics.horizontalAdvance(fits + u'x') <= room)
        fits += u'x';
    // A word wider than the label is broken, where the label's wrapping would cut it off at its edge.
    const QStringList lines = HostDialog(fits).messageLabel()->text().split(u'\n');
    EXPECT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QString()), fits);
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), width) << line.size();

    const QString longer = QStringLiteral("begin") + fits + QStringLiteral("end");
    const QString shown = HostDialog(longer).messageLabel()->text().remove(u'\n');
    EXPECT_TRUE(shown.startsWith(QStringLiteral("begin")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("end")));
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(shown), room);
}

TEST_F(NotFoundDialog, IsDraggedByItsTopStripOnly)
{
    showDialog();
    const QPoint top = kPlace;
    struct Press
    {
        QPoint at;
        bool drags;
    };
    const Press presses[] = {{{0, 10}, false}, {{10, 26}, false}, {{150, 25}, true}};
    QPoint place = top;
    for (const Press &p : presses) {
        SCOPED_TRACE(p.at.x() * 1000 + p.at.y());
        press(place + p.at);
        moveTo(place + p.at + QPoint(40, 30));
        release();
        if (p.drags)
            place += QPoint(40, 30);
        ASSERT_TRUE(waitFor([&] { return Desktop::geometryOf(dialog).topLeft() == place; }));
        QTest::qWait(0);
        EXPECT_EQ(Desktop::geometryOf(dialog).topLeft(), place);
    }

    // Less than the drag distance leaves it, and the next move counts from the press.
    const int small = QApplication::startDragDistance() / 2;
    press(place + QPoint(150, 10));
    moveTo(place + QPoint(150 + small, 10));
    ASSERT_TRUE(waitFor([&] { return QCursor::pos() == place + QPoint(150 + small, 10); }));
    QApplication::processEvents();
    EXPECT_EQ(Desktop::geometryOf(dialog).topLeft(), place);
    moveTo(place + QPoint(150 + 3 * small, 10));
    release();
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(dialog).topLeft() == place + QPoint(3 * small, 0); }));
}

namespace {

struct NotFoundDialogLook : testing::TestWithParam<std::tuple<int, Desktop::Compositing>>
{
    NotFoundDialogLook()
    {
        qputenv("QT_FONT_DPI", QByteArray::number(std::get<0>(GetParam())));
        desktop.emplace(std::get<1>(GetParam()));
        // As a host's skin does: the kit's style paints the shadow.
        QApplication::setStyle(new KLiteStyle);
    }
    std::optional<Desktop> desktop;
};

} // namespace

TEST_P(NotFoundDialogLook, IsScaledAndNeverBlack)
{
    HostDialog dialog;
    dialog.setBackupEnable(true);
    dialog.setWindowIcon(QIcon(QStringLiteral(":/kliteui/warning.png")));
    dialog.show();
    const QRect expected(kPlace, KLiteStyle::dpiScaledSize(418, 206));
    ASSERT_TRUE(waitFor([&] { return Desktop::geometryOf(dialog) == expected; }));
    QImage screen;
    const bool composited = std::get<1>(GetParam()) == Desktop::Compositing::On;
    ASSERT_TRUE(waitFor([&] {
        screen = desktop->grab();
        // With a compositor, its shadow; without one, an outline on the desktop's white.
        const int outside = qRed(screen.pixel(expected.left() - 2, expected.center().y()));
        const QRgb edge = screen.pixel(expected.left(), expected.center().y());
        return screen.pixel(expected.topLeft() + QPoint(1, 40)) == 0xffffffff
            && (composited ? outside < 0xff && outside > 0x40 && edge == 0xffffffff
                           : outside == 0xff && edge == qRgb(0xb4, 0xb4, 0xb4));
    }));
    EXPECT_EQ(dialog.messageLabel()->width(), static_cast<int>(KLiteStyle::dpiScaled(330)));
    // The warning fills its place at every scale, not only at those of its images.
    const QSize warningSize = KLiteStyle::dpiScaledSize(32, 32);
    int warnings = 0;
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (const QPixmap shown = label->pixmap(Qt::ReturnByValue); label->size() == warningSize && !shown.isNull()) {
            ++warnings;
            EXPECT_EQ(shown.size(), warningSize);
        }
    }
    EXPECT_EQ(warnings, 1);
    // The kit's double-size images from scale 2 on.
    const bool doubled = std::get<0>(GetParam()) == 192;
    for (const QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text().isEmpty())
            EXPECT_EQ(button->styleSheet().contains(QLatin1String(":/kliteui/highdpi/close-normal.png")), doubled);
        else
            EXPECT_EQ(button->size(), KLiteStyle::dpiScaledSize(92, 25));
    }
}

TEST_P(NotFoundDialogLook, EndsALongTitleBeforeTheCloseButton)
{
    const QString title = QStringLiteral("The document that was asked for could not be found in the folder named");
    HostDialog dialog(kMarkupName, title);
    dialog.show();
    ASSERT_TRUE(waitFor([&] { return Desktop::geometryOf(dialog).size() == KLiteStyle::dpiScaledSize(418, 206); }));
    QLabel *shown = nullptr;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->text().startsWith(QStringLiteral("The document")))
            shown = label;
    ASSERT_NE(shown, nullptr);
    const QString path =
        buildPath(QStringLiteral("screenshots/filedialog/notfound-long-title-%1.png").arg(std::get<0>(GetParam())));
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(dialog.grab().save(path));
    EXPECT_TRUE(shown->text().endsWith(QChar(0x2026))) << shown->text().toStdString();
    // Whole in its label, and the label before the cross.
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->width());
    for (const QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text().isEmpty()) {
            EXPECT_LT(shown->geometry().right(), button->x());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, NotFoundDialogLook,
                         testing::Combine(testing::Values(96, 120, 144, 192),
                                          testing::Values(Desktop::Compositing::On, Desktop::Compositing::Off)),
                         [](const auto &info) {
                             return "Dpi" + std::to_string(std::get<0>(info.param))
                                 + (std::get<1>(info.param) == Desktop::Compositing::On ? "Composited" : "Bare");
                         });
