<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Sample</name>
    <message><source>Open</source><translation>Shared open</translation></message>
    <message><source>Close</source><translation>Shared close</translation></message>
</context>
</TS>
