<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
    <context>
        <name>BackupCenterWindow</name>
        <message>
            <source>Backup centre</source>
            <translation>备份中心</translation>
        </message>
        <message>
            <source>Backups</source>
            <translation>备份</translation>
        </message>
        <message>
            <source>Cloud backups</source>
            <translation>云端备份</translation>
        </message>
        <message>
            <source>Backups kept in the cloud are listed by the cloud client.</source>
            <translation>云端保存的备份由云客户端列出。</translation>
        </message>
        <message>
            <source>Repair</source>
            <translation>修复</translation>
        </message>
        <message>
            <source>To repair a damaged document, open its newest backup from &quot;Crash recovery&quot;.</source>
            <translation>要修复损坏的文档，请在“崩溃恢复”中打开它最新的备份。</translation>
        </message>
        <message>
            <source>Crash recovery</source>
            <translation>崩溃恢复</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>设置</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>打开</translation>
        </message>
        <message>
            <source>Open backup folder</source>
            <translation>打开备份文件夹</translation>
        </message>
        <message>
            <source>Every backup in the backup folder, the newest first.</source>
            <translation>备份文件夹中的所有备份，最新的在前。</translation>
        </message>
        <message>
            <source>The newest backup of each document, to open after a crash.</source>
            <translation>每个文档最新的备份，供崩溃后打开。</translation>
        </message>
        <message>
            <source>Back up open documents automatically</source>
            <translation>自动备份打开的文档</translation>
        </message>
        <message>
            <source>Also back up at regular intervals</source>
            <translation>同时定时备份</translation>
        </message>
        <message>
            <source> min</source>
            <translation> 分钟</translation>
        </message>
        <message>
            <source>Interval</source>
            <translation>间隔</translation>
        </message>
        <message>
            <source>Backup folder</source>
            <translation>备份文件夹</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>Document</source>
            <translation>文档</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>时间</translation>
        </message>
    </context>
</TS>
