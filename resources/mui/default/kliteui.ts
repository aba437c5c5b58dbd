<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
    <context>
        <name>KNotFoundFileDlgBase</name>
        <message>
            <source>Microsoft YaHei</source>
            <translation>WenQuanYi Micro Hei</translation>
        </message>
    </context>
    <context>
        <name>KHelioIconThemeMgr</name>
        <message>
            <source>2019default</source>
            <translation>2019 (default)</translation>
        </message>
    </context>
</TS>
