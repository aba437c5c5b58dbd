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
        <message>
            <source>Title Save</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>The file already exists. Is it replaced?</source>
            <translation>%1 already exists.\nDo you want to replace it?</translation>
        </message>
        <message>
            <source>%1 Path is not exist.Please check that the path is valid</source>
            <translation>%1\nThis file does not exist. Please check the name.</translation>
        </message>
        <message>
            <source>There is an extension of the data in the document</source>
            <translation>This document holds extension data, which only the %1 type keeps.</translation>
        </message>
        <message>
            <source>Syn doc to cloud then everywhere to continue accessing</source>
            <translation>Sync the document to the cloud, and go on with it anywhere.</translation>
        </message>
        <message>
            <source>Original file path</source>
            <translation>Original folder</translation>
        </message>
        <message>
            <source>Last open path</source>
            <translation>Last opened folder</translation>
        </message>
    </context>
    <context>
        <name>KFileDialogFrame</name>
        <message>
            <source>Forward Folder</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>Up</translation>
        </message>
        <message>
            <source>Maximum</source>
            <translation>Maximize</translation>
        </message>
        <message>
            <source>View Menu</source>
            <translation>View</translation>
        </message>
        <message>
            <source>Folder Select</source>
            <translation>Look in</translation>
        </message>
        <message>
            <source>Save At</source>
            <translation>Save in</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>File name</translation>
        </message>
        <message>
            <source>File Type</source>
            <translation>File type</translation>
        </message>
        <message>
            <source>Super Icon</source>
            <translation>Huge Icons</translation>
        </message>
        <message>
            <source>Big Icon</source>
            <translation>Large Icons</translation>
        </message>
        <message>
            <source>Middle Icon</source>
            <translation>Medium Icons</translation>
        </message>
        <message>
            <source>Small Icon</source>
            <translation>Small Icons</translation>
        </message>
        <message>
            <source>Report View</source>
            <translation>List</translation>
        </message>
        <message>
            <source>Detail View</source>
            <translation>Details</translation>
        </message>
        <message>
            <source>Tile</source>
            <translation>Tiles</translation>
        </message>
        <message>
            <source>Mobile Picture</source>
            <translation>Phone Pictures</translation>
        </message>
        <message>
            <source>Search Title</source>
            <translation>Search Results</translation>
        </message>
    </context>
    <context>
        <name>KSearchEngine</name>
        <message>
            <source>Last Modify Time</source>
            <translation>Date Modified</translation>
        </message>
        <message>
            <source>Search Waiting Text</source>
            <translation>Searching…</translation>
        </message>
        <message>
            <source>Search Fail Text</source>
            <translation>Search is not available now.</translation>
        </message>
    </context>
    <context>
        <name>KDrawSearchListCtrl</name>
        <message>
            <source>UAC Fail Message</source>
            <translation>These files cannot be read.\r\nYou may not be allowed to see them.</translation>
        </message>
        <message>
            <source>No Result Message</source>
            <translation>No file has a name like that.</translation>
        </message>
    </context>
    <context>
        <name>KRecentvisitContainter</name>
        <message>
            <source>all</source>
            <translation>All</translation>
        </message>
        <message>
            <source>qpx</source>
            <translation>Docs</translation>
        </message>
        <message>
            <source>vcs</source>
            <translation>Sheets</translation>
        </message>
        <message>
            <source>pzx</source>
            <translation>Slides</translation>
        </message>
        <message>
            <source>pdf</source>
            <translation>PDF</translation>
        </message>
        <message>
            <source>name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>path</source>
            <translation>Path</translation>
        </message>
        <message>
            <source>size</source>
            <translation>Size</translation>
        </message>
        <message>
            <source>modifytime</source>
            <translation>Modified</translation>
        </message>
    </context>
</TS>
