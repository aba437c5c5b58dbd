/*
 * Gives each test its own display, application and white window, created in that order because
 * each needs the one before; the optionals are destroyed in reverse. The other methods write test
 * pictures, show the window, move the pointer and turn what a widget paints into an image.
 */
#include "ControlTest.h"

#include <tavorin/liteui/KLiteStyle.h>

#include <QDir>
#include <QPainter>
#include <QTest>

namespace tavorin::test {

void ControlTest::setUpAt(int dpi)
{
    // Qt reads this variable when the application is created, so it has to be set before that.
    qputenv("QT_FONT_DPI", QByteArray::number(dpi));
    display.emplace();
    application.emplace();
    application->setupTranslators({});
    window.emplace();
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->resize(420, 200);
}

QString ControlTest::writeStrip(const QString &name, const QList<QRgb> &frames, QSize frame, const QString &folder)
{
    // The image starts uninitialised, but the frames together cover every pixel, so no fill is
    // needed first.
    QImage strip(frame.width() * frames.size(), frame.height(), QImage::Format_ARGB32);
    QPainter painter(&strip);
    for (int index = 0; index < frames.size(); ++index)
        painter.fillRect(QRect(QPoint(frame.width() * index, 0), frame), QColor(frames[index]));
    painter.end();
    const QString path = scratchPath("resource/filedialog/" + folder + '/' + name);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(strip.save(path));
    return path;
}

double ControlTest::scale()
{
    return KLiteStyle::dpiScaled(1.0);
}

QImage ControlTest::grab(QWidget *widget)
{
    return widget->grab().toImage();
}

void ControlTest::saveScreenshot(const QString &name)
{
    const QString path = buildPath("screenshots/filedialog/" + name + ".png");
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(grab(&*window).save(path));
}

void ControlTest::show()
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
}

bool ControlTest::moveMouseUntil(QWidget *widget, QPoint position, const std::function<bool()> &condition)
{
    // To and fro by a pixel: a pointer that is there already, or that a popup took no notice of, sends no motion.
    int step = 0;
    // The step is raised before it is used, so the first move goes to x + 1, the second to x, and
    // so on.
    return waitFor([&] {
        QTest::mouseMove(widget, position + QPoint(++step % 2, 0));
        return condition();
    });
}

} // namespace tavorin::test
