#pragma once

#include <tavorin/Export.h>

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QString>

#include <array>

struct KFileIconProviderTask;
class KFileIconProviderThread;

/// The icons of files. One for the process, on the GUI thread.
///
/// Files of the suite's own types and of the common office types get the icon of their type, chosen by the suffix:
/// an icon file of the host's icon theme (initIconItems()), or else the library's own. Every other file gets the icon
/// of its MIME type from the desktop's icon theme, cached by suffix, or by path for executables and links, whose
/// content decides; without a desktop, whose theme "hicolor" has no such icons, from the theme "Adwaita", and past
/// that the style's plain file icon. Only a file for which nothing at all is found gets the skin's icon "FileMiss".
///
/// The provider stops its worker and deletes itself when the application is about to quit; instance() then makes a
/// new one.
class TAVORIN_EXPORT KFileIconProvider : public QObject
{
    Q_OBJECT

public:
    /// The types that have an icon of their own. The comment names the key in the theme's "iconthemecfg.ini".
    enum IconType : int {
        NoIconType = -1,
        Doc, ///< "doc"
        Docx, ///< "docx"
        Qpx, ///< "qpx"
        Dot, ///< "dot"
        Qpt, ///< "qpt"
        Pvs, ///< "pvs"
        Pvt, ///< "pvt"
        Vcs, ///< "vcs"
        Vcst, ///< "vcst"
        Pot, ///< "pot"
        Xla, ///< "xla"
        Xls, ///< "xls"
        Xlsx, ///< "xlsx"
        Xlt, ///< "xlt"
        Dif, ///< "dif"
        QpxXml, ///< "qpxxml": XML in the application "qpx"
        VcsXml, ///< "vcsxml": XML in the application "vcs"
        DefaultXml, ///< "defaultxml": XML elsewhere
        Ppt, ///< "ppt"
        Pptx, ///< "pptx"
        Pdf, ///< "pdf"
        Qpxs, ///< "qpxs"
        Qpxo, ///< "qpxo"
        Vcss, ///< "vcss"
        Vcso, ///< "vcso"
        Pvss, ///< "pvss"
        Pvso, ///< "pvso"
        Txt, ///< "txt"
        Html, ///< "html"
        Pom, ///< "pom": a mind map
        Pof, ///< "pof": a flow chart
        Form, ///< "form"
    };
    /// The number of icon types.
    static constexpr int kIconTypeCount = Form + 1;

    /// Made on the first call, on the thread that makes it.
    static KFileIconProvider *instance();

    /// Takes the type icons of the icon theme in `folder`: the file names in the group "icons" of its
    /// "iconthemecfg.ini", one for each key. A type keeps the first theme file that it is given; the others keep
    /// the library's icons. The icon files need not exist yet, but one that is missing when the icon is first needed
    /// counts as none.
    void initIconItems(const QString &folder);
    /// Whether "pvsx" and "pvtx" are of the types "pvs" and "pvt". On by default.
    void setSupportSaveAsOoxmlExt(bool support);

    /// The icon of the file. With `typeOnly` only a type icon, or a null icon. Otherwise a file on a network volume is
    /// looked up only with `includeNetwork`, since reading it could hang.
    virtual QIcon icon(const QFileInfo &info, bool typeOnly, bool includeNetwork);

    /// Puts the icon into `result` and answers true when it is at hand. Otherwise it is looked up on a worker, `false`
    /// is answered, and `observer` later gets the icon by a queued call of its method "onIconGot(const QIcon&)": only
    /// for the first of its requests that ends, and never once it is destroyed. Every result is cached all the same.
    /// `byName` takes the type from the name alone, as does a file on a network volume.
    bool getIconAsync(QObject *observer, const QFileInfo &info, bool byName, QIcon &result);

    ~KFileIconProvider() override;

private Q_SLOTS:
    void onAppAboutToQuit();
    void onObserverDestroyed(QObject *observer);
    void onMimeTypeFound(const KFileIconProviderTask &task, const QString &mimeType);

private:
    struct IconItem
    {
        /// The theme's icon file; empty for the library's own.
        QString path;
        QIcon icon;
        /// The icon has been made, or its file found missing.
        bool loaded = false;
    };

    KFileIconProvider();

    [[nodiscard]] IconType convertSuffix(const QString &suffix) const;
    /// The icon of the type, made on first use. Null for no type, or where its file is missing.
    QIcon typeIcon(IconType type);
    void loadIconItemPaths(const QString &folder);
    QIcon getFileIcon(const QFileInfo &info);
    QIcon iconOfMimeType(const QString &mimeType);
    void stopThread();

    std::array<IconItem, kIconTypeCount> m_items;
    bool m_supportSaveAsOoxmlExt = true;
    /// The icons of files that only their suffix decides, by the cache key "qpx_" and the suffix.
    QHash<QString, QIcon> m_suffixIcons;
    /// The icons of other files, by absolute path.
    QHash<QString, QIcon> m_pathIcons;
    /// The icons of MIME types, since many suffixes share one.
    QHash<QString, QIcon> m_mimeIcons;
    QFileIconProvider m_styleIcons;
    KFileIconProviderThread *m_thread = nullptr;
    /// The observers that wait for an icon.
    QSet<QObject *> m_observers;
};
