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
    </context>
</TS>
