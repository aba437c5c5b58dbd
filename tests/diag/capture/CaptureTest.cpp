#include <support/ChildProcess.h>
#include <support/OwnDisplay.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/Wait.h>

#include <tavorin/diag/capture/ZEdoraroravMgr.h>

#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QDialog>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <filesystem>

using namespace tavorin::test;

namespace {

constexpr char kPngMimeType[] = "image/png";
constexpr char kModuleFile[] = "addons/capturehost/capturehost.so";
/// What the module "capture_double" answers to every call, and the one ability that it offers.
constexpr int kDoubleAnswer = 7;
constexpr int kDoubleAbility = 3;
/// On the screen: the left half red, the right half blue.
constexpr QRect kPainted{100, 100, 200, 100};
constexpr QColor kLeft{0xff, 0x00, 0x00};
constexpr QColor kRight{0x00, 0x00, 0xff};

class TwoColours : public QWidget
{
public:
    TwoColours()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setGeometry(kPainted);
        show();
    }

    bool isPainted = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(0, 0, width() / 2, height(), kLeft);
        painter.fillRect(width() / 2, 0, width() - width() / 2, height(), kRight);
        isPainted = true;
    }
};

/// Puts a module of this folder's build in the place of the capture plug-in's.
void replaceModule(const QString &name)
{
    const std::filesystem::path module = installationPath(kModuleFile).toStdString();
    std::filesystem::remove(module);
    std::filesystem::create_symlink(buildPath("tests/diag/capture/" + name + ".so").toStdString(), module);
}

QString number(int value)
{
    return QString::number(value);
}

/// The steps of xdotool that drag with the left button from `from` to `to`.
QStringList drag(const QPoint &from, const QPoint &to)
{
    return {"mousemove", number(from.x()), number(from.y()), "mousedown", "1",
            "mousemove", number(to.x()),   number(to.y()),   "mouseup",   "1"};
}

QImage clipboardPicture()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data ? QImage::fromData(data->data(kPngMimeType), "PNG") : QImage();
}

// Another X client, so that the picture is read from the clipboard as any program reads it.
TAVORIN_TEST_ROLE(readClipboard)
{
    int argc = 1;
    char name[] = "reader";
    char *argv[] = {name, nullptr};
    const QGuiApplication app(argc, argv);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    say(QString::fromLatin1(data->data(kPngMimeType).toBase64()));
    return 0;
}

class Capture : public testing::Test
{
protected:
    /// Triggers the capture and, once its overlay has the pointer and the keyboard, runs xdotool with `steps`.
    int capture(const QStringList &steps)
    {
        QTimer poll;
        poll.setInterval(std::chrono::milliseconds(10));
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *overlay = QWidget::keyboardGrabber();
            if (overlay && overlay == QWidget::mouseGrabber() && overlay->objectName() == "capturehost") {
                poll.stop();
                m_xdotool = std::make_unique<ChildProcess>("xdotool", steps);
            }
        });
        poll.start();
        // Only a failing test gets here: an overlay that takes no input would wait for ever.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] {
            if (QWidget *overlay = QWidget::keyboardGrabber(); overlay && overlay->objectName() == "capturehost") {
                ADD_FAILURE() << "The overlay took no input";
                overlay->close();
            }
        });
        deadline.start(kPatience);
        const int result = ZEdoraroravMgr::instance()->trigger(
            KscrnGrabHelper::DlgRegionToClipboard, nullptr,
            {{"qpxWId", qint64(0)}, {"from", "tavorin_webjs"}, {"flags", qint64(0x0E0007FF)}});
        if (m_xdotool) {
            EXPECT_EQ(m_xdotool->finish().exitCode, 0);
        }
        m_xdotool.reset();
        return result;
    }

    OwnDisplay m_display;
    TestApplication m_app;
    std::unique_ptr<ChildProcess> m_xdotool;
};

} // namespace

TEST_F(Capture, PutsTheDraggedRegionOnTheClipboardAsPng)
{
    TwoColours window;
    // From the middle of the red half to the middle of the blue half, and backwards: the same region.
    const QPoint middleOfRed = kPainted.topLeft() + QPoint(50, 20);
    const QPoint middleOfBlue = kPainted.topLeft() + QPoint(150, 70);
    for (const auto &[from, to] : {std::pair{middleOfRed, middleOfBlue}, std::pair{middleOfBlue, middleOfRed}}) {
        // Without a compositor the screen shows the last overlay until the window below has painted again.
        window.isPainted = false;
        window.update();
        ASSERT_TRUE(waitFor([&] { return window.isPainted; }));
        ASSERT_EQ(capture(drag(from, to)), 1);
        const QImage picture = clipboardPicture().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), QSize(100, 50));
        EXPECT_EQ(picture.pixelColor(0, 0), kLeft);
        EXPECT_EQ(picture.pixelColor(49, 49), kLeft);
        EXPECT_EQ(picture.pixelColor(50, 0), kRight);
        EXPECT_EQ(picture.pixelColor(99, 49), kRight);
    }

    // The picture stays on the clipboard after the call, for other programs too.
    const QByteArray png = QGuiApplication::clipboard()->mimeData()->data(kPngMimeType);
    ChildProcess reader(ChildProcess::Role{"readClipboard"});
    QByteArray line;
    ASSERT_TRUE(waitFor([&] {
        if (reader.canReadLine())
            line = reader.readLine().trimmed();
        return !line.isEmpty() || reader.state() == QProcess::NotRunning;
    }));
    EXPECT_EQ(QByteArray::fromBase64(line), png);
}

