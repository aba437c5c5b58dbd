/*
 * Opens a window that shows the current time and renews it each second; closing it deletes the
 * window and, as its child, the timer.
 */
#include <tavorin/app/KAppContext.h>
#include <tavorin/app/KAppObj.h>

#include <QLabel>
#include <QTime>
#include <QTimer>

extern "C" Q_DECL_EXPORT bool RunApp(const KAppObj &app, const KAppContext &context)
{
    constexpr int kPointSize = 36;
    constexpr int kMargin = 28;

    auto *window = new QLabel(context.parentWidget, Qt::Window);
    window->setObjectName(app.id());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(app.getStringProp("name"));
    window->setFont(QFont(window->font().family(), kPointSize));
    window->setMargin(kMargin);

    const auto showTime = [window] { window->setText(QTime::currentTime().toString()); };
    auto *timer = new QTimer(window);
    QObject::connect(timer, &QTimer::timeout, window, showTime);
    timer->start(std::chrono::seconds(1));
    // The first timeout comes only after a second, so the text is set once here.
    showTime();
    window->show();
    return true;
}
