#pragma once

// What the tests of the dialog's window share: a run that is driven from inside, the message boxes that it asks, and a
// host whose cloud service says whether someone is logged in.

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/services/DravoTypes.h>
#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/comm/services/KDravoIpcLoginCache.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tavorin::test {

/// What runDialog() answers when the dialog's window could not be built here.
inline constexpr int kNoRun = -1;

/// Runs a dialog and, once its window is shown, `steps` on it, by the keyboard and the mouse as a user would. Answers
/// what doModal() answered, or kNoRun when the dialog could not be built here.
inline int runDialog(KFileDialogEx &dialog, const std::function<void(KFileDialogFrame &)> &steps)
{
    bool ran = false;
    // Posted to an object of this run, so that it never comes once the run is over.
    QObject run;
    QMetaObject::invokeMethod(
        &run,
        [&] {
            KFileDialogFrame *frame = dialog.frame();
            if (!frame || !waitFor([frame] { return frame->isVisible(); }))
                return;
            ran = true;
            steps(*frame);
            // A step that failed may leave the dialog open.
            if (QPointer<KFileDialogFrame> open = dialog.frame(); open && open->isVisible())
                open->reject();
        },
        Qt::QueuedConnection);
    const int result = dialog.doModal(nullptr);
    return ran ? result : kNoRun;
}

/// Answers the next message box that shows with a click on `button`, and tells its text. The answer is posted when the
/// box shows, and so comes once the box runs, laid out. A timer that polled for the box lost its answer now and then
/// under load: the box stayed open, unanswered, and the dialog's run never ended.
class MessageAnswer : public QObject
{
public:
    MessageAnswer(QMessageBox::StandardButton button, QString *text)
        : m_button(button)
        , m_text(text)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (!box || event->type() != QEvent::Show)
            return false;
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this, box = QPointer<QMessageBox>(box)] {
                if (box) {
                    *m_text = box->text();
                    QTest::mouseClick(box->button(m_button), Qt::LeftButton);
                }
                deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    const QMessageBox::StandardButton m_button;
    QString *const m_text;
};

/// Clicks the navigation pane's entry `id` as a user does.
inline void clickEntry(KNameSpaceList *pane, int id)
{
    const QModelIndex index = pane->model()->index(pane->indexOfId(id), 0);
    pane->scrollTo(index);
    const QRect row = pane->visualRect(index);
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(pane->viewport()->width() / 2, row.top() + 5));
}

inline void answerNextMessage(QMessageBox::StandardButton button, QString *text)
{
    new MessageAnswer(button, text);
}

/// A host whose cloud service says whether someone is logged in and how the login roams, and answers
/// "getCompanyInfoList" with `companies`, later, as the service does. Other calls it records and leaves unanswered.
class CloudApplication : public TestApplication
{
public:
    struct Cloud : KCloudSvrProxy
    {
        bool isLogined() override { return loggedIn; }
        void getUserLoginInfo(KDravoIpcLoginCache *info) override { info->roamingMode = roamingMode; }
        QString asynCallEx(const QString &method, const QGenericArgument &argument, QObject *receiver,
                           const QString &slot) override
        {
            calls.append(method);
            const QString id = QString::number(calls.size());
            if (method != QLatin1String("getCompanyInfoList") || !receiver
                || qstrcmp(argument.name(), "GetCompanyInfoListArg") != 0)
                return id;
            const auto *asked = static_cast<const qpx::dravo::GetCompanyInfoListArg *>(argument.data());
            companiesAskedFor = QString::fromStdString(asked->userId.value_or(std::string()));
            QTimer::singleShot(0, receiver, [receiver, slot, id, result = GetCompanyInfoListResult{{}, companies}] {
                QMetaObject::invokeMethod(receiver, slot.toUtf8().constData(), Qt::DirectConnection, Q_ARG(bool, true),
                                          Q_ARG(QString, id), Q_ARG(GetCompanyInfoListResult, result));
            });
            return id;
        }

        bool loggedIn = false;
        QString roamingMode;
        std::vector<qpx::dravo::CompanyInfo> companies;
        QStringList calls;
        /// The user whose companies were asked for last.
        QString companiesAskedFor;
    };

    KCloudSvrProxy *cloudService() override { return &cloud; }

    Cloud cloud;
};

} // namespace tavorin::test
