#pragma once

#include <tavorin/Export.h>

#include <QHash>
#include <QObject>
#include <QStringList>

/// The usage events by which the plug-in system tells of its failures and of a sample of its successes. The servers
/// know the numbers. Usable from any thread.
class TAVORIN_AUTOTEST_EXPORT KPluginReport
{
    Q_GADGET

public:
    enum InfoType { ManagerInfo = 0, PluginInfo = 1, ScriptInfo = 2, SuccessInfo = 3 };

    enum ManagerCode {
        PLUGINMGR_CONFIG_LOCAL_MD5_NOTMATCH = 2,
        PLUGINMGR_CONFIG_VERIFY_FAILED = 3,
        PLUGINMGR_CONFIG_READ_FAILED = 4,
        PLUGINMGR_INDEX_DOWNLOAD_FAILED = 5,
        PLUGINMGR_CONFIG_DOWNLOAD_FAILED = 6,
        PLUGINMGR_CONFIG_UNPACK_OPENPLGX_FAILED = 20,
        PLUGINMGR_CONFIG_UNPACK_EMPTY_PLGX = 21,
        PLUGINMGR_CONFIG_UNPACK_MD5_NOTMATCH = 22,
        PLUGINMGR_CONFIG_UNPACK_VERIFY_FAILED = 23,
        PLUGINMGR_CONFIG_UNPACK_DECRYPT_FAILED = 24,
        PLUGINMGR_CONFIG_UNPACK_EXTRACT_FAILED = 25,
        PLUGINMGR_CONFIG_UNPACK_VERIFYPLG_FAILED = 26,
        PLUGINMGR_CONFIG_UNPACK_ENCRYPTPLG_FAILED = 27,
        PLUGINMGR_CONFIG_UNPACK_SIGNPLG_FAILED = 28,
        PLUGINMGR_CONFIG_UNPACK_CREATEPLGDIR_FAILED = 29,
        PLUGINMGR_CONFIG_UNPACK_CREATEPLG_FAILED = 30,
        PLUGINMGR_CONFIG_UNPACK_WRITEPLG_FAILED = 31,
        PLUGINMGR_ROOT_BLOCKED = 100,
    };
    Q_ENUM(ManagerCode)

    enum PluginCode {
        PLUGIN_VERIFY_FAILED = 1,
        PLUGIN_PACKAGE_MISSING = 2,
        PLUGIN_EXTRACT_FAILED = 3,
        PLUGIN_WRITE_ATTR_FAILED = 4,
        PLUGIN_DOWNLOAD_FAILED = 5,
        PLUGIN_STORAGE_MODIFIED = 100,
    };

    enum ScriptCode { SCRIPT_RUNTIME_SETUP_FAILED = 4 };

    enum SuccessCode {
        SUCCESS_LIST_UPDATE = 0,
        SUCCESS_PLUGIN_UPDATE = 1,
        SUCCESS_PREDOWNLOAD_UPDATE = 11,
        SUCCESS_PREDOWNLOAD_NORMAL = 12,
        SUCCESS_PREDOWNLOAD_MUTUAL = 13,
        SUCCESS_DIFF_UPDATE = 20,
    };

    /// Of the reports of SuccessInfo, one in "psr" is sent; all others always are.
    static void writeInfoCollect(int infotype, int errorcode, const QStringList &extrainfo = {});

    /// True for `rate` calls in `total`, on average.
    [[nodiscard]] static bool hitSampleRate(int total, int rate);

    /// The number `key` below the registry's "plugins\kpluginmgr".
    [[nodiscard]] static int sampleSetting(const QString &key, int defaultValue);

    /// Sends nothing while there is no application object.
    static void postEvent(const QString &event, const QHash<QString, QString> &values);
};
