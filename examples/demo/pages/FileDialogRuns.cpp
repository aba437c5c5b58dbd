#include "FileDialogRuns.h"

#include "Walkthrough.h"

#include <tavorin/filedialog/frame/KtvInputBox.h>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The dialog's colours and images are those of the word processor.
const QString kAppName = QStringLiteral("qpx");
const QString kCaller = QStringLiteral("demo");
const QString kOpenTypes =
    QStringLiteral("QPX Documents (*.qpx;*.docx)|*.qpx;*.docx|Plain Text (*.txt)|*.txt|All Files (*.*)|*.*");
const QString kSaveTypes = QStringLiteral("QPX Document (*.docx)|*.docx|PDF (*.pdf)|*.pdf|Plain Text (*.txt)|*.txt");
const QString kSaveTypesForQt = QStringLiteral("QPX Document (*.docx);;PDF (*.pdf);;Plain Text (*.txt)");
constexpr int kPollMs = 50;

QString documents()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).exists() ? folder : QDir::homePath();
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

FileDialogRuns::FileDialogRuns(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    m_open = new QPushButton(tr("Open..."));
    m_save = new QPushButton(tr("Save..."));
    m_pickFolder = new QPushButton(tr("Pick Folder..."));
    for (QPushButton *button : {m_open, m_save, m_pickFolder})
        row->addWidget(button);
    row->addStretch();
    connect(m_open, &QPushButton::clicked, this, &FileDialogRuns::open);
    connect(m_save, &QPushButton::clicked, this, &FileDialogRuns::save);
    connect(m_pickFolder, &QPushButton::clicked, this, &FileDialogRuns::pickFolder);

    m_answer = new QLabel(tr("Nothing chosen yet."));
    // Paths may hold anything, markup too.
    m_answer->setTextFormat(Qt::PlainText);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_answer->setWordWrap(true);
    layout->addWidget(m_answer);
}

void FileDialogRuns::open()
{
    run(Keys{{QStringLiteral("Title"), tr("Open")},
             {QStringLiteral("Filter"), kOpenTypes},
             {QStringLiteral("Filters"), kOpenTypes},
             {QStringLiteral("InitialDir"), documents()},
             {QStringLiteral("Index"), QStringLiteral("1")},
             {QStringLiteral("AppName"), kAppName},
             {QStringLiteral("AllowMultiSel"), flag(true)},
             {QStringLiteral("InfoColFrom"), kCaller}},
        KtvInputBox::OpenMode);
}

void FileDialogRuns::save()
{
    run(Keys{{QStringLiteral("Title"), tr("Save As")},
             {QStringLiteral("allFilter"), kSaveTypes},
             {QStringLiteral("Filters"), kSaveTypes},
             {QStringLiteral("FilterForQT"), kSaveTypesForQt},
             {QStringLiteral("FilePath"), QDir(documents()).filePath(QStringLiteral("report.docx"))},
             {QStringLiteral("InitialDir"), documents()},
             {QStringLiteral("InitialName"), QStringLiteral("report")},
             {QStringLiteral("DefaultExt"), QStringLiteral("docx")},
             {QStringLiteral("DefaultFilterIndex"), QStringLiteral("1")},
             {QStringLiteral("IsConfirmOverwrite"), flag(true)},
             {QStringLiteral("OpenSavedFileText"), tr("Open the file when it is saved")},
             {QStringLiteral("AppName"), kAppName},
             {QStringLiteral("InfoColFrom"), kCaller}},
        KtvInputBox::SaveMode);
}

void FileDialogRuns::pickFolder()
{
    run(Keys{{QStringLiteral("Title"), tr("Choose a Folder")},
             {QStringLiteral("InitialDir"), documents()},
             {QStringLiteral("IsOpenDirDialog"), flag(true)},
             {QStringLiteral("AppName"), kAppName},
             {QStringLiteral("InfoColFrom"), kCaller}},
        KtvInputBox::OpenMode);
}

void FileDialogRuns::run(const Keys &keys, int mode)
{
    Keys in = keys;
    Keys out;
    KtvInputBox box;
    box.init(nullptr, nullptr, &in, &out);
    m_lastPaths = box.showModal(window(), mode);
    m_answered = true;

    QStringList lines;
    lines.append(m_lastPaths.isEmpty() ? tr("No path came back.") : tr("Paths:"));
    for (const QString &path : std::as_const(m_lastPaths))
        lines.append(QStringLiteral("    ") + path);
    if (!out.isEmpty())
        lines.append(tr("Output keys:"));
    for (auto key = out.cbegin(); key != out.cend(); ++key)
        lines.append(QStringLiteral("    %1 = %2").arg(key.key(), key.value()));
    m_answer->setText(lines.join(u'\n'));
}

void FileDialogRuns::walk(Walkthrough &walkthrough)
{
    const struct
    {
        QPushButton *button;
        QString name;
    } runs[] = {
        {m_open, QStringLiteral("filedialog-open")},
        {m_save, QStringLiteral("filedialog-save")},
        {m_pickFolder, QStringLiteral("filedialog-pick-folder")},
    };
    for (const auto &entry : runs) {
        // The dialog runs modally: a timer takes its picture and cancels it from inside its loop.
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, &walkthrough, name = entry.name] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible() || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
                return;
            poll->stop();
            poll->deleteLater();
            walkthrough.screenshotOnScreen(name, dialog);
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        poll->start(kPollMs);
        m_answered = false;
        entry.button->click();
        walkthrough.expect(QStringLiteral("%1 shows and cancels without a path").arg(entry.name),
                           m_answered && m_lastPaths.isEmpty());
    }
}
