#include <tavorin/filedialog/search/KSearchEngine.h>

#include <tavorin/filedialog/frame/KFileDialogEx.h>

KSearchEngine::KSearchEngine(KFileDialogEx *owner)
    : QObject(owner)
{
}

KSearchEngine::~KSearchEngine() = default;

void KSearchEngine::createSearchPage(QWidget *, bool, double) { }

void KSearchEngine::setSearchBoxVisible(bool) { }

void KSearchEngine::show(bool) { }

bool KSearchEngine::isVisible() const
{
    return false;
}

void KSearchEngine::showClearButton(bool) { }

bool KSearchEngine::hasSearchBox() const
{
    return false;
}

QWidget *KSearchEngine::searchBox() const
{
    return nullptr;
}

QWidget *KSearchEngine::resultList() const
{
    return nullptr;
}

QString KSearchEngine::selectedItemPath() const
{
    return {};
}
