/*
 * Works out from the points, sizes and ids passed in which edges a press drags, where the caption
 * band and the size grip lie, and which id the focus moves to. focusRow() and toolbarRing() give
 * ordered lists of the kind that nextInRing() walks. Reaches and minimum sizes follow the scale,
 * while the caption band and the grip's margin are plain pixels.
 */
#include "FrameInput_p.h"

#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>

#include <algorithm>

namespace tavorin::filedialog::frameinput {

Qt::Edges resizeEdges(const QRect &window, QPoint point, double scale)
{
    const int corner = scaledLength(kCornerReach, scale);
    const int edge = scaledLength(kEdgeReach, scale);
    // The right and bottom bounds lie past the last pixel, as the window manager counts them.
    const int left = window.x();
    const int top = window.y();
    const int right = window.x() + window.width();
    const int bottom = window.y() + window.height();
    const int x = point.x();
    const int y = point.y();
    // Corners come first because their points mostly lie in an edge zone too, and would resize one
    // way only. With reaches of 5 and 6 and the window at 0,0, (3,4) is the top-left corner, while
    // (6,6) misses it and falls to the left edge.
    if (x <= left + corner && y <= top + corner)
        return Qt::TopEdge | Qt::LeftEdge;
    if (x >= right - corner && y <= top + corner)
        return Qt::TopEdge | Qt::RightEdge;
    if (x <= left + corner && y >= bottom - corner)
        return Qt::BottomEdge | Qt::LeftEdge;
    if (x >= right - corner && y >= bottom - corner)
        return Qt::BottomEdge | Qt::RightEdge;
    if (x <= left + edge)
        return Qt::LeftEdge;
    if (x >= right - edge)
        return Qt::RightEdge;
    if (y <= top + edge)
        return Qt::TopEdge;
    if (y >= bottom - edge)
        return Qt::BottomEdge;
    return {};
}

bool isInCaptionBand(QSize window, QPoint point)
{
    // The last pixel column is left out, and the rows run from 1 to 75.
    return point.x() >= 0 && point.x() < window.width() - 1 && point.y() >= kCaptionTop && point.y() < kCaptionBottom;
}

QSize minimumFrameSize(double scale, QSize screen)
{
    return {std::min(scaledLength(kMinimumWidth, scale), screen.width()),
            std::min(scaledLength(kMinimumHeight, scale), screen.height())};
}

QRect sizeGripRect(QSize window, QSize strip)
{
    const int right = window.width() - kSizeGripMargin;
    const int bottom = window.height() - kSizeGripMargin;
    const int width = strip.width() / kSizeGripFrames;
    // QRect takes its second point as the last pixel inside, hence the -1. A 100x80 window with a
    // 32x16 strip gives (82,62) to (97,77), one 16x16 frame.
    return QRect(QPoint(right - width, bottom - strip.height()), QPoint(right - 1, bottom - 1));
}

QVector<int> focusRow(FocusPage page, bool openDialog)
{
    const int rowEnd = openDialog ? kOpenRowEndId : kSaveRowEndId;
    switch (page) {
    case FocusPage::FolderView:
        return {NameCombo,          FileTypeCombo,  OpenSavedCheck, EncryptedDocCheck, CompatibilityCheck,
                ConfirmButton,      CancelButton,   EncryptButton,  PathCombo,         FolderBackButton,
                SearchBox,          NavigationPane, ShellList,      RecentTypeSwitch,  RecentList,
                UserLocationButton, rowEnd};
    case FocusPage::CloudPage:
        return {kCloudPageId, NavigationPane, UserLocationButton, rowEnd};
    case FocusPage::SearchPage:
        return {SearchBox, NavigationPane, SearchResultList, UserLocationButton,
                rowEnd,    ConfirmButton,  CancelButton,     EncryptButton};
    }
    // A value outside the enumeration gets an empty row, for which nextInRing() gives -1.
    return {};
}

QVector<int> toolbarRing()
{
    return {FolderBackButton, UpButton, NewFolderButton, ViewMenuButton};
}

int nextInRing(const QVector<int> &ring, int current, bool forward, const std::function<bool(int)> &available)
{
    const int start = ring.indexOf(current);
    if (start < 0)
        return -1;
    const int count = ring.size();
    // Visits each other position once and stops short of `current`. Ids must not repeat in a ring,
    // since indexOf() finds only the first.
    for (int step = 1; step < count; ++step) {
        // The remainder of a negative number is negative in C++, so the count is added and the
        // remainder taken again: back from 0 in a ring of 4, -1 becomes 3.
        const int index = ((forward ? start + step : start - step) % count + count) % count;
        if (available(ring.at(index)))
            return ring.at(index);
    }
    return current;
}

int matchRecord(const std::map<int, QString> &records, const QString &text)
{
    if (text.isEmpty())
        return 0;
    // The map runs in key order, so the lowest matching key wins, even over a longer name.
    for (const auto &[key, name] : records) {
        if (!name.isEmpty() && text.contains(name, Qt::CaseInsensitive))
            return key;
    }
    return 0;
}

} // namespace tavorin::filedialog::frameinput
