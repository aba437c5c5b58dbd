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
</TS>