TEST_F(Capture, CancelsWithoutTouchingTheClipboard)
{
    QGuiApplication::clipboard()->setText("kept");
    const QPoint centre(512, 384);
    const struct
    {
        const char *what;
        QStringList steps;
    } cases[] = {
        {"Escape", {"key", "Escape"}},
        {"right button", {"mousemove", number(centre.x()), number(centre.y()), "click", "3"}},
        {"click without a drag, then Escape",
         {"mousemove", number(centre.x()), number(centre.y()), "click", "1", "key", "Escape"}},
    };
    for (const auto &[what, steps] : cases) {
        EXPECT_EQ(capture(steps), 0) << what;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept") << what;
    }
}

TEST_F(Capture, TakesTheInputWhileTheHostShowsAModalDialog)
{
    // Such a dialog blocks the pointer of every other window of the process.
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    EXPECT_EQ(capture(drag({10, 10}, {20, 20})), 1);
    EXPECT_EQ(clipboardPicture().size(), QSize(10, 10));
}

TEST_F(Capture, FindsTheModuleOnceItIsInstalled)
{
    const std::filesystem::path module = installationPath(kModuleFile).toStdString();
    const std::filesystem::path target = std::filesystem::read_symlink(module);
    std::filesystem::remove(module);
    EXPECT_EQ(capture({}), -1);
    EXPECT_FALSE(ZEdoraroravMgr::instance()->queryAbility(0));

    std::filesystem::create_symlink(target, module);
    EXPECT_EQ(capture({"key", "Escape"}), 0);
    // The module offers no abilities to ask about.
    EXPECT_FALSE(ZEdoraroravMgr::instance()->queryAbility(0));
}

TEST(CaptureBridge, HandsTheCallToTheModuleAsItIsAndItsAnswerBack)
{
    replaceModule("capture_double");
    const TestApplication app;
    QWidget parent;
    const struct
    {
        KscrnGrabHelper::DlgType type;
        QWidget *parent;
        QMap<QString, QVariant> params;
    } calls[] = {
        {KscrnGrabHelper::DlgRegionToClipboard, nullptr, {}},
        // A dialog type that only the module knows.
        {KscrnGrabHelper::DlgType(5),
         &parent,
         {{"qpxWId", qint64(0x1234'5678'9abc)},
          {"from", "tavorin_webjs"},
          {"flags", qint64(0x0E0007FF)},
          {"more", QVariantMap{{"names", QStringList{"a", "é"}}}}}},
    };
    for (const auto &call : calls)
        EXPECT_EQ(ZEdoraroravMgr::instance()->trigger(call.type, call.parent, call.params), kDoubleAnswer);
    EXPECT_TRUE(ZEdoraroravMgr::instance()->queryAbility(kDoubleAbility));
    EXPECT_FALSE(ZEdoraroravMgr::instance()->queryAbility(kDoubleAbility + 1));

    QFile notes(scratchPath("trigger"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    QDataStream received(&notes);
    for (const auto &call : calls) {
        int type = -1;
        quintptr parentAddress = 0;
        QMap<QString, QVariant> params;
        received >> type >> parentAddress >> params;
        EXPECT_EQ(type, call.type);
        EXPECT_EQ(parentAddress, quintptr(call.parent));
        EXPECT_EQ(params, call.params);
    }
    EXPECT_TRUE(received.atEnd());
}

TEST(CaptureBridge, FailsOnEveryCallToAModuleWithoutTheExports)
{
    replaceModule("not_a_capture_module");
    const TestApplication app;
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(ZEdoraroravMgr::instance()->trigger(KscrnGrabHelper::DlgRegionToClipboard, nullptr, {}), -1);
        EXPECT_FALSE(ZEdoraroravMgr::instance()->queryAbility(0));
    }
}

TEST(CaptureModule, TakesNothingWhereTheScreenCannotBeRead)
{
    // This platform puts windows on no screen, and reads none.
    qputenv("QT_QPA_PLATFORM", "minimal");
    const TestApplication app;
    bool isOverlayShown = false;
    QTimer poll;
    poll.setInterval(std::chrono::milliseconds(10));
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->objectName() == "capturehost") {
                isOverlayShown = true;
                window->close();
            }
        }
    });
    poll.start();
    EXPECT_EQ(ZEdoraroravMgr::instance()->trigger(KscrnGrabHelper::DlgRegionToClipboard, nullptr, {}), 0);
    EXPECT_FALSE(isOverlayShown);
}
