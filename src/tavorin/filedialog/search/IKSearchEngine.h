#pragma once

#include <tavorin/Export.h>

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>

/// One file that a search found.
struct KSearchResult
{
    /// The file's name.
    QString name;
    /// The folder that holds it, "/"-separated.
    QString path;

    /// The file's full path.
    [[nodiscard]] QString filePath() const
    {
        return path.endsWith(QLatin1Char('/')) ? path + name : path + u'/' + name;
    }
};

Q_DECLARE_METATYPE(KSearchResult)
Q_DECLARE_METATYPE(QVector<KSearchResult>)

/// A search of the user's files by name, which a search component implements and KCoreApplication::createSearchEngine()
/// hands out. The file dialog drives it thus: initialize(), then, once initialized() came, setSearchType() and
/// search(); the component announces results with searchDataChanged(), tells their number on queryFilesCount() with
/// sigFilesCount() and delivers them on queryFileResults() with sigFileResults(). A long search announces results more
/// than once as they grow, and the number and the results are always those found so far; every search announces at
/// least once, also one that finds nothing.
///
/// The component may emit from a thread of its own; receivers connect with automatic connections. A new search()
/// abandons the one under way, and deleting the engine ends its work before it returns.
class TAVORIN_EXPORT IKSearchEngine : public QObject
{
    Q_OBJECT

public:
    /// An engine that its subclass implements.
    explicit IKSearchEngine(QObject *parent = nullptr);
    ~IKSearchEngine() override;

    /// Starts the engine; it answers with initialized(), or initializedError() when it cannot search.
    virtual void initialize() = 0;
    /// Whether the engine can search.
    [[nodiscard]] virtual bool isInitialized() = 0;
    /// Searches for files whose name holds `text`, ignoring case. The results of earlier searches are forgotten.
    virtual void search(const QString &text) = 0;
    /// Asks for the number of files that the last search has found so far; the answer is sigFilesCount().
    virtual void queryFilesCount() = 0;
    /// Asks for `count` results from the `first`; the answer is sigFileResults().
    virtual void queryFileResults(int first, int count) = 0;
    /// Chooses what a search looks for; the dialog asks for "QPXOFFICE FILE" with 0.
    virtual void setSearchType(const QString &type, int flags) = 0;

Q_SIGNALS:
    /// The engine can search, or could not start.
    ///@{
    void initialized();
    void initializedError();
    ///@}
    /// The results of the search changed.
    void searchDataChanged();
    /// How many files a search has found, and the results.
    ///@{
    void sigFilesCount(int count);
    void sigFileResults(const QVector<KSearchResult> &results);
    ///@}
};
