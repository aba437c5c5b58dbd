<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
    <context>
        <name>DemoWindow</name>
        <message>
            <source>The configuration in %1 cannot be read: the demo does not know its edition, and what the configuration sets up is missing.</source>
            <translation>无法读取 %1 中的配置：演示不知道自己的版本类型，配置所设定的内容也都缺失。</translation>
        </message>
        <message>
            <source>tavorin demo</source>
            <translation>tavorin 演示</translation>
        </message>
    </context>
    <context>
        <name>OverviewPage</name>
        <message>
            <source>Overview</source>
            <translation>概览</translation>
        </message>
        <message>
            <source>What every process of the suite knows as soon as its application object exists.</source>
            <translation>应用程序对象创建之后，套件的每个进程即可获知以下信息。</translation>
        </message>
        <message>
            <source>Product</source>
            <translation>产品</translation>
        </message>
        <message>
            <source>Edition</source>
            <translation>版本类型</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>版本号</translation>
        </message>
        <message>
            <source>Distribution channel</source>
            <translation>发行渠道</translation>
        </message>
        <message>
            <source>Session</source>
            <translation>会话</translation>
        </message>
        <message>
            <source>Size on disk</source>
            <translation>占用空间</translation>
        </message>
        <message>
            <source>Folders</source>
            <translation>文件夹</translation>
        </message>
        <message>
            <source>Program</source>
            <translation>程序</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation>配置</translation>
        </message>
        <message>
            <source>User data</source>
            <translation>用户数据</translation>
        </message>
        <message>
            <source>Cache</source>
            <translation>缓存</translation>
        </message>
        <message>
            <source>Backups</source>
            <translation>备份</translation>
        </message>
        <message>
            <source>Backup centre</source>
            <translation>备份中心</translation>
        </message>
        <message>
            <source>Languages</source>
            <translation>语言</translation>
        </message>
        <message>
            <source>Display language</source>
            <translation>显示语言</translation>
        </message>
        <message>
            <source>Search order</source>
            <translation>查找顺序</translation>
        </message>
        <message>
            <source>Desktop languages</source>
            <translation>桌面语言</translation>
        </message>
        <message>
            <source>Log in</source>
            <translation>登录</translation>
        </message>
        <message>
            <source>Log out</source>
            <translation>退出登录</translation>
        </message>
        <message>
            <source>Cloud</source>
            <translation>云</translation>
        </message>
        <message>
            <source>Account</source>
            <translation>账号</translation>
        </message>
        <message>
            <source>%1, logged in</source>
            <translation>%1，已登录</translation>
        </message>
        <message>
            <source>Not logged in</source>
            <translation>未登录</translation>
        </message>
        <message>
            <source>Documents</source>
            <translation>文档</translation>
        </message>
        <message>
            <source>A sample letter</source>
            <translation>示例信函</translation>
        </message>
    </context>
    <context>
        <name>PdfExportControl</name>
        <message>
            <source>Export to PDF</source>
            <translation>导出为 PDF</translation>
        </message>
        <message>
            <source>Exporting…</source>
            <translation>正在导出…</translation>
        </message>
        <message>
            <source>The export has failed with the code %1.</source>
            <translation>导出失败，代码为 %1。</translation>
        </message>
        <message>
            <source>No worker has taken the document.</source>
            <translation>没有导出程序接收该文档。</translation>
        </message>
    </context>
    <context>
        <name>PluginsPage</name>
        <message>
            <source>The installation failed: %1</source>
            <translation>安装失败：%1</translation>
        </message>
        <message>
            <source>the disk of %1 is full, with %2 free.</source>
            <translation>%1 所在的磁盘已满，仅剩 %2 可用。</translation>
        </message>
        <message>
            <source>Plug-ins</source>
            <translation>插件</translation>
        </message>
        <message>
            <source>A server on this machine offers signed plug-ins. Install the spelling checker, which needs a word list, and then let the publisher release its next version. Below, a signed script plug-in counts primes in Ruby.</source>
            <translation>本机上的服务器提供已签名的插件。先安装依赖词表的拼写检查器，再让发布者发布它的下一个版本。下方是一个已签名的脚本插件，用 Ruby 计算质数。</translation>
        </message>
        <message>
            <source>Install</source>
            <translation>安装</translation>
        </message>
        <message>
            <source>Release an update</source>
            <translation>发布更新</translation>
        </message>
        <message>
            <source>Spelling checker</source>
            <translation>拼写检查器</translation>
        </message>
        <message>
            <source>What happened</source>
            <translation>事件记录</translation>
        </message>
        <message>
            <source>The installation failed.</source>
            <translation>安装失败。</translation>
        </message>
        <message>
            <source>Plug-ins on the signed list: %1.</source>
            <translation>已签名的列表中有 %1 个插件。</translation>
        </message>
        <message>
            <source>The server has no list.</source>
            <translation>服务器上没有列表。</translation>
        </message>
        <message>
            <source>A newer list brings version %1.</source>
            <translation>新列表带来了版本 %1。</translation>
        </message>
        <message>
            <source>The upgrade failed.</source>
            <translation>升级失败。</translation>
        </message>
        <message>
            <source>Only its difference from version %1 was downloaded.</source>
            <translation>只下载了相对于版本 %1 的差异包。</translation>
        </message>
        <message>
            <source>The module does not load: %1</source>
            <translation>无法加载模块：%1</translation>
        </message>
        <message>
            <source>Version %1 runs and knows %2 words.</source>
            <translation>版本 %1 正在运行，收录 %2 个单词。</translation>
        </message>
        <message>
            <source>Count the primes below %L1</source>
            <translation>计算 %L1 以内的质数</translation>
        </message>
        <message>
            <source>Script plug-in</source>
            <translation>脚本插件</translation>
        </message>
        <message>
            <source>The script counted %L1 primes.</source>
            <translation>脚本数出了 %L1 个质数。</translation>
        </message>
        <message>
            <source>The script was stopped by %1.</source>
            <translation>脚本被 %1 中止。</translation>
        </message>
        <message>
            <source>The script plug-in is not to be had.</source>
            <translation>无法获得脚本插件。</translation>
        </message>
    </context>
    <context>
        <name>AppsPage</name>
        <message>
            <source>Apps</source>
            <translation>应用</translation>
        </message>
    </context>
    <context>
        <name>KAppObj</name>
        <message>
            <source>Notes</source>
            <translation>便笺</translation>
        </message>
        <message>
            <source>A small window for what you must not forget.</source>
            <translation>用一个小窗口记下不能忘记的事。</translation>
        </message>
        <message>
            <source>Clock</source>
            <translation>时钟</translation>
        </message>
        <message>
            <source>The time of day, at a glance.</source>
            <translation>当前时间，一目了然。</translation>
        </message>
        <message>
            <source>Atlas</source>
            <translation>地图集</translation>
        </message>
        <message>
            <source>The server offers no such plug-in, so its installation fails.</source>
            <translation>服务器上没有这个插件，所以安装会失败。</translation>
        </message>
    </context>
    <context>
        <name>Notes</name>
        <message>
            <source>Write a note...</source>
            <translation>写点什么…</translation>
        </message>
    </context>
    <context>
        <name>GalleryPage</name>
        <message>
            <source>Gallery</source>
            <translation>组件库</translation>
        </message>
        <message>
            <source>Every widget and dialog of the kit, drawn by the current skin. The buttons open the dialogs and windows.</source>
            <translation>界面套件的每个控件和对话框，均由当前皮肤绘制。点击按钮即可打开对话框和窗口。</translation>
        </message>
        <message>
            <source>Widgets</source>
            <translation>控件</translation>
        </message>
        <message>
            <source>Underlined on hover</source>
            <translation>悬停时加下划线</translation>
        </message>
        <message>
            <source>Always underlined</source>
            <translation>始终加下划线</translation>
        </message>
        <message>
            <source>Bold</source>
            <translation>粗体</translation>
        </message>
        <message>
            <source>Disabled</source>
            <translation>已禁用</translation>
        </message>
        <message>
            <source>Link label</source>
            <translation>链接标签</translation>
        </message>
        <message>
            <source>Progress bar</source>
            <translation>进度条</translation>
        </message>
        <message>
            <source>Loading progress bar</source>
            <translation>加载进度条</translation>
        </message>
        <message>
            <source>Effects</source>
            <translation>特效</translation>
        </message>
        <message>
            <source>A compositor blends the windows.</source>
            <translation>合成器正在混合窗口。</translation>
        </message>
        <message>
            <source>No compositor runs: windows are opaque.</source>
            <translation>没有运行合成器：窗口均不透明。</translation>
        </message>
        <message>
            <source>It blurs behind windows.</source>
            <translation>窗口背后的内容会被模糊。</translation>
        </message>
        <message>
            <source>Nothing blurs behind windows.</source>
            <translation>窗口背后的内容不会被模糊。</translation>
        </message>
        <message>
            <source>Desktop composition</source>
            <translation>桌面合成</translation>
        </message>
        <message>
            <source>Two painters, one image</source>
            <translation>两个绘图器，同一张图像</translation>
        </message>
        <message>
            <source>Dialogs and windows</source>
            <translation>对话框和窗口</translation>
        </message>
        <message>
            <source>Message box</source>
            <translation>消息框</translation>
        </message>
        <message>
            <source>Information</source>
            <translation>信息</translation>
        </message>
        <message>
            <source>The document is saved</source>
            <translation>文档已保存</translation>
        </message>
        <message>
            <source>A copy is kept in your cloud documents too, so that you can go on with it on any of your devices.</source>
            <translation>云文档中也保留了一份副本，你可以在任何设备上继续编辑。</translation>
        </message>
        <message>
            <source>Question with an editor</source>
            <translation>带输入框的询问</translation>
        </message>
        <message>
            <source>Rename the document</source>
            <translation>重命名文档</translation>
        </message>
        <message>
            <source>The new name may not hold any of \ / : * ? &quot; &lt; &gt; |.</source>
            <translation>新名称不能包含 \ / : * ? &quot; &lt; &gt; | 中的任何字符。</translation>
        </message>
        <message>
            <source>Quarterly report</source>
            <translation>季度报告</translation>
        </message>
        <message>
            <source>Rename</source>
            <translation>重命名</translation>
        </message>
        <message>
            <source>Warning with a check box</source>
            <translation>带复选框的警告</translation>
        </message>
        <message>
            <source>Delete 3 documents?</source>
            <translation>要删除 3 个文档吗？</translation>
        </message>
        <message>
            <source>They are removed from every device where you are signed in.</source>
            <translation>它们将从你登录的所有设备上删除。</translation>
        </message>
        <message>
            <source>I understand</source>
            <translation>我已了解</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Critical</source>
            <translation>严重错误</translation>
        </message>
        <message>
            <source>The document cannot be opened</source>
            <translation>无法打开文档</translation>
        </message>
        <message>
            <source>It is damaged, or it was made by a newer version of the suite.</source>
            <translation>文档已损坏，或由更高版本的套件创建。</translation>
        </message>
        <message>
            <source>Update notice</source>
            <translation>更新提示</translation>
        </message>
        <message>
            <source>Feature not ready</source>
            <translation>功能尚未就绪</translation>
        </message>
        <message>
            <source>Document not found</source>
            <translation>找不到文档</translation>
        </message>
        <message>
            <source>Gone document</source>
            <translation>已不在的文档</translation>
        </message>
        <message>
            <source>Open document</source>
            <translation>打开文档</translation>
        </message>
        <message>
            <source>&quot;Q3 &lt;b&gt;draft&lt;/b&gt; &amp; notes.docx&quot; is no longer where it was saved.</source>
            <translation>“Q3 &lt;b&gt;draft&lt;/b&gt; &amp; notes.docx”已不在保存它的位置。</translation>
        </message>
        <message>
            <source>Notes</source>
            <translation>便笺</translation>
        </message>
        <message>
            <source>App windows</source>
            <translation>应用窗口</translation>
        </message>
        <message>
            <source>Loading</source>
            <translation>正在加载</translation>
        </message>
        <message>
            <source>Load failed</source>
            <translation>加载失败</translation>
        </message>
        <message>
            <source>Download tip</source>
            <translation>下载提示</translation>
        </message>
        <message>
            <source>Buttons</source>
            <translation>按钮</translation>
        </message>
        <message>
            <source>Lite button</source>
            <translation>轻量按钮</translation>
        </message>
        <message>
            <source>With an icon</source>
            <translation>带图标</translation>
        </message>
        <message>
            <source>With an arrow</source>
            <translation>带箭头</translation>
        </message>
        <message>
            <source>Accent</source>
            <translation>强调色</translation>
        </message>
        <message>
            <source>Text button</source>
            <translation>文字按钮</translation>
        </message>
        <message>
            <source>Checked</source>
            <translation>已选中</translation>
        </message>
        <message>
            <source>Above</source>
            <translation>图标在上</translation>
        </message>
        <message>
            <source>Selected</source>
            <translation>已选择</translation>
        </message>
        <message>
            <source>Beside</source>
            <translation>图标在旁</translation>
        </message>
        <message>
            <source>Icon button</source>
            <translation>图标按钮</translation>
        </message>
        <message>
            <source>Round flat</source>
            <translation>圆角扁平</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>关闭</translation>
        </message>
        <message>
            <source>Fixed-look buttons</source>
            <translation>固定外观的按钮</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>剪切</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>复制</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>粘贴</translation>
        </message>
        <message>
            <source>Separators</source>
            <translation>分隔线</translation>
        </message>
        <message>
            <source>Round progress bar</source>
            <translation>环形进度条</translation>
        </message>
        <message>
            <source>Tab %1</source>
            <translation>标签页 %1</translation>
        </message>
        <message>
            <source>Scroll widget</source>
            <translation>滚动控件</translation>
        </message>
        <message>
            <source>Movie label</source>
            <translation>动画标签</translation>
        </message>
        <message>
            <source>Under a mask</source>
            <translation>蒙层之下</translation>
        </message>
        <message>
            <source>Mask</source>
            <translation>蒙层</translation>
        </message>
        <message>
            <source>Italic</source>
            <translation>斜体</translation>
        </message>
        <message>
            <source>Underline</source>
            <translation>下划线</translation>
        </message>
        <message>
            <source>Actions side by side</source>
            <translation>并排的操作</translation>
        </message>
        <message>
            <source>Menu</source>
            <translation>菜单</translation>
        </message>
        <message>
            <source>Menu with actions side by side</source>
            <translation>带并排操作的菜单</translation>
        </message>
        <message>
            <source>Select all</source>
            <translation>全选</translation>
        </message>
        <message>
            <source>Find...</source>
            <translation>查找…</translation>
        </message>
        <message>
            <source>Inner shadow</source>
            <translation>内阴影</translation>
        </message>
        <message>
            <source>Shaded on every side</source>
            <translation>四边都有阴影</translation>
        </message>
        <message>
            <source>Shadows</source>
            <translation>阴影</translation>
        </message>
        <message>
            <source>Window with a drop shadow</source>
            <translation>带投影的窗口</translation>
        </message>
        <message>
            <source>A frameless window. Its shadow follows it, and resizes it by its edges.</source>
            <translation>一个无边框窗口。它的阴影跟随窗口移动，拖动阴影的边缘即可调整窗口大小。</translation>
        </message>
        <message>
            <source>Window with a shadow line</source>
            <translation>带阴影线的窗口</translation>
        </message>
        <message>
            <source>A frameless window with a shadow along its bottom edge, while it is active.</source>
            <translation>一个无边框窗口，处于活动状态时底边有一道阴影。</translation>
        </message>
    </context>
    <context>
        <name>SkinsPage</name>
        <message>
            <source>Skins</source>
            <translation>皮肤</translation>
        </message>
        <message>
            <source>Colours, pictures and icons come from a skin, and follow at once when it is switched.</source>
            <translation>颜色、图片和图标都来自皮肤，切换后立即生效。</translation>
        </message>
        <message>
            <source>Light</source>
            <translation>浅色</translation>
        </message>
        <message>
            <source>Dark</source>
            <translation>深色</translation>
        </message>
        <message>
            <source>Skin</source>
            <translation>皮肤</translation>
        </message>
        <message>
            <source>The skin's own</source>
            <translation>皮肤默认</translation>
        </message>
        <message>
            <source>Green</source>
            <translation>绿色</translation>
        </message>
        <message>
            <source>Violet</source>
            <translation>紫色</translation>
        </message>
        <message>
            <source>Your accent colour for the light skin</source>
            <translation>浅色皮肤的自定义强调色</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>正常</translation>
        </message>
        <message>
            <source>Hovered</source>
            <translation>悬停</translation>
        </message>
        <message>
            <source>Pressed</source>
            <translation>按下</translation>
        </message>
        <message>
            <source>Focused</source>
            <translation>焦点</translation>
        </message>
        <message>
            <source>Disabled</source>
            <translation>禁用</translation>
        </message>
        <message>
            <source>Theme classes in each state</source>
            <translation>各状态下的主题类</translation>
        </message>
        <message>
            <source>Icons</source>
            <translation>图标</translation>
        </message>
    </context>
    <context>
        <name>NamespacesPage</name>
        <message>
            <source>Bridge</source>
            <translation>桥</translation>
        </message>
    </context>
    <context>
        <name>WebWidgetsPage</name>
        <message>
            <source>The Chromium core is ready: the web pages of the demo run in it.</source>
            <translation>Chromium 内核已就绪：演示的网页都在其中运行。</translation>
        </message>
        <message>
            <source>The Chromium core is not ready: its dialog was closed before it had loaded.</source>
            <translation>Chromium 内核未就绪：对话框在内核加载完成之前就被关闭了。</translation>
        </message>
        <message>
            <source>Web widgets</source>
            <translation>网页控件</translation>
        </message>
        <message>
            <source>Frameless web dialogs and windows that their pages drag, size and close, with local pages for a failed load, and the dialog that waits for the Chromium core.</source>
            <translation>由页面拖动、调整大小和关闭的无边框网页对话框与窗口，加载失败时显示本地页面，以及等待 Chromium 内核的对话框。</translation>
        </message>
        <message>
            <source>Open a web dialog</source>
            <translation>打开网页对话框</translation>
        </message>
        <message>
            <source>Open a web window</source>
            <translation>打开网页窗口</translation>
        </message>
        <message>
            <source>Load the Chromium core</source>
            <translation>加载 Chromium 内核</translation>
        </message>
    </context>
    <context>
        <name>FileDialogPage</name>
        <message>
            <source>File dialog</source>
            <translation>文件对话框</translation>
        </message>
        <message>
            <source>The file dialog as a host runs it, and its drawn controls at the scale of the display.</source>
            <translation>宿主程序运行的文件对话框，以及按显示器的缩放比例显示的自绘控件。</translation>
        </message>
        <message>
            <source>Open, save and pick a folder</source>
            <translation>打开、保存和选择文件夹</translation>
        </message>
        <message>
            <source>Not made, for want of: %1</source>
            <translation>缺少以下文件，未创建：%1</translation>
        </message>
        <message>
            <source>Buttons</source>
            <translation>按钮</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>打开</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Last folder</source>
            <translation>上次位置</translation>
        </message>
        <message>
            <source>Mobile Picture</source>
            <translation>手机图片</translation>
        </message>
        <message>
            <source>Check box and switch</source>
            <translation>复选框和切换按钮</translation>
        </message>
        <message>
            <source>Cloud Sync</source>
            <translation>云同步</translation>
        </message>
        <message>
            <source>all</source>
            <translation>全部</translation>
        </message>
        <message>
            <source>qpx</source>
            <translation>qpx</translation>
        </message>
        <message>
            <source>vcs</source>
            <translation>vcs</translation>
        </message>
        <message>
            <source>pzx</source>
            <translation>pzx</translation>
        </message>
        <message>
            <source>pdf</source>
            <translation>pdf</translation>
        </message>
        <message>
            <source>Combo boxes</source>
            <translation>组合框</translation>
        </message>
        <message>
            <source>Report.qpx</source>
            <translation>报告.qpx</translation>
        </message>
        <message>
            <source>Minutes.qpx</source>
            <translation>会议纪要.qpx</translation>
        </message>
        <message>
            <source>Budget.qpx</source>
            <translation>预算.qpx</translation>
        </message>
        <message>
            <source>QPX Documents (*.qpx)</source>
            <translation>QPX 文档 (*.qpx)</translation>
        </message>
        <message>
            <source>Plain Text (*.txt)</source>
            <translation>纯文本 (*.txt)</translation>
        </message>
        <message>
            <source>All Files (*.*)</source>
            <translation>所有文件 (*.*)</translation>
        </message>
        <message>
            <source>Documents</source>
            <translation>文档</translation>
        </message>
        <message>
            <source>Desktop</source>
            <translation>桌面</translation>
        </message>
        <message>
            <source>Menu, hints and waiting</source>
            <translation>菜单、提示与等待</translation>
        </message>
        <message>
            <source>View mode</source>
            <translation>视图方式</translation>
        </message>
        <message>
            <source>&amp;Thumbnails</source>
            <translation>缩略图(&amp;T)</translation>
        </message>
        <message>
            <source>&amp;Details</source>
            <translation>详细信息(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;List</source>
            <translation>列表(&amp;L)</translation>
        </message>
        <message>
            <source>Hints</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>Saved &quot;Q3 &lt;b&gt;draft&lt;/b&gt;.qpx&quot; to your cloud</source>
            <translation>已将“Q3 &lt;b&gt;draft&lt;/b&gt;.qpx”保存到您的云</translation>
        </message>
        <message>
            <source>Other readers see the same layout.</source>
            <translation>其他读者看到的版式相同。</translation>
        </message>
        <message>
            <source>PDF</source>
            <translation>PDF</translation>
        </message>
        <message>
            <source>Recent documents of this computer and of your cloud, newest first.</source>
            <translation>本机和云端的最近文档，最新的在前。</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>搜索</translation>
        </message>
        <message>
            <source>Searching your documents...</source>
            <translation>正在搜索您的文档...</translation>
        </message>
        <message>
            <source>Folder browser</source>
            <translation>文件夹浏览器</translation>
        </message>
        <message>
            <source>Choose a folder...</source>
            <translation>选择文件夹...</translation>
        </message>
        <message>
            <source>Gradient banner</source>
            <translation>渐变横幅</translation>
        </message>
        <message>
            <source>Team documents</source>
            <translation>团队文档</translation>
        </message>
    </context>
    <context>
        <name>FileDialogRuns</name>
        <message>
            <source>Open...</source>
            <translation>打开...</translation>
        </message>
        <message>
            <source>Save...</source>
            <translation>保存...</translation>
        </message>
        <message>
            <source>Pick Folder...</source>
            <translation>选择文件夹...</translation>
        </message>
        <message>
            <source>Nothing chosen yet.</source>
            <translation>尚未选择。</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>打开</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存为</translation>
        </message>
        <message>
            <source>Open the file when it is saved</source>
            <translation>保存后打开文件</translation>
        </message>
        <message>
            <source>Choose a Folder</source>
            <translation>选择文件夹</translation>
        </message>
        <message>
            <source>No path came back.</source>
            <translation>没有返回路径。</translation>
        </message>
        <message>
            <source>Paths:</source>
            <translation>路径：</translation>
        </message>
        <message>
            <source>Output keys:</source>
            <translation>输出键：</translation>
        </message>
        <message>
            <source>QPX Documents (*.qpx;*.docx)</source>
            <translation>QPX 文档 (*.qpx;*.docx)</translation>
        </message>
        <message>
            <source>Plain Text (*.txt)</source>
            <translation>纯文本 (*.txt)</translation>
        </message>
        <message>
            <source>All Files (*.*)</source>
            <translation>所有文件 (*.*)</translation>
        </message>
        <message>
            <source>QPX Document (*.docx)</source>
            <translation>QPX 文档 (*.docx)</translation>
        </message>
        <message>
            <source>PDF (*.pdf)</source>
            <translation>PDF 文档 (*.pdf)</translation>
        </message>
    </context>
    <context>
        <name>CloudPageContent</name>
        <message>
            <source>Drag to move the dialog; double-click to maximise it.</source>
            <translation>拖动以移动对话框；双击以最大化或还原。</translation>
        </message>
        <message>
            <source>Cloud documents</source>
            <translation>云文档</translation>
        </message>
        <message>
            <source>Log in...</source>
            <translation>登录...</translation>
        </message>
        <message>
            <source>Not logged in</source>
            <translation>未登录</translation>
        </message>
        <message>
            <source>My space</source>
            <translation>我的空间</translation>
        </message>
        <message>
            <source>Looking for your team spaces...</source>
            <translation>正在查找你的团队空间...</translation>
        </message>
        <message>
            <source>Log in to the cloud to see your documents and your team spaces.</source>
            <translation>登录云服务后可查看你的文档和团队空间。</translation>
        </message>
        <message>
            <source>You belong to no team space yet. Your own documents are in My space.</source>
            <translation>你还没有加入任何团队空间。你自己的文档在“我的空间”中。</translation>
        </message>
        <message>
            <source>Choose a space.</source>
            <translation>请选择一个空间。</translation>
        </message>
        <message>
            <source>Opening %1...</source>
            <translation>正在打开 %1...</translation>
        </message>
        <message>
            <source>%1: the team's documents are shown here.</source>
            <translation>%1：此处显示团队的文档。</translation>
        </message>
        <message>
            <source>%1: your own documents are shown here.</source>
            <translation>%1：此处显示你自己的文档。</translation>
        </message>
    </context>
    <context>
        <name>DemoSkin</name>
        <message>
            <source>The folder of the skins, %1, is missing: the demo is drawn in plain colours.</source>
            <translation>皮肤文件夹 %1 不存在：演示以素色显示。</translation>
        </message>
        <message>
            <source>The light skin is missing from %1.</source>
            <translation>%1 中缺少浅色皮肤。</translation>
        </message>
        <message>
            <source>The dark skin is missing from %1.</source>
            <translation>%1 中缺少深色皮肤。</translation>
        </message>
        <message>
            <source>The skin &quot;%1&quot; in %2 is damaged: the demo is drawn in plain colours.</source>
            <translation>%2 中的皮肤“%1”已损坏：演示以素色显示。</translation>
        </message>
        <message>
            <source>The skin &quot;%1&quot; in %2 is damaged, and cannot be shown.</source>
            <translation>%2 中的皮肤“%1”已损坏，无法显示。</translation>
        </message>
        <message>
            <source>The skin &quot;%1&quot; cannot be shown: %2 is missing.</source>
            <translation>无法显示皮肤“%1”：%2 不存在。</translation>
        </message>
    </context>
</TS>
