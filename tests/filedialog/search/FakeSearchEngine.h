#pragma once

// A search component for the tests of the search page, and a host that hands it out.

#include <support/TestApplication.h>

#include <tavorin/filedialog/search/IKSearchEngine.h>

#include <QDirIterator>
#include <QPointer>
#include <QStringList>

#include <mutex>
#include <thread>

namespace tavorin::test {

/// Answers the search page's protocol as the test tells it: starts when told to (or at once), and finds what the test
/// gave it, or walks a real folder for names that hold the text, on a thread of its own as a real component would.
class FakeSearchEngine : public IKSearchEngine
{
public:
    using IKSearchEngine::IKSearchEngine;

    ~FakeSearchEngine() override
    {
        if (m_walk.joinable())
            m_walk.join();
    }

    void initialize() override
    {
        ++initializeCalls;
        if (startAtOnce)
            becomeReady();
    }
    bool isInitialized() override { return ready; }
    void search(const QString &text) override
    {
        searches.append(text);
        if (m_walk.joinable())
            m_walk.join();
        if (!root.isEmpty()) {
            m_walk = std::thread([this, text] { walk(text); });
        } else if (answerSearches) {
            Q_EMIT searchDataChanged();
        }
    }
    void queryFilesCount() override
    {
        int count = 0;
        {
            const std::lock_guard lock(m_mutex);
            count = int(found.size());
        }
        Q_EMIT sigFilesCount(count);
    }
    void queryFileResults(int first, int count) override
    {
        QVector<KSearchResult> results;
        {
            const std::lock_guard lock(m_mutex);
            results = found.mid(first, count);
        }
        if (!answerFromThread) {
            Q_EMIT sigFileResults(results);
            return;
        }
        std::thread([this, results] { Q_EMIT sigFileResults(results); }).join();
    }
    void setSearchType(const QString &type, int flags) override
    {
        searchType = type;
        searchFlags = flags;
    }

    void becomeReady()
    {
        ready = true;
        Q_EMIT initialized();
    }
    void fail() { Q_EMIT initializedError(); }

    /// What a search finds, unless it walks `root`.
    QVector<KSearchResult> found;
    /// A folder whose files a search walks for names that hold the text, ignoring case.
    QString root;
    bool startAtOnce = true;
    bool answerSearches = true;
    bool answerFromThread = false;
    bool ready = false;
    int initializeCalls = 0;
    QStringList searches;
    QString searchType;
    int searchFlags = -1;

private:
    void walk(const QString &text)
    {
        QVector<KSearchResult> results;
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            files.next();
            if (files.fileName().contains(text, Qt::CaseInsensitive))
                results.append({files.fileName(), files.fileInfo().path()});
        }
        {
            const std::lock_guard lock(m_mutex);
            found = results;
        }
        Q_EMIT searchDataChanged();
    }

    std::mutex m_mutex;
    std::thread m_walk;
};

/// A host with or without a search component; `prepare` sets up each that it makes.
class SearchApplication : public TestApplication
{
public:
    IKSearchEngine *createSearchEngine(QObject *parent) override
    {
        if (!offersEngine)
            return nullptr;
        auto *made = new FakeSearchEngine(parent);
        if (prepare)
            prepare(*made);
        engine = made;
        return made;
    }

    bool offersEngine = true;
    std::function<void(FakeSearchEngine &)> prepare;
    QPointer<FakeSearchEngine> engine;
};

} // namespace tavorin::test
