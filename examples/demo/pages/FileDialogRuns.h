#pragma once

#include <tavorin/filedialog/frame/IFileDialogHostEx.h>

#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class ThemedButton;
class Walkthrough;

/// The demo's side of the file dialog: it gives the cloud page its content (CloudPageContent), which a user sees by
/// choosing "Private Space".
class DemoFileDialogHost final : public IFileDialogHostEx
{
public:
    DemoFileDialogHost() = default;
    ~DemoFileDialogHost() override = default;

    void createCloudPage(KCloudCtrl *page) override;
};

/// Open, Save and Pick Folder as a host asks for them: each button fills the file dialog's input keys, runs it and
/// shows the paths and the output keys that came back.
class FileDialogRuns : public QWidget
{
    Q_OBJECT

public:
    explicit FileDialogRuns(QWidget *parent = nullptr);

    /// Opens each dialog, keeps a picture of it and cancels it; then finds a document by a part of its name and opens
    /// it, and opens the newest of the recent documents.
    void walk(Walkthrough &walkthrough);
    /// "dialog": opens the Open dialog and calls `whileBusy` from inside its modal loop. "call": starts the cloud
    /// client, sends it the login and calls `whileBusy` before the answer can have come. Answers whether it knows the
    /// work.
    bool startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy);

private:
    using Keys = QMap<QString, QString>;

    void open();
    void save();
    void pickFolder();
    /// Runs one dialog with the keys and shows what it answered.
    void run(const Keys &in, int mode);
    /// Once the dialog that `start` opens shows, runs `steps` on it; `steps` ends it.
    void whenShown(ThemedButton *start, const std::function<void(QWidget *dialog)> &steps);
    void walkSearch(Walkthrough &walkthrough);
    /// Types a part of the document's name into the search box of `dialog`, and opens the document among the results.
    void findAndOpen(Walkthrough &walkthrough, QWidget *dialog, const QString &document);
    /// Opens the recent place in an open dialog, keeps a picture of it, and opens its newest document by Enter.
    void walkRecent(Walkthrough &walkthrough);
    /// Saves into a folder of the cloud documents, as a user logged in to the cloud does.
    void walkCloudSave(Walkthrough &walkthrough);
    /// Private Space, the folder typed and confirmed, a name, Save.
    void saveIntoCloudFolder(Walkthrough &walkthrough, const QString &folder);

    ThemedButton *m_open = nullptr;
    ThemedButton *m_save = nullptr;
    ThemedButton *m_pickFolder = nullptr;
    QLabel *m_answer = nullptr;
    DemoFileDialogHost m_host;
    QStringList m_lastPaths;
    bool m_answered = false;
};
