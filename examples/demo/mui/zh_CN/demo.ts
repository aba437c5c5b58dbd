<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
    <context>
        <name>DemoWindow</name>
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
    </context>
    <context>
        <name>PluginsPage</name>
        <message>
            <source>Plug-ins</source>
            <translation>插件</translation>
        </message>
        <message>
            <source>A server on this machine offers signed plug-ins. Install the spelling checker, which needs a word list, and then let the publisher release its next version.</source>
            <translation>本机上的服务器提供已签名的插件。先安装依赖词表的拼写检查器，再让发布者发布它的下一个版本。</translation>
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
</TS>
