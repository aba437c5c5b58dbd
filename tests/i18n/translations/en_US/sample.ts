<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Sample</name>
    <message>
        <source>Open</source>
        <translation variants="yes">
            <lengthvariant>Open file</lengthvariant><lengthvariant>Open</lengthvariant>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation><numerusform>one file</numerusform><numerusform>%n files</numerusform></translation>
    </message>
</context>
</TS>
