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
        <message>
            <source>Title Save</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>The file already exists. Is it replaced?</source>
            <translation>%1 已存在。\n要替换它吗？</translation>
        </message>
        <message>
            <source>%1 Path is not exist.Please check that the path is valid</source>
            <translation>%1\n此文件不存在，请检查文件名。</translation>
        </message>
        <message>
            <source>There is an extension of the data in the document</source>
            <translation>文档中含有扩展数据，只有 %1 格式能保留它们。</translation>
        </message>
        <message>
            <source>Invalid file name, please enter the correct file name</source>
            <translation>文件名无效，请输入正确的文件名</translation>
        </message>
        <message>
            <source>Only one file can be chosen here.</source>
            <translation>此处只能选择一个文件。</translation>
        </message>
        <message>
            <source>The folder %1 does not exist.</source>
            <translation>文件夹 %1 不存在。</translation>
        </message>
        <message>
            <source>Files cannot be saved in the folder %1.</source>
            <translation>无法在文件夹 %1 中保存文件。</translation>
        </message>
        <message>
            <source>Choose a folder for %1 first.</source>
            <translation>请先为 %1 选择一个文件夹。</translation>
        </message>
        <message>
            <source>%1 is a folder, not a file.</source>
            <translation>%1 是文件夹，不是文件。</translation>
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
