#pragma once

#include "QuitAtOnce.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <utility>

/// The window that a full start shows first: a title, a field, a check box and two buttons of the host's kind.
/// Its texts go through the translators.
template<typename Button>
class FirstWindow : public QWidget
{
public:
    FirstWindow()
    {
        constexpr QSize kSize(420, 180);
        setWindowTitle(QCoreApplication::translate("FirstWindow", "Open a document"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QCoreApplication::translate("FirstWindow", "File name:")));
        layout->addWidget(new QLineEdit);
        layout->addWidget(new QCheckBox(QCoreApplication::translate("FirstWindow", "Read-only")));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        for (const char *text : {"Open", "Cancel"}) {
            auto *button = new Button;
            button->setText(QCoreApplication::translate("FirstWindow", text));
            buttons->addWidget(button);
        }
        layout->addLayout(buttons);
        resize(kSize);
    }

    /// Shows the window and quits once it has painted the first time: the paint of the window and its children is
    /// one pass, which ends before the queued quit.
    int showUntilPainted()
    {
        show();
        return execAndReport();
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !std::exchange(m_painted, true))
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QWidget::event(event);
    }

private:
    bool m_painted = false;
};
