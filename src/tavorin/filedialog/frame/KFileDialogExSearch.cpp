#include <tavorin/filedialog/frame/KFileDialogEx.h>

#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/search/KSearchEngine.h>

QRect KFileDialogEx::searchBoxRect() const
{
    return {};
}

QRect KFileDialogEx::searchPageRect() const
{
    return {};
}

void KFileDialogEx::showSearchPage() { }

void KFileDialogEx::restorePage() { }

void KFileDialogEx::searchInShellView(const QString &) { }

int KFileDialogEx::currentPlaceId() const
{
    return -1;
}

void KFileDialogEx::createSearchPage() { }

int KFileDialogEx::confirmSearchResult()
{
    return 0;
}

void KFileDialogEx::onSearchReport(const KDialogMessageEvent &) { }
