<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
    <context>
        <name>KLiteMessageContentDlg</name>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>关闭</translation>
        </message>
    </context>
    <context>
        <name>UpdateFullPacketMsgBox</name>
        <message>
            <source>Ok</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>The feature you want to use is being downloaded and installed, please be patient and wait for the installation to complete.</source>
            <translation>您要使用的功能正在下载并安装，请耐心等待安装完成。</translation>
        </message>
        <message>
            <source>This feature has been installed, but has not been enabled.
Save the data and restart the QPX software to enable this feature.</source>
            <translation>此功能已安装，但尚未启用。
请保存数据并重新启动 QPX 软件以启用此功能。</translation>
        </message>
    </context>
    <context>
        <name>KAppLoadingWidget</name>
        <message>
            <source>Loading %1, please wait</source>
            <translation>正在加载%1，请稍候</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>KAppLoadFailedWidget</name>
        <message>
            <source>Network exception, %1 failed to load</source>
            <translation>网络异常，%1加载失败</translation>
        </message>
    </context>
    <context>
        <name>KLoadingTipsLiteUI</name>
        <message>
            <source>Loading the Resurgo.Please wait...</source>
            <translation>正在加载 Resurgo，请稍候…</translation>
        </message>
        <message>
            <source>Network Error,Load Failed!</source>
            <translation>网络错误，加载失败！</translation>
        </message>
        <message>
            <source>Installer Not Verified,Load Failed!</source>
            <translation>安装程序未通过验证，加载失败！</translation>
        </message>
    </context>
    <context>
        <name>KCefLoadingProgressDlgBase</name>
        <message>
            <source>Loading core support library......</source>
            <translation>正在加载内核支持库......</translation>
        </message>
        <message>
            <source>Core support library failed to load</source>
            <translation>内核支持库加载失败</translation>
        </message>
        <message>
            <source>This feature requires core support library,</source>
            <translation>此功能需要内核支持库，</translation>
        </message>
        <message>
            <source>Please wait a few minutes for us to complete the loading of the core support library.</source>
            <translation>请稍候几分钟，我们正在完成内核支持库的加载。</translation>
        </message>
        <message>
            <source>Error occurred on core support library download, it is recommended to detect the network after reloading</source>
            <translation>内核支持库下载出错，建议检查网络后重新加载</translation>
        </message>
        <message>
            <source>Reload</source>
            <translation>重新加载</translation>
        </message>
    </context>
    <context>
        <name>tavorin::KxCommonWebWindow</name>
        <message>
            <source>Restore</source>
            <translation>还原</translation>
        </message>
        <message>
            <source>Move</source>
            <translation>移动</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>大小</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>最小化</translation>
        </message>
        <message>
            <source>Maximize</source>
            <translation>最大化</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>关闭</translation>
        </message>
    </context>
    <context>
        <name>KxJSApiQpxofficeHandler</name>
        <message>
            <source>Screenshot</source>
            <translation>截图</translation>
        </message>
    </context>
    <context>
        <name>KNotFoundFileDlgBase</name>
        <message>
            <source>Microsoft YaHei</source>
            <translation>WenQuanYi Micro Hei</translation>
        </message>
        <message>
            <source>%1open file path%2</source>
            <translation>%1打开文件所在位置%2</translation>
        </message>
        <message>
            <source>View Backup</source>
            <translation>查看备份</translation>
        </message>
        <message>
            <source>Recover File</source>
            <translation>找回文件</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
    </context>
    <context>
        <name>KHelioIconThemeMgr</name>
        <message>
            <source>2019default</source>
            <translation>2019（默认）</translation>
        </message>
    </context>
</TS>
