#pragma once

#include <tavorin/Export.h>
#include <tavorin/skin/icons/IconFiles_p.h>
#include <tavorin/skin/resources/IKResourceLoader.h>
#include <tavorin/skin/resources/RccFiles_p.h>

#include <QHash>
#include <QObject>

class KIconLoader;

/// The resources and icons of one skin object. What it has registered stays registered when it is destroyed.
class TAVORIN_AUTOTEST_EXPORT KResourceLoader : public QObject, public IKResourceLoader
{
    Q_OBJECT

public:
    explicit KResourceLoader(QObject *parent = nullptr);

    // The steps of a switch, in their order. The persistent icon cache rests from the first to the last.

    void resetIconLoader();
    void setupIconLoader(const tavorin::IconSearchPaths &searchPaths, bool isPngPriority);
    /// Names the persistent icon cache after these folders, their times and the language.
    void updateIconCachePaths(const QStringList &paths);
    /// While this is on, addResource() and removeResource() only edit the list for refreshResource().
    void setResourceBuilding(bool isBuilding) { m_isResourceBuilding = isBuilding; }
    /// Replaces everything that is registered by that list. Of two resources with one name, the earlier is found.
    void refreshResource();

    bool addResource(const QString &rccName, const QString &folder) override;
    void removeResource(const QString &rccName, const QString &folder) override;
    bool isHasResource(const QString &rccName, const QString &folder) override;
    void addIconSearchDir(IconType type, const QString &folder) override;
    void removeIconSearchDir(IconType type, const QString &folder) override;
    QIcon getIcon(const QString &name) override;
    QIcon getIconEx(const QString &name, bool isAdjustColor) override;
    QIcon getIconBias(const QString &name, const QColor &baseColor, const QColor &themeColor) override;
    [[nodiscard]] QString getIconName(const QIcon &icon) const override;
    [[nodiscard]] IconType getIconType(const QIcon &icon) const override;
    [[nodiscard]] bool isNeedScaledIcon() const override { return false; }
    void setIconSkinGetter(IKSkinIconColorGetter *getter) override;
    void adjustIconColor(qint64 cacheKey, const QColor &baseColor, const QColor &themeColor) override;
    QIcon cloneIcon(const QIcon &icon) override;
    Q_INVOKABLE void installHook(QSharedPointer<IKResourceLoaderHook> hook) override;
    Q_INVOKABLE void removeHook(QSharedPointer<IKResourceLoaderHook> hook) override;

private:
    /// The name of a compiled resource file, and its folder.
    using Resource = QPair<QString, QString>;

    bool registerResource(const Resource &resource);
    template<typename Operation, typename... Arguments>
    void tellHooks(Operation operation, const Arguments &...arguments) const;

    KIconLoader *const m_iconLoader;
    QHash<Resource, QVector<tavorin::RccRegistration>> m_resources;
    QVector<Resource> m_pendingResources;
    bool m_isResourceBuilding = false;
    QVector<QWeakPointer<IKResourceLoaderHook>> m_hooks;
};
