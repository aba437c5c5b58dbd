#pragma once

#include <tavorin/Export.h>

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

/// The rules of the file dialog's window that need no widget: its images' folder, the height of its bottom band and its
/// stored place.
namespace tavorin::filedialog {

/// The folder of the images that come at two densities: "x1/" at the scale 1, "x2/" at any other scale.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString scaledImageFolder(double scale);

/// Whether a dialog title names saving ("保存", "另存为"), which is when the dialog offers its cloud synchronisation.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isSaveTitle(const QString &title);

/// The gap above the first button of the bottom band, in design pixels.
inline constexpr double kBandTop = 17;

/// What stands in the bottom band, below the separator: the Open and Cancel buttons and whatever the host adds.
struct BandContents
{
    int buttonHeight = 0; ///< the Open button's height in pixels
    bool cloudSync = false; ///< the cloud synchronisation check box of a save title
    bool encryptButton = false;
    bool openSavedCheck = false;
    bool encryptedDocCheck = false;
    bool thirdCheck = false;
};
/// The height of the bottom band in pixels: room for the rows of buttons and check boxes that it holds.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int bottomBandHeight(const BandContents &contents, double scale);

/// One control that the host added to the dialog: its text and its name.
struct CustomControlInfo
{
    QString text;
    QString name;
};
/// The setting "CustomCtrlsInfo": `"text"="name"` for each control, in order, separated by "?".
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString customControlsInfo(const QList<CustomControlInfo> &controls);

/// A rectangle as the settings keep it: "left:top:width:height".
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString formatGeometry(const QRect &rect);
/// The rectangle of a stored value; nothing unless it has exactly four parts. A part that is no number counts 0.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<QRect> parseGeometry(const QString &text);

/// Where the dialog opens when it is not maximised: the stored value (null for none) widened to the minimum size and
/// moved and cut into the work area; with nothing stored, the minimum size centred on the screen.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QRect placementRect(const QString &stored, const QRect &screen,
                                                          const QRect &workArea, double scale);
/// The place that a dialog opened maximised goes back to: the stored value (null for none), brought into the work
/// area as placementRect() does; the work area itself when nothing of four parts is stored.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QRect restoredNormalRect(const QString &stored, const QRect &screen,
                                                               const QRect &workArea, double scale);

} // namespace tavorin::filedialog
