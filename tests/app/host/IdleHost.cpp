// The host of the README, which also says when it has started: once its window has been painted.

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/runtime/config/Product.h>

#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace {

class FirstPaintAnnouncer : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                std::puts("started");
                std::fflush(stdout);
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    KCoreApplication application(argc, argv, "viewer", "Office", "1.0");
    QLabel window(zrt::product::versionName());
    FirstPaintAnnouncer announcer;
    window.installEventFilter(&announcer);
    window.show();
    return application.exec();
}
