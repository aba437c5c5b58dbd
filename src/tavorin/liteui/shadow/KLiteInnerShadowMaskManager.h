#pragma once

#include <tavorin/liteui/shadow/KInnerShadowWindow.h>

#include <QMap>
#include <QObject>
#include <QPointer>

/// The process's register of inner-shadow overlays: one for each host, found for any widget inside it. A host's
/// entry goes with the host. GUI thread only.
class TAVORIN_EXPORT KLiteInnerShadowMaskManager : public QObject
{
public:
    /// Made on first use as a child of the application object, and gone with it.
    [[nodiscard]] static KLiteInnerShadowMaskManager *instance();

    /// A manager without widgets.
    explicit KLiteInnerShadowMaskManager(QObject *parent = nullptr);

    /// A new overlay over the host, raised above its siblings; it replaces the host's earlier entry.
    QWidget *createWidget(QWidget *host);
    /// The overlay of exactly this host, or null.
    [[nodiscard]] QWidget *findWidget(QWidget *host) const;
    /// Shades the widget on those sides, in the overlay of its nearest registered host (or of itself); nothing
    /// without one. Does not repaint. The suite's modules link against the spelling.
    void addShodow(QWidget *widget, QFlags<KInnerShadowWindow::ShadowTrend> trends);

private:
    [[nodiscard]] KInnerShadowWindow *findShadowWindow(const QWidget *widget) const;

    QMap<const QObject *, QPointer<KInnerShadowWindow>> m_windows;
};
