<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
    <context>
        <name>KImagePlayDlg</name>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>KTooltipCtrl</name>
        <message>
            <source>Recommended save as specify format</source>
            <translation>建议另存为 %1 格式</translation>
        </message>
    </context>
    <context>
        <name>KFileDialogEx</name>
        <message>
            <source>Microsoft Yahei</source>
            <translation>WenQuanYi Micro Hei</translation>
        </message>
        <message>
            <source>Default Font</source>
            <translation>WenQuanYi Micro Hei</translation>
        </message>
        <message>
            <source>Browse for folder</source>
            <translation>浏览文件夹</translation>
        </message>
    </context>
    <context>
        <name>KDrawBrowserWnd</name>
        <message>
            <source>Make New Folder</source>
            <translation>新建文件夹</translation>
        </message>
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
        <message>
            <source>New Folder</source>
            <translation>新建文件夹</translation>
        </message>
    </context>
</TS>
