#pragma once

#include <QString>
#include <QStringList>

/// One version of a plug-in, as the plug-in list offers it and as its folder records it.
///
/// Each member bears the name of its XML attribute and keeps the raw text: a switch is "true" in any case, a list is
/// separated by ";", and a time is local, as "yyyy-MM-dd hh:mm:ss".
struct Attribute
{
    QString name; ///< The short name, such as "ruby"; the version folder is named by it, "_" and the version.
    QString version; ///< Four numbers separated by dots.
    QString type; ///< The kind of plug-in, which the library does not interpret.
    QString mode; ///< How it loads; "auto" for a plug-in installed with the suite.
    QString host; ///< The applications that it serves, each with an optional range of suite versions.
    QString url; ///< The full package, or "localsetup" for a plug-in that is installed with the suite.
    QString url_diff; ///< The template of the addresses of difference packages.
    QString desc; ///< A description.
    QString expired; ///< After this time the list entry is refused; empty or unreadable for never.
    QString entry; ///< For the plug-in's consumers; the library does not read it.
    QString params; ///< Free parameters.
    QString tag; ///< Carried unchanged.
    QString include_dictnum; ///< The only distribution channels that get it.
    QString exclude_dictnum; ///< The channels that never get it.
    QString time; ///< When the version was installed.
    QString abandon; ///< Any text means that the installed version must no longer be used.
    QString auth; ///< Carried unchanged.
    QString location; ///< "online" keeps it in memory; "only_local" fails a load that finds no copy on disk.
    QString download_forbidden; ///< Published as the property "downloadForbidden".
    QString autorun_forbidden; ///< Published as the property "autorunForbidden".
    QString hot_upgrade; ///< Published as the property "hotUpgrade".
    QString check_filelist; ///< The paths that must be unchanged; "*.*" for all, "<none>" for none, empty for `files`.
    QString p2p_predownload; ///< A switch: a peer may fetch the package ahead of need.
    QString predownload; ///< A switch: the package may be fetched ahead of need.
    QString flow_control; ///< The flow server must allow each download.
    QString flow_control_failed_action; ///< "continue" downloads without that permission.
    QString dynamic_url; ///< The flow server names the package, which may change within a version.
    QString last_url; ///< Where the installed version came from, if not from `url`.
    QString autorun_delaysecs; ///< Seconds; published as the property "autorunDelaySecs".
    QString size; ///< The package's size in bytes; published as the property "size".
    QString fallback_version; ///< The versions that may stand in while this one is missing.
    QString diff_list; ///< The versions from which a difference package leads to this one.

    QStringList files; ///< What the package held, relative to the version folder.
};
