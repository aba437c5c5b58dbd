<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
    <context>
        <name>KTooltipCtrl</name>
        <message>
            <source>Recommended save as specify format</source>
            <translation>Recommended: save as %1</translation>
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
    </context>
</TS>
