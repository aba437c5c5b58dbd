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
        <message>
            <source>Computer</source>
            <translation>计算机</translation>
        </message>
        <message>
            <source>Desktop</source>
            <translation>桌面</translation>
        </message>
        <message>
            <source>My Documents</source>
            <translation>我的文档</translation>
        </message>
        <message>
            <source>Recent Visit</source>
            <translation>最近访问</translation>
        </message>
        <message>
            <source>Private Space</source>
            <translation>私人空间</translation>
        </message>
        <message>
            <source>Folder is not exist</source>
            <translation>文件夹不存在</translation>
        </message>
        <message>
            <source>Notice</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>Syn doc to cloud then everywhere to continue accessing</source>
            <translation>同步文档到云端，随时随地继续访问</translation>
        </message>
        <message>
            <source>Original file path</source>
            <translation>原文件位置</translation>
        </message>
        <message>
            <source>Last open path</source>
            <translation>上次打开位置</translation>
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
    <context>
        <name>KFileDialogFrame</name>
        <message>
            <source>Open</source>
            <translation>打开</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存为</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Cloud Sync</source>
            <translation>云同步</translation>
        </message>
        <message>
            <source>Encrypt</source>
            <translation>加密</translation>
        </message>
        <message>
            <source>Save encrypted document</source>
            <translation>保存为加密文档</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>关闭</translation>
        </message>
        <message>
            <source>Maximum</source>
            <translation>最大化</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>还原</translation>
        </message>
        <message>
            <source>Forward Folder</source>
            <translation>后退</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>向上一级</translation>
        </message>
        <message>
            <source>New Folder</source>
            <translation>新建文件夹</translation>
        </message>
        <message>
            <source>View Menu</source>
            <translation>视图</translation>
        </message>
        <message>
            <source>Mobile Picture</source>
            <translation>手机图片</translation>
        </message>
        <message>
            <source>Folder Select</source>
            <translation>查找范围</translation>
        </message>
        <message>
            <source>Save At</source>
            <translation>保存位置</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>文件名</translation>
        </message>
        <message>
            <source>File Type</source>
            <translation>文件类型</translation>
        </message>
        <message>
            <source>Super Icon</source>
            <translation>超大图标</translation>
        </message>
        <message>
            <source>Big Icon</source>
            <translation>大图标</translation>
        </message>
        <message>
            <source>Middle Icon</source>
            <translation>中等图标</translation>
        </message>
        <message>
            <source>Small Icon</source>
            <translation>小图标</translation>
        </message>
        <message>
            <source>Report View</source>
            <translation>列表</translation>
        </message>
        <message>
            <source>Detail View</source>
            <translation>详细信息</translation>
        </message>
        <message>
            <source>Tile</source>
            <translation>平铺</translation>
        </message>
        <message>
            <source>Search Title</source>
            <translation>搜索结果</translation>
        </message>
    </context>
    <context>
        <name>KFolderModel</name>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>大小</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>类型</translation>
        </message>
        <message>
            <source>Date Modified</source>
            <translation>修改日期</translation>
        </message>
        <message>
            <source>Folder</source>
            <translation>文件夹</translation>
        </message>
        <message>
            <source>File</source>
            <translation>文件</translation>
        </message>
        <message>
            <source>%1 File</source>
            <translation>%1 文件</translation>
        </message>
        <message>
            <source>File System</source>
            <translation>文件系统</translation>
        </message>
        <message>
            <source>Home</source>
            <translation>主文件夹</translation>
        </message>
        <message>
            <source>Local Disk</source>
            <translation>本地磁盘</translation>
        </message>
        <message>
            <source>Network Drive</source>
            <translation>网络驱动器</translation>
        </message>
        <message>
            <source>New Folder</source>
            <translation>新建文件夹</translation>
        </message>
        <message>
            <source>The folder "%1" does not exist.</source>
            <translation>文件夹“%1”不存在。</translation>
        </message>
        <message>
            <source>The folder "%1" no longer exists.</source>
            <translation>文件夹“%1”已不存在。</translation>
        </message>
        <message>
            <source>"%1" is not a folder.</source>
            <translation>“%1”不是文件夹。</translation>
        </message>
        <message>
            <source>You have no permission to open the folder "%1".</source>
            <translation>您没有打开文件夹“%1”的权限。</translation>
        </message>
        <message>
            <source>No folder can be made here.</source>
            <translation>此处不能新建文件夹。</translation>
        </message>
        <message>
            <source>No new folder can be made in "%1".</source>
            <translation>无法在“%1”中新建文件夹。</translation>
        </message>
        <message>
            <source>1 byte</source>
            <translation>1 字节</translation>
        </message>
        <message>
            <source>"%1" cannot be renamed to "%2".</source>
            <translation>无法将“%1”重命名为“%2”。</translation>
        </message>
    </context>
    <context>
        <name>KFolderView</name>
        <message>
            <source>Please type a name for the folder.</source>
            <translation>请输入文件夹名称。</translation>
        </message>
        <message>
            <source>A folder name cannot contain "/".</source>
            <translation>文件夹名称不能包含“/”。</translation>
        </message>
        <message>
            <source>"%1" cannot be used as a folder name.</source>
            <translation>“%1”不能用作文件夹名称。</translation>
        </message>
        <message>
            <source>There is already an item called "%1" in this folder.</source>
            <translation>此文件夹中已有名为“%1”的项目。</translation>
        </message>
        <message>
            <source>The folder "%1" cannot be opened.</source>
            <translation>无法打开文件夹“%1”。</translation>
        </message>
    </context>
    <context>
        <name>KSearchEngine</name>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>Path</source>
            <translation>路径</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>类型</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>大小</translation>
        </message>
        <message>
            <source>Last Modify Time</source>
            <translation>修改日期</translation>
        </message>
        <message>
            <source>Search Waiting Text</source>
            <translation>正在搜索…</translation>
        </message>
        <message>
            <source>Search Fail Text</source>
            <translation>搜索功能暂时无法使用。</translation>
        </message>
    </context>
    <context>
        <name>KSearchCtrl</name>
        <message>
            <source>Search</source>
            <translation>搜索</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>清除</translation>
        </message>
    </context>
    <context>
        <name>KDrawSearchListCtrl</name>
        <message>
            <source>UAC Fail Message</source>
            <translation>无法读取这些文件。\r\n您可能没有查看它们的权限。</translation>
        </message>
        <message>
            <source>No Result Message</source>
            <translation>没有找到名称相符的文件。</translation>
        </message>
    </context>
    <context>
        <name>KRecentvisitContainter</name>
        <message>
            <source>all</source>
            <translation>全部</translation>
        </message>
        <message>
            <source>qpx</source>
            <translation>文字</translation>
        </message>
        <message>
            <source>vcs</source>
            <translation>表格</translation>
        </message>
        <message>
            <source>pzx</source>
            <translation>演示</translation>
        </message>
        <message>
            <source>pdf</source>
            <translation>PDF</translation>
        </message>
        <message>
            <source>name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>path</source>
            <translation>路径</translation>
        </message>
        <message>
            <source>size</source>
            <translation>大小</translation>
        </message>
        <message>
            <source>modifytime</source>
            <translation>修改时间</translation>
        </message>
    </context>
    <context>
        <name>NseView</name>
        <message>
            <source>Private Space</source>
            <translation>私人空间</translation>
        </message>
        <message>
            <source>Nobody is logged in to the cloud. Log in to see your cloud documents here.</source>
            <translation>尚未登录云账号。登录后即可在此查看您的云文档。</translation>
        </message>
        <message>
            <source>Your cloud documents are not kept on this computer yet.</source>
            <translation>您的云文档尚未同步到这台电脑。</translation>
        </message>
    </context>
</TS>
